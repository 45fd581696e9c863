// The program: the store commands on the command line, else the windows of a run.
#include "app/app_services.h"
#include "app/cli.h"
#include "app/launcher.h"
#include "app/store_files.h"
#include "devices/devices.h"
#include "ui/focus_frame.h"
#include "ui/messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

using namespace varnel;

namespace {

int runWithoutWindows(const CommandLine& commandLine)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // A person at a terminal sees a long command move; a script's log gets no progress lines.
    CommandProgress progress;
    if (::isatty(STDERR_FILENO))
        progress = [](int percent) {
            if (percent < 0)
                std::fputc('.', stderr);
            else
                std::fprintf(stderr, "\r%3d%%", percent);
            if (percent >= 100)
                std::fputc('\n', stderr);
            std::fflush(stderr);
        };
    CommandStatus status;
    if (::isatty(STDERR_FILENO))
        status = [](const QString& text) {
            // Written over the last one; an empty text ends the line.
            if (text.isEmpty())
                std::fputc('\n', stderr);
            else
                std::fprintf(stderr, "\r%s\033[K", text.toLocal8Bit().constData());
            std::fflush(stderr);
        };
    return runCommand(commandLine, out, err, progress, status);
}

// Qt's own options (-platform offscreen, -style fusion) are taken off the command line by the
// application object only; anything else that parsing refused is an error to report at once,
// even where no display is there to open windows on.
bool mayHoldQtOptions(const QStringList& arguments)
{
    static const QStringList qtOptions
        = { "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
              "-qwindowtitle", "-reverse", "-session", "-style", "-stylesheet", "-widgetcount", "-display", "-geometry",
              "-title", "-name", "-nograb", "-dograb", "-visual", "-ncols", "-cmap", "-sync", "-qmljsdebugger" };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString option = arguments.at(i).section(QLatin1Char('='), 0, 0);
        if (qtOptions.contains(option))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    CommandLine commandLine = parseCommandLine(raw);
    const bool invalid = commandLine.command == CommandLine::Command::Invalid;
    if (commandLine.command == CommandLine::Command::Report) {
        // A report is drawn with fonts, which need a GUI application, but it shows no window:
        // it runs the same over ssh, in a script, or with no display at all.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        initResources();
        return runWithoutWindows(commandLine);
    }
    if ((invalid && !mayHoldQtOptions(raw)) || (!invalid && commandLine.command != CommandLine::Command::Run)) {
        // Making a store needs no display: it runs over ssh or in a set-up script.
        QCoreApplication app(argc, argv);
        initResources();
        return runWithoutWindows(commandLine);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnel Store Front"));
    showFocusFromTheStart(&app);
    initResources();
    commandLine = parseCommandLine(QApplication::arguments());
    if (commandLine.command != CommandLine::Command::Run)
        return runWithoutWindows(commandLine);

    DialogMessages messages;
    DialogFilePicker files;
    AppServices services;
    services.messages = &messages;
    services.files = &files;
    services.makeDevices = [](const StoreDir& dir) { return storeDevices(dir); };
    services.screens = programScreens(services.logins);
    services.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    Launcher launcher(StoreDir(commandLine.home), services);
    launcher.start();
    return app.exec();
}
