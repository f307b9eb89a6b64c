/*
 * Drives DownloadWindow against a LocalHttpServer on this machine, with its program launcher and
 * message box replaced by lambdas that only record what they were given, so a test can check
 * labels, buttons, signals and files without starting anything. Each test sets source and
 * trustedSha256, calls startDownload and polls downloading() through waitUntil until the transfer
 * ends, then inspects the result. The cases cover a verified installer that is launched and ends
 * the game, a launch that fails, a missing file, an abort, a digest mismatch, hostile servers, the
 * lobby buttons, and HTTPS with an untrusted and then a trusted certificate.
 */
#include "downloadwindow.h"

#include "httpserver.h"
#include "wait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every test gets a fresh server, an empty temporary folder as the download target and a window
// wired in SetUp. Members are destroyed in reverse order, so the window goes before the folder it
// writes into and the server it talks to.
class Download : public ::testing::Test {
protected:
    void SetUp() override {
        window.folder = folder.path();
        // Joins program and parameters with spaces into one string, so a test compares a whole
        // command line, e.g. the installer path followed by " /SP- /silent /noicons". The return
        // value is startSucceeds, which lets a test make the launch fail.
        window.startProgram = [this](const QString& program, const QStringList& parameters) {
            started.append(program + QLatin1Char(' ') + parameters.join(QLatin1Char(' ')));
            return startSucceeds;
        };
        // Messages are collected instead of shown, so a test can compare their exact wording.
        window.message = [this](const QString& text) { messages.append(text); };
    }
    // The path where the tests expect the downloaded installer to be saved.
    QString installer() const { return folder.filePath(QStringLiteral("ovlsetup.exe")); }
    // Gives lowercase hex. The first test upper-cases it, so that test passes only if the window's
    // comparison ignores the case of the digest.
    static QByteArray sha256(const QByteArray& bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    }
    // Hidden files count too, so a hidden leftover from an ended transfer would also make the
    // folder non-empty.
    bool folderEmpty() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty();
    }

    LocalHttpServer server;
    QTemporaryDir folder;
    DownloadWindow window;
    QStringList started;
    QStringList messages;
    bool startSucceeds = true;
};

} // namespace

TEST_F(Download, AWholeInstallerIsStartedAndTheGameCloses) {
    QByteArray body(1000, 'x');
    // A 200 answer carrying the 1000-byte body. The digest set next is taken from that same body,
    // so verification should pass.
    server.answers[QStringLiteral("/lobby/ovlsetup.exe")] = {200, body, true};
    window.source = QUrl(server.url(QStringLiteral("/lobby/ovlsetup.exe")));
    window.trustedSha256 = sha256(body).toUpper();
    QSignalSpy exit(&window, &DownloadWindow::exitRequested);
    window.startDownload();
    // While the transfer runs, Get is disabled and Abort enabled. The checks after the wait expect
    // the reverse.
    EXPECT_FALSE(window.getButton->isEnabled());
    EXPECT_TRUE(window.abortButton->isEnabled());
    // ASSERT, so that a download that never ends stops the test here instead of running the later
    // checks against a window that is still busy.
    ASSERT_TRUE(waitUntil([&] { return !window.downloading(); }));
    EXPECT_EQ(window.statusLabel->text(), QStringLiteral("Received 1000 bytes"));
    EXPECT_EQ(window.stateLabel->text(), QStringLiteral("Installing"));
    EXPECT_EQ(started, QStringList{installer() + QStringLiteral(" /SP- /silent /noicons")});
    // exitRequested is expected exactly once, after the installer has been started.
    EXPECT_EQ(exit.count(), 1);
    QFile file(installer());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
    EXPECT_TRUE(window.getButton->isEnabled());
    EXPECT_FALSE(window.abortButton->isEnabled());
    ASSERT_EQ(server.requests.size(), 1);
    // The server records raw request text, so the header is checked as a substring of the single
    // request.
    EXPECT_TRUE(server.requests[0].contains("User-Agent: Mozilla/3.0 (compatible)"));
}

TEST_F(Download, AnInstallerThatDoesNotStartIsReported) {
    server.answers[QStringLiteral("/lobby/ovlsetup.exe")] = {200, QByteArray(10, 'x'), true};
    window.source = QUrl(server.url(QStringLiteral("/lobby/ovlsetup.exe")));
    window.trustedSha256 = sha256(QByteArray(10, 'x'));
    // Only the launch fails here. The body and the digest match, so what is checked is the report
    // of a failed start.
    startSucceeds = false;
    QSignalSpy exit(&window, &DownloadWindow::exitRequested);
    window.startDownload();
    ASSERT_TRUE(waitUntil([&] { return !window.downloading(); }));
    EXPECT_EQ(messages, QStringList{"An Error has Occurred."});
    // With the launch failed, exitRequested must not be emitted.
    EXPECT_EQ(exit.count(), 0);
}

