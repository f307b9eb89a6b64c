/*
 * Offers to download and start a lobby installer, to return to the game, or to open a lobby that
 * is already installed. startDownload streams the reply from source into a SaveFile in folder and
 * feeds a digest as the data arrives. Two single-shot timers limit silence and total time, one of
 * them restarted on every chunk, and maxBytes limits size. Every failure goes through giveUp or an
 * abort, so finished is the one place that settles the result: a failed transfer drops the file, a
 * good one is committed, and install runs it only if its hex digest equals trustedSha256. m_state
 * is 1 once a download begins and 2 after any failure or abort.
 */
#include "downloadwindow.h"

#include "jpegpicture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QVBoxLayout>

namespace {

// Word wrap lets the long help texts fit the column width instead of widening the window.
QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// This is a fixed install path per platform; playWithOthers only checks that a file exists there.
QString DownloadWindow::lobbyLocation() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Program Files\\Orvane\\OrvaneLobby.exe");
#else
    return QStringLiteral("/opt/orvane/OrvaneLobby");
#endif
}

void DownloadWindow::firstShow() {
    QFile picture(QStringLiteral(":/pictures/lobby.jpg"));
    if (picture.open(QIODevice::ReadOnly)) {
        // If the resource cannot be opened, the label stays empty; scaled contents fit the decoded
        // image into 228 by 152.
        m_picture->setPixmap(QPixmap::fromImage(decodeJpeg(picture.readAll())));
    }
}

DownloadWindow::DownloadWindow(QWidget* parent)
    : SideWindow(QStringLiteral("Download The Orvane Lobby"), parent) {
    // Beside the table, never in its way: no modality, no staying on top of
    // everything, a size that fits what it says.
    setWindowFlags(Qt::Tool);
    setModal(false);
    folder = QCoreApplication::applicationDirPath();

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    m_picture = new QLabel(this);
    m_picture->setFixedSize(228, 152);
    m_picture->setScaledContents(true);
    left->addWidget(m_picture, 0, Qt::AlignHCenter);
    left->addWidget(wrapped(
        QStringLiteral(
            "<h3>Play Hearts with people</h3><p>The Orvane Lobby is where players meet: see who is "
            "online, chat, open a table or join one, and the lobby starts the game for you. It is "
            "free, small and installs in a moment.</p>"),
        this));
    getButton = new QPushButton(QStringLiteral("Download And Install The Orvane Lobby Now"), this);
    abortButton = new QPushButton(QStringLiteral("Stop Download"), this);
    abortButton->setEnabled(false);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    stateLabel = new QLabel(this);
    stateLabel->setObjectName(QStringLiteral("stateLabel"));
    fileNameLabel = new QLabel(this);
    fileNameLabel->hide();
    for (QWidget* widget :
         std::initializer_list<QWidget*>{getButton, abortButton, statusLabel, stateLabel}) {
        left->addWidget(widget);
    }
    left->addStretch();
    layout->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    right->addWidget(wrapped(QStringLiteral("<h3>Your game is dealt</h3><p>It waits behind this "
                                            "window for your cards.</p>"),
                             this));
    soloButton = new QPushButton(QStringLiteral("Back to the Game"), this);
    soloButton->setDefault(true);
    right->addWidget(soloButton);
    right->addSpacing(24);
    right->addWidget(wrapped(QStringLiteral("<h3>Already have the lobby?</h3><p>Close this game "
                                            "and go to the lobby to play with others.</p>"),
                             this));
    othersButton = new QPushButton(QStringLiteral("Play with Others"), this);
    right->addWidget(othersButton);
    right->addStretch();
    dontShowAgain = new QCheckBox(QStringLiteral("Don't show this again"), this);
    dontShowAgain->setChecked(true);
    right->addWidget(dontShowAgain);
    layout->addLayout(right, 2);

    connect(getButton, &QPushButton::clicked, this, &DownloadWindow::startDownload);
    connect(abortButton, &QPushButton::clicked, this, &DownloadWindow::abortDownload);
    connect(soloButton, &QPushButton::clicked, this, &DownloadWindow::playSolo);
    connect(othersButton, &QPushButton::clicked, this, &DownloadWindow::playWithOthers);

    // Program starts and messages go through these stored functions, so every call in this class
    // uses whatever is assigned here. The owner-execute bit is added first, because a freshly
    // saved file on Unix-like systems may lack it.
    startProgram = [](const QString& program, const QStringList& parameters) {
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        return QProcess::startDetached(program, parameters);
    };
    // The box opens window-modal and deletes itself when closed, so no caller waits on it or keeps
    // a pointer to it.
    message = [this](const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Hearts"), text,
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    m_stall.setSingleShot(true);
    m_overall.setSingleShot(true);
    // Both timeouts give up with a reason built from the limit: stallMs 30000 reads 30 seconds and
    // totalMs 600000 reads 10 minutes; integer division drops any remainder.
    connect(&m_stall, &QTimer::timeout, this, [this] {
        giveUp(QStringLiteral("Download Aborted: the server sent nothing for %1 seconds.")
                   .arg(stallMs / 1000));
    });
    connect(&m_overall, &QTimer::timeout, this, [this] {
        giveUp(QStringLiteral("Download Aborted: the download took longer than %1 minutes.")
                   .arg(totalMs / 60000));
    });
}

void DownloadWindow::startDownload() {
    // A running reply makes this a no-op, so a second click cannot start a parallel download.
    if (m_reply) {
        return;
    }
    m_state = 1;
    m_failure.clear();
    const QString path = source.path();
    // The file name is the last segment of the URL path: "/files/setup.exe" gives "setup.exe". A
    // path ending in '/' gives an empty name, and the download aborts before any request.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    fileNameLabel->setText(name);
    m_file = std::make_unique<SaveFile>(QDir(folder).filePath(name));
    if (name.isEmpty() || !m_file->open()) {
        m_file.reset();
        m_state = 2;
        statusLabel->setText(QStringLiteral("Download Aborted"));
        return;
    }
    getButton->setEnabled(false);
    abortButton->setEnabled(true);
    statusLabel->setText(QStringLiteral("Loading"));
    stateLabel->clear();
    m_received = 0;
    m_bodyStarted = false;
    // Counters, digest and throttle clock are reset here because one window can run several
    // downloads in turn.
    m_digest.reset();
    m_shown.invalidate();
    QNetworkRequest request(source);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/3.0 (compatible)"));
    request.setRawHeader("Accept", "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
    m_reply = m_network.get(request);
    // The body is taken a piece at a time, never held whole in memory.
    m_reply->setReadBufferSize(1024 * 1024);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &DownloadWindow::headersArrived);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadWindow::bodyArrived);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadWindow::finished);
    // Both timers start with the request, so a server that never answers is caught by m_stall.
    m_stall.start(stallMs);
    m_overall.start(totalMs);
}

