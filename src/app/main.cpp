#include "commandline.h"
#include "downloadwindow.h"
#include "gamestartwindow.h"
#include "invitation.h"
#include "mainwindow.h"
#include "programfolder.h"
#include "programicon.h"
#include "protocol.h"
#include "singleinstance.h"
#include "startupstamp.h"
#include "tableserver.h"
#include "tallywindow.h"
#include "unhandlederror.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// A machine without audio output stays silent and says nothing about it.
void quietAudioWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("PulseAudioService:"))) {
        return;
    }
    g_defaultHandler(type, context, text);
}

} // namespace

int main(int argc, char* argv[]) {
    // Help and version are printed where the program was started, with or
    // without a display, and never taken for a player's name.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    switch (commandline::requestOf(arguments)) {
    case commandline::Request::Help:
        std::fputs(commandline::helpText().c_str(), stdout);
        return 0;
    case commandline::Request::Version:
        std::fputs(commandline::versionText().c_str(), stdout);
        return 0;
    case commandline::Request::Play:
        break;
    }
    g_defaultHandler = qInstallMessageHandler(quietAudioWarnings);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hearts"));
    QApplication::setApplicationVersion(QString::fromLatin1(protocol::kVersion));
    // Ties the windows to the desktop entry (and its icon) on Wayland and X11.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.orvane.Hearts"));
    QApplication::setWindowIcon(programIcon());

    QStringList params = QApplication::arguments();
    params.removeFirst();
    // "hearts hearts://…", as the desktop starts it for a clicked link.
    const QString link = params.size() == 1 && invitation::looksLikeLink(params[0].toStdString())
                             ? params[0]
                             : QString();

    SingleInstance instance(SingleInstance::keyForThisUser());
    if (!instance.claim(link)) {
        // The running copy came forward (and says so in its chat); whoever
        // started this one from a terminal learns how to run two.
        std::fputs(SingleInstance::kSecondCopyNote, stdout);
        std::fputc('\n', stdout);
        return 0;
    }

    // The windows, in their order; the first is the main window.
    MainWindow chat(params);
    MainWindow::Windows windows = chat.makeSideWindows();
    windows.server = new TableServer(&chat);
    chat.attach(windows);
    windows.tally->loadFile(QDir(programFolder()).filePath(QStringLiteral("agametally.tld")));

    windows.server->botSpeed = [&chat] { return chat.botSpeedMs(); };
    windows.server->onInternalError = [&chat](const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Hearts"), text,
                                    QMessageBox::Ok, &chat);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    unhandlederror::setHandler([&chat](const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Hearts"), text,
                                    QMessageBox::Ok, &chat);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    QObject::connect(&instance, &SingleInstance::activationRequested, &chat, [&chat] {
        chat.bringForward();
        chat.statusLine(QStringLiteral("0+") +
                        QString::fromLatin1(SingleInstance::kSecondCopyNote));
    });
    QObject::connect(&instance, &SingleInstance::invitationReceived, &chat,
                     &MainWindow::openInvitation);

    StartupStamp::watch(&chat.board(), [&chat] { return chat.state().hand().cards().count() > 0; });
    chat.placeWindow();
    chat.show();
    const int result = QApplication::exec();
    QString tallyError;
    if (!windows.tally->save(&tallyError)) {
        QMessageBox::warning(nullptr, QStringLiteral("Hearts"),
                             QStringLiteral("The tally could not be saved (%1). The tally file is "
                                            "as it was.")
                                 .arg(tallyError));
    }
    unhandlederror::setHandler(nullptr);
    return result;
}