TEST_F(Download, NotFoundStartsNothingAndLeavesNothing) {
    // No answer is registered for this path, so the server has nothing to serve for it.
    window.source = QUrl(server.url(QStringLiteral("/missing/ovlsetup.exe")));
    window.startDownload();
    ASSERT_TRUE(waitUntil([&] { return !window.downloading(); }));
    EXPECT_EQ(window.statusLabel->text(), QStringLiteral("Download Aborted"));
    // downloadState() reads 2 here, as in each aborted case below.
    EXPECT_EQ(window.downloadState(), 2);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(folderEmpty());
}

TEST_F(Download, StoppingDuringTheBody) {
    // The third field is false here, unlike the finished answers above. The test expects the
    // window to show "500 bytes" and still be downloading until abortDownload is called.
    server.answers[QStringLiteral("/slow/ovlsetup.exe")] = {200, QByteArray(500, 'y'), false};
    window.source = QUrl(server.url(QStringLiteral("/slow/ovlsetup.exe")));
    window.startDownload();
    // The status label shows the byte count while the body is arriving, so this waits until all
    // 500 bytes have been counted.
    ASSERT_TRUE(
        waitUntil([&] { return window.statusLabel->text() == QStringLiteral("500 bytes"); }));
    EXPECT_EQ(window.stateLabel->text(), QStringLiteral("Downloading: ovlsetup.exe"));
    window.abortDownload();
    ASSERT_TRUE(waitUntil([&] { return !window.downloading(); }));
    EXPECT_EQ(window.statusLabel->text(), QStringLiteral("Download Aborted"));
    EXPECT_EQ(window.stateLabel->text(), QStringLiteral("Download Aborted"));
    EXPECT_TRUE(window.getButton->isEnabled());
    EXPECT_FALSE(window.abortButton->isEnabled());
    EXPECT_TRUE(started.isEmpty());
    // Unlike folderEmpty, only visible files are checked here.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Download, PlayWithOthersWithoutTheLobby) {
    QSignalSpy exit(&window, &DownloadWindow::exitRequested);
    // The message branch runs only on a machine where nothing exists at lobbyLocation(). playSolo
    // is checked either way: it must hide a shown window.
    if (!QFile::exists(DownloadWindow::lobbyLocation())) {
        window.playWithOthers();
        EXPECT_EQ(messages,
                  QStringList{"Please close the game and open the Orvane Lobby using the "
                              "icon on your desktop or using the your Window's start-up menu."});
        EXPECT_EQ(exit.count(), 0);
    }
    window.show();
    window.playSolo();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Download, AFileThatIsNotTheTrustedOneIsKeptAndNeverStarted) {
    // A captive portal's page, or a script, in place of the installer; or
    // no digest to check it against at all.
    const QByteArray page = "<html>Sign in to the hotel's network</html>";
    server.answers[QStringLiteral("/lobby/ovlsetup.exe")] = {200, page, true};
    window.source = QUrl(server.url(QStringLiteral("/lobby/ovlsetup.exe")));
    QSignalSpy exit(&window, &DownloadWindow::exitRequested);
    // Runs twice: once with the digest of other bytes and once with an empty digest. The second
    // pass starts with the first pass's file already in the folder.
    for (const QByteArray& trusted : {sha256("the real installer"), QByteArray()}) {
        window.trustedSha256 = trusted;
        window.startDownload();
        ASSERT_TRUE(waitUntil([&] { return !window.downloading(); }));
        // The count in the status comes from page.size(), so the text tracks the page's length.
        EXPECT_EQ(window.statusLabel->text(), QStringLiteral("Received %1 bytes").arg(page.size()));
        // The state text gives the kept file's path in native separators, e.g. backslashes on
        // Windows.
        EXPECT_EQ(window.stateLabel->text(),
                  QStringLiteral("Downloaded but not verified, so not started. The file is at %1.")
                      .arg(QDir::toNativeSeparators(installer())));
        EXPECT_TRUE(started.isEmpty());
        // exit.count() is cumulative over both passes, so 0 means neither pass asked the game to
        // close.
        EXPECT_EQ(exit.count(), 0);
        QFile file(installer());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), page);
    }
}