void DownloadWindow::giveUp(const QString& reason) {
    // Once finished has cleared m_reply, a late timeout does nothing.
    if (!m_reply) {
        return;
    }
    // The reason is stored before abort because abort can emit finished at once, and finished
    // reads m_failure to report it.
    m_failure = reason;
    m_reply->abort();
}

void DownloadWindow::headersArrived() {
    // One dot is appended per received header: "Loading" with five headers becomes "Loading.....".
    statusLabel->setText(
        statusLabel->text() +
        QString(static_cast<qsizetype>(m_reply->rawHeaderPairs().size()), QLatin1Char('.')));
    // A file announced too large is not fetched at all.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // Only a declared length is checked here; without the header, the running count in bodyArrived
    // enforces the limit.
    if (length.isValid() && length.toLongLong() > maxBytes) {
        giveUp(QStringLiteral("Download Aborted: the file is larger than %1 MiB.")
                   .arg(maxBytes / (1024 * 1024)));
    }
}

void DownloadWindow::bodyArrived() {
    if (!m_reply) {
        return;
    }
    // The timer is restarted on every chunk, so m_stall fires only after stallMs with no data at
    // all.
    m_stall.start(stallMs);
    if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400) {
        // An error page is read and discarded so it never reaches the file; finished then marks
        // the download failed by its status.
        m_reply->readAll();
        return;
    }
    if (!m_bodyStarted) {
        m_bodyStarted = true;
        stateLabel->setText(QStringLiteral("Downloading: ") + fileNameLabel->text());
    }
    const QByteArray bytes = m_reply->readAll();
    m_received += bytes.size();
    // The count is checked before writing, so the chunk that crosses maxBytes is never written.
    if (m_received > maxBytes) {
        giveUp(QStringLiteral("Download Aborted: the file is larger than %1 MiB.")
                   .arg(maxBytes / (1024 * 1024)));
        return;
    }
    if (!m_file->write(bytes)) {
        giveUp(QStringLiteral("Download Aborted: ") + m_file->error());
        return;
    }
    m_digest.addData(bytes);
    // The count a few times a second: enough to see it move.
    if (!m_shown.isValid() || m_shown.elapsed() >= 100) {
        m_shown.start();
        statusLabel->setText(QStringLiteral("%1 bytes").arg(m_received));
    }
}

