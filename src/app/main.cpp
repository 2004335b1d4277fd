// Program start: the windows on the virtual printer.

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "app/AdjustProgram.h"
#include "app/DialogService.h"
#include "app/EventLoopClock.h"
#include "virtual/ScratchPreviewer.h"
#include "virtual/VirtualPrinter.h"

namespace {

// An exception that escapes a window's handler is shown to the technician,
// and the program goes on with the next event, as the handler has ended.
class AdjustApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            ShowError(QStringLiteral("There is not enough free memory to run this program.\n"
                                     "Quit one or more programs, and then try again."));
        } catch (const std::exception& error) {
            ShowError(QString::fromLocal8Bit(error.what()));
        }
        return false;
    }

private:
    static void ShowError(const QString& text) {
        // The handler that failed may have left the hourglass and a disabled
        // window behind; nothing would bring them back.
        while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) window->setEnabled(true);
        }
        QMessageBox::critical(nullptr, QStringLiteral("Adjustment program"), text);
    }
};

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

int Run(AdjustApplication& application) {
    using namespace dazeze;
    std::string portsError;
    auto ports = vprinter::PortsFromEnvironment(&portsError);
    if (!portsError.empty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Error!"),
                              QStringLiteral("DAZEZE_VPRINTER_PORTS: ") + QString::fromStdString(portsError));
        return EXIT_FAILURE;
    }
    app::EventLoopClock clock;
    vprinter::VirtualPrinter printer(clock, ports, vprinter::StateDirectoryFromEnvironment());
    vprinter::VirtualPortList portList(printer);
    app::QtDialogService dialogs;
    app::AdjustProgram program(printer, portList, clock, dialogs);
    vprinter::ScratchPreviewer previewer;
    program.SetJobPreviewer(&previewer);
    QObject::connect(&program, &app::AdjustProgram::Finished, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    program.Start();
    return application.exec();
}

constexpr const char* kUsage =
    "usage: dazeze-adjust [--help | --version] [Qt options]\n"
    "The adjustment program's windows for the Dededu Zuduz M700, M710 and M720, on the virtual printers.\n"
    "DAZEZE_VPRINTER_PORTS chooses their ports and models; their state lives in DAZEZE_VPRINTER_DIR,\n"
    "else $XDG_STATE_HOME/dazeze/vprinter (see dazeze-vprinter --help).\n";

}  // namespace

int main(int argc, char** argv) {
    // The version and the usage are asked from a terminal or by a package
    // check, where there may be no display to start Qt on.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            std::printf("dazeze-adjust %s\n", DAZEZE_VERSION);
            return EXIT_SUCCESS;
        }
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return EXIT_SUCCESS;
        }
    }
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "dazeze-adjust: no display (DISPLAY is not set). Start it on a desktop; "
                     "dazeze-service runs its functions from a terminal, and in a source checkout "
                     "scripts/screenshot.sh renders the windows under a virtual display\n");
        return EXIT_FAILURE;
    }
    AdjustApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Adjustment program"));
    QApplication::setApplicationVersion(QStringLiteral(DAZEZE_VERSION));
    // The installed desktop entry and icon carry this name; the desktop finds
    // the window's icon through it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.dazeze.adjust"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.dazeze.adjust")));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 9));
    try {
        return Run(application);
    } catch (const std::bad_alloc&) {
        QMessageBox::critical(nullptr, QStringLiteral("Error!"),
                              QStringLiteral("There is not enough free memory to run this program.\n"
                                             "Quit one or more programs, and then try again."));
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Adjustment program"), QString::fromLocal8Bit(error.what()));
    }
    return EXIT_FAILURE;
}