// Each case must end by one of the window's limits, with the file removed and nothing started.
TEST_F(Download, HostileServersEndWithinTheLimitsAndLeaveNothing) {
    struct Case {
        const char* what;
        LocalHttpServer::Answer answer;
        const char* told;
    };
    // The endless answer repeats its 64 KiB body without end, so only the 4 MiB maxBytes can stop
    // it.
    LocalHttpServer::Answer endless;
    endless.body = QByteArray(64 * 1024, 'e');
    endless.endless = true;
    // The huge answer announces 2 GiB but sends only 100 bytes, so the size text is expected even
    // though far less than 4 MiB arrives.
    LocalHttpServer::Answer huge;
    huge.body = QByteArray(100, 'h');
    huge.complete = false;
    huge.contentLength = 2LL * 1024 * 1024 * 1024;
    // The stalled answer announces 2,000,000 bytes, sends 10 and then stays silent longer than the
    // 500 ms stallMs.
    LocalHttpServer::Answer stalled;
    stalled.body = QByteArray(10, 's');
    stalled.complete = false;
    stalled.contentLength = 2'000'000;
    // Going by its case text, the drip answer sends one byte at a time with 50 ms between them.
    // Each gap is under stallMs, but 1000 bytes take about 50 s, far past the 1500 ms totalMs.
    LocalHttpServer::Answer drip;
    drip.body = QByteArray(1000, 'd');
    drip.dripMs = 50;
    const Case cases[] = {
        {"a body without end", endless, "Download Aborted: the file is larger than 4 MiB."},
        {"a Content-Length too large", huge, "Download Aborted: the file is larger than 4 MiB."},
        {"a server that stops", stalled, "Download Aborted: the server sent nothing for"},
        {"a byte at a time", drip, "Download Aborted: the download took longer than"},
    };
    // Limits shortened from the window's defaults, so the timing cases end within a second or two.
    window.maxBytes = 4 * 1024 * 1024;
    window.stallMs = 500;
    window.totalMs = 1500;
    // A digest is set so that the abort text, and not a verification message, is what ends each
    // case.
    window.trustedSha256 = sha256("anything");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.answers[QStringLiteral("/bad/ovlsetup.exe")] = c.answer;
        window.source = QUrl(server.url(QStringLiteral("/bad/ovlsetup.exe")));
        window.startDownload();
        // 20 s leaves a wide margin over the 1.5 s totalMs on a slow machine.
        ASSERT_TRUE(waitUntil([&] { return !window.downloading(); }, 20000));
        EXPECT_EQ(window.statusLabel->text(), QStringLiteral("Download Aborted"));
        // Only the start is compared, because the stall and total-time texts go on past the quoted
        // prefix.
        EXPECT_TRUE(window.stateLabel->text().startsWith(QLatin1String(c.told)))
            << window.stateLabel->text().toStdString();
        EXPECT_EQ(window.downloadState(), 2);
        EXPECT_TRUE(window.getButton->isEnabled());
        EXPECT_TRUE(started.isEmpty());
        EXPECT_TRUE(folderEmpty());
    }
}

TEST_F(Download, HttpsChecksTheServersCertificate) {
    // A certificate of this machine's own, made here for the test.
    QTemporaryDir keys;
    const QString certificate = keys.filePath(QStringLiteral("cert.pem"));
    const QString key = keys.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate});
    const bool made = openssl.waitForFinished(30000) &&
                      openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    // Skipped, not failed, when the openssl command is absent or Qt has no TLS backend.
    if (!made || !QSslSocket::supportsSsl()) {
        GTEST_SKIP() << "no openssl command or no TLS backend here";
    }
    auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Given a certificate and a key, the server answers over TLS with that certificate.
    LocalHttpServer secure(read(certificate), read(key));
    const QByteArray body(2000, 'i');
    secure.answers[QStringLiteral("/lobby/ovlsetup.exe")] = {200, body, true};
    window.source = QUrl(secure.url(QStringLiteral("/lobby/ovlsetup.exe")));
    window.trustedSha256 = sha256(body);
    // Unknown to this machine: refused.
    window.startDownload();
    ASSERT_TRUE(waitUntil([&] { return !window.downloading(); }, 10000));
    EXPECT_EQ(window.statusLabel->text(), QStringLiteral("Download Aborted"));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(folderEmpty());
    // Trusted: fetched and started.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = before;
    trusting.addCaCertificates(QSslCertificate::fromPath(certificate));
    QSslConfiguration::setDefaultConfiguration(trusting);
    // A second window is built after the default configuration has changed. It shares the folder,
    // the recording launcher and the source, but not the message hook.
    DownloadWindow fresh;
    fresh.folder = folder.path();
    fresh.startProgram = window.startProgram;
    fresh.source = window.source;
    fresh.trustedSha256 = sha256(body);
    fresh.startDownload();
    ASSERT_TRUE(waitUntil([&] { return !fresh.downloading(); }, 10000));
    QSslConfiguration::setDefaultConfiguration(before);
    EXPECT_EQ(fresh.statusLabel->text(), QStringLiteral("Received 2000 bytes"));
    // fresh uses a copy of window's launcher lambda, which appends to this fixture's started list,
    // so one entry means the verified installer was launched.
    EXPECT_EQ(started.size(), 1);
}