void DownloadWindow::abortDownload() {
    statusLabel->setText(QStringLiteral("Download has been aborted."));
    // m_state 2 makes the coming finished call drop the file instead of committing it.
    m_state = 2;
    stateLabel->setText(QStringLiteral("Download Aborted"));
    // The transfer's end, at once or later, writes "Download Aborted".
    if (m_reply) {
        m_reply->abort();
    }
}

void DownloadWindow::finished() {
    // m_reply is cleared first, so giveUp and abortDownload do nothing from here on. The reply is
    // deleted later rather than now because it is still used below.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    m_stall.stop();
    m_overall.stop();
    // On success, data still unread when finished arrives goes through bodyArrived, with m_reply
    // set back for that one call. The tail is thus counted, checked and written before the commit.
    if (reply->error() == QNetworkReply::NoError && m_failure.isEmpty()) {
        m_reply = reply;
        bodyArrived();
        m_reply = nullptr;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A failure is any network error, an HTTP status of 400 or more, or a recorded reason; a user
    // abort arrives here as a network error.
    if (reply->error() != QNetworkReply::NoError || status >= 400 || !m_failure.isEmpty()) {
        statusLabel->setText(QStringLiteral("Download Aborted"));
        if (!m_failure.isEmpty()) {
            stateLabel->setText(m_failure);
        }
        m_state = 2;
    }
    getButton->setEnabled(true);
    abortButton->setEnabled(false);
    if (m_state == 2) {
        // Nothing of a failed download stays behind.
        m_file.reset();
        return;
    }
    const QString path = m_file->path();
    // The path and error are read before the reset because m_file is gone afterwards.
    const bool written = m_file->commit();
    const QString error = m_file->error();
    m_file.reset();
    if (!written) {
        statusLabel->setText(QStringLiteral("Download Aborted"));
        stateLabel->setText(QStringLiteral("Download Aborted: ") + error);
        m_state = 2;
        return;
    }
    // The byte count comes from the committed file on disk, not from m_received.
    statusLabel->setText(QStringLiteral("Received %1 bytes").arg(QFile(path).size()));
    install(path);
}

void DownloadWindow::install(const QString& path) {
    // Both sides are compared as lowercase hex, and trimming lets the stored value carry
    // surrounding whitespace. An empty trustedSha256 never matches, so the file is then kept but
    // not run.
    const QByteArray digest = m_digest.result().toHex();
    if (trustedSha256.isEmpty() || digest != trustedSha256.trimmed().toLower()) {
        stateLabel->setText(
            QStringLiteral("Downloaded but not verified, so not started. The file is at %1.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    stateLabel->setText(QStringLiteral("Installing"));
    // kInstallerParameters is split at each space into separate arguments.
    if (!startProgram(path, QString::fromLatin1(kInstallerParameters).split(QLatin1Char(' ')))) {
        message(QStringLiteral("An Error has Occurred."));
        return;
    }
    // The program is asked to exit only after the installer has started.
    emit exitRequested();
}

void DownloadWindow::playWithOthers() {
    const QString lobby = lobbyLocation();
    // The lobby is started only if its file exists; otherwise, or if starting fails, the player is
    // told how to open it.
    if (QFile::exists(lobby) && startProgram(lobby, {})) {
        emit exitRequested();
        return;
    }
    message(QStringLiteral("Please close the game and open the Orvane Lobby using the icon on your "
                           "desktop or using the your Window's start-up menu."));
}
