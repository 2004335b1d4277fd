// Renders the program's windows to PNG files, on the virtual printers and a
// fresh state directory, so that anyone can look at them without a printer:
//   dazeze-screenshots OUTDIR
// Works on a real display, under Xvfb, or with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "app/AdjustProgram.h"
#include "app/DazezeFormAbout.h"
#include "app/DazezeFormAdjust.h"
#include "app/DazezeFormBoot.h"
#include "app/DazezeFormQuit.h"
#include "app/DialogService.h"
#include "app/FormWidgets.h"
#include "link/Clock.h"
#include "virtual/VirtualPrinter.h"

namespace {

using namespace dazeze;

// Leaves our own dialogs open for the picture instead of running their loop.
class ShowingDialogs : public app::DialogService {
public:
    MessageAnswer ShowMessage(QWidget*, const MessageRequest&) override { return MessageAnswer::Ok; }
    std::optional<std::string> AskSaveFileName(QWidget*, const SaveFileRequest&) override { return std::nullopt; }
    int Exec(QDialog* dialog) override {
        dialog->show();
        return 0;
    }
};

bool Save(QWidget& window, const QDir& directory, const QString& name) {
    window.show();
    QApplication::processEvents();
    const QString path = directory.filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "dazeze-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 9));
    if (argc != 2) {
        std::fprintf(stderr, "usage: dazeze-screenshots OUTDIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "dazeze-screenshots: cannot create %s\n", argv[1]);
        return 1;
    }
    QTemporaryDir state;
    VirtualClock clock;
    vprinter::VirtualPrinter printer(clock, vprinter::DefaultPorts(), state.path().toStdString());
    vprinter::VirtualPortList ports(printer);
    ShowingDialogs dialogs;
    app::AdjustProgram program(printer, ports, clock, dialogs);
    program.Start();

    auto& boot = program.FormBoot();
    auto* models = boot.findChild<QComboBox*>(QStringLiteral("ModelNameCombo"));
    models->setCurrentIndex(2);
    boot.ModelNameComboChange();
    boot.findChild<QComboBox*>(QStringLiteral("InterfaceCombo"))->setCurrentIndex(3);
    boot.findChild<QComboBox*>(QStringLiteral("DestinationCombo"))->setCurrentIndex(0);
    bool saved = Save(boot, out, QStringLiteral("FormBoot"));
    saved = Save(program.AboutBox(), out, QStringLiteral("AboutBox")) && saved;
    program.AboutBox().hide();

    boot.PortSelectOKBtnClick();
    auto& main = program.FormAdjust();
    saved = Save(main, out, QStringLiteral("FormAdjust")) && saved;
    main.findChild<app::RadioGroup*>(QStringLiteral("AdjustRdoGrp"))->Item(0)->click();
    saved = Save(main, out, QStringLiteral("FormAdjust-MarketSetting")) && saved;
    auto* tabs = main.findChild<QTabWidget*>(QStringLiteral("AdjustmentTab"));
    tabs->setCurrentIndex(1);
    main.findChild<app::RadioGroup*>(QStringLiteral("MainteRdoGrp"))->Item(3)->click();
    saved = Save(main, out, QStringLiteral("FormAdjust-WasteInk")) && saved;
    tabs->setCurrentIndex(2);
    main.Memo3Click();
    saved = Save(main, out, QStringLiteral("FormAdjust-CheckPattern")) && saved;
    tabs->setCurrentIndex(3);
    main.Memo4Click();
    saved = Save(main, out, QStringLiteral("FormAdjust-Contrast")) && saved;
    saved = Save(program.FormQuit(), out, QStringLiteral("FormQuit")) && saved;
    return saved ? 0 : 1;
}
