// Program start: the windows on the virtual printer.

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/AdjustProgram.h"
#include "app/DialogService.h"
#include "app/EventLoopClock.h"
#include "virtual/VirtualPrinter.h"

namespace {

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

int Run(QApplication& application) {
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
    QObject::connect(&program, &app::AdjustProgram::Finished, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    program.Start();
    return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "dazeze-adjust: no display (DISPLAY is not set); to see the windows without one, "
                     "run scripts/screenshot.sh\n");
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Adjustment program"));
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
