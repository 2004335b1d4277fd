// Renders the program's windows to PNG files, on the virtual printers and a
// fresh state directory, so that anyone can look at them without a printer:
//   dazeze-screenshots OUTDIR
// Works on a real display, under Xvfb, or with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "adjust/Dazezeheadid.h"
#include "app/AdjustProgram.h"
#include "app/DazezeFormAbout.h"
#include "app/DazezeFormAdjust.h"
#include "app/DazezeFormBoot.h"
#include "app/DazezeFormQuit.h"
#include "app/DialogService.h"
#include "app/FormWidgets.h"
#include "guide/GuideWindow.h"
#include "link/Clock.h"
#include "virtual/ScratchPreviewer.h"
#include "virtual/VirtualPrinter.h"

namespace {

using namespace dazeze;

// Leaves our own dialogs open for the picture instead of running their loop;
// `onExec` takes the picture of one that lives only while it is asked.
class ShowingDialogs : public app::DialogService {
public:
    MessageAnswer ShowMessage(QWidget*, const MessageRequest&) override { return MessageAnswer::Ok; }
    std::optional<std::string> AskSaveFileName(QWidget*, const SaveFileRequest&) override { return std::nullopt; }
    int Exec(QDialog* dialog) override {
        dialog->show();
        if (onExec) onExec(dialog);
        return 0;
    }
    std::function<void(QDialog*)> onExec;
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
    vprinter::ScratchPreviewer previewer;
    program.SetJobPreviewer(&previewer);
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
    // The USB ID just written: the serial in the edit, the success text and
    // the serial with its stamp in the adjusted items.
    main.findChild<app::RadioGroup*>(QStringLiteral("AdjustRdoGrp"))->Item(1)->click();
    main.findChild<QLineEdit*>(QStringLiteral("USBIDInputEdit"))->setText(QStringLiteral("AB12CD34EF"));
    main.findChild<QPushButton*>(QStringLiteral("USBIDInputOKBtn"))->click();
    // What the re-enable timer does when it fires: the window as the
    // technician sees it a moment after the write, not while it waits.
    main.DisableTimerTimer();
    saved = Save(main, out, QStringLiteral("FormAdjust-UsbId")) && saved;
    // The PW sensor offsets of two edges just written: their rows typed (and
    // so ticked), the success text and the values in the adjusted items.
    main.findChild<app::RadioGroup*>(QStringLiteral("AdjustRdoGrp"))->Item(5)->click();
    main.findChild<QLineEdit*>(QStringLiteral("PWSensorHMXUEdit"))->setText(QStringLiteral("3"));
    main.findChild<QLineEdit*>(QStringLiteral("PWSensorHMYUEdit"))->setText(QStringLiteral("-2"));
    main.findChild<QPushButton*>(QStringLiteral("PWSensorInputBtn"))->click();
    main.DisableTimerTimer();
    saved = Save(main, out, QStringLiteral("FormAdjust-PwSensor")) && saved;
    auto* tabs = main.findChild<QTabWidget*>(QStringLiteral("AdjustmentTab"));
    tabs->setCurrentIndex(1);
    main.findChild<app::RadioGroup*>(QStringLiteral("MainteRdoGrp"))->Item(0)->click();
    saved = Save(main, out, QStringLiteral("FormAdjust-Cleaning")) && saved;
    // The cycle runs on the virtual clock: the memo shows its end at once.
    main.findChild<QPushButton*>(QStringLiteral("CleaningOKBtn"))->click();
    // The window comes back on the re-enable timer's tick; show it as the
    // technician sees it a moment later.
    QElapsedTimer tick;
    tick.start();
    while (!main.isEnabled() && tick.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    saved = Save(main, out, QStringLiteral("FormAdjust-CleaningDone")) && saved;
    main.findChild<app::RadioGroup*>(QStringLiteral("MainteRdoGrp"))->Item(2)->click();
    saved = Save(main, out, QStringLiteral("FormAdjust-Refurbishment")) && saved;
    // The waste ink pad counter just read: the maximum, the counter and its rate.
    main.findChild<app::RadioGroup*>(QStringLiteral("MainteRdoGrp"))->Item(3)->click();
    main.findChild<QPushButton*>(QStringLiteral("ProCounterCheckBtn"))->click();
    main.DisableTimerTimer();
    saved = Save(main, out, QStringLiteral("FormAdjust-WasteInk")) && saved;
    // The EEPROM data backup just made, into the scratch folder rather than
    // the data folder of whoever takes the pictures.
    qputenv("XDG_DATA_HOME", state.filePath(QStringLiteral("data")).toLocal8Bit());
    main.findChild<app::RadioGroup*>(QStringLiteral("MainteRdoGrp"))->Item(4)->click();
    main.findChild<QPushButton*>(QStringLiteral("EepDataCopyBackUpStartPnl"))->click();
    main.DisableTimerTimer();
    saved = Save(main, out, QStringLiteral("FormAdjust-EepromCopy")) && saved;
    tabs->setCurrentIndex(2);
    main.Memo3Click();
    saved = Save(main, out, QStringLiteral("FormAdjust-CheckPattern")) && saved;
    // Every sheet of the tab as it opens; the CD-R print a moment after it
    // was sent, with its completion text.
    struct Sheet {
        int item;
        const char* printButton;  // clicked before the picture, or nullptr
        const char* file;
    };
    for (const Sheet& sheet : {Sheet{0, nullptr, "FormAdjust-G0SCheckPrint"}, Sheet{1, nullptr, "FormAdjust-A4CheckPrint"},
                               Sheet{2, nullptr, "FormAdjust-A4PhotoCheckPrint"},
                               Sheet{3, "CDRPrintBtn", "FormAdjust-CDRPrint"},
                               Sheet{4, nullptr, "FormAdjust-NozzleCheckPatternPrint"}}) {
        main.findChild<app::RadioGroup*>(QStringLiteral("CheckPatternPrnRdoGrp"))->Item(sheet.item)->click();
        if (sheet.printButton != nullptr) {
            main.findChild<QPushButton*>(QString::fromLatin1(sheet.printButton))->click();
            main.DisableTimerTimer();
        }
        saved = Save(main, out, QString::fromLatin1(sheet.file)) && saved;
    }
    tabs->setCurrentIndex(3);
    main.Memo4Click();
    saved = Save(main, out, QStringLiteral("FormAdjust-Contrast")) && saved;
    // The APG check once its four boxes were confirmed.
    main.findChild<app::RadioGroup*>(QStringLiteral("AppendixRdoGrp"))->Item(1)->click();
    main.findChild<QPushButton*>(QStringLiteral("APGCheckBtn"))->click();
    main.DisableTimerTimer();
    saved = Save(main, out, QStringLiteral("FormAdjust-APGCheck")) && saved;
    main.findChild<app::RadioGroup*>(QStringLiteral("AppendixRdoGrp"))->Item(0)->click();
    saved = Save(main, out, QStringLiteral("FormAdjust-EepromReadOut")) && saved;
    saved = Save(program.FormQuit(), out, QStringLiteral("FormQuit")) && saved;
    program.FormQuit().hide();

    tabs->setCurrentIndex(0);
    main.findChild<app::RadioGroup*>(QStringLiteral("AdjustRdoGrp"))->Item(2)->click();
    saved = Save(main, out, QStringLiteral("FormAdjust-HeadID")) && saved;
    main.findChild<QPushButton*>(QStringLiteral("HeadCheckPrintShowBtn"))->click();
    saved = Save(main, out, QStringLiteral("FormAdjust-HeadCheckPrint")) && saved;
    // The three mechanical adjustments, each just after its Read: the stored
    // value in the edit box and, for the margins, the gauges and the distance.
    struct Adjustment {
        int item;
        const char* readButton;
        const char* file;
    };
    for (const Adjustment& a : {Adjustment{3, "HeadAngularReadBtn", "FormAdjust-HeadAngular"},
                                Adjustment{6, "LandMarginCheckBtn", "FormAdjust-FirstDot"},
                                Adjustment{7, "TopMarginCheckValueBtn", "FormAdjust-TopMargin"}}) {
        main.findChild<app::RadioGroup*>(QStringLiteral("AdjustRdoGrp"))->Item(a.item)->click();
        main.findChild<QPushButton*>(QString::fromLatin1(a.readButton))->click();
        main.DisableTimerTimer();
        saved = Save(main, out, QString::fromLatin1(a.file)) && saved;
    }
    // The CR motor offset after a new main board: the fixed offset written
    // (the confirmation is answered OK), a moment after the write.
    main.Memo1Click();
    main.findChild<QCheckBox*>(QStringLiteral("ReplaceMainBoardCheckBox"))->setChecked(true);
    main.findChild<QPushButton*>(QStringLiteral("CRHeatProtectOffsetOKBtn"))->click();
    main.DisableTimerTimer();
    saved = Save(main, out, QStringLiteral("FormAdjust-CrMotor")) && saved;
    // Bi-D: the print page with two items ticked, then the input page after
    // two values were written (the window as it is a moment later).
    main.findChild<app::RadioGroup*>(QStringLiteral("AdjustRdoGrp"))->Item(4)->click();
    main.findChild<QCheckBox*>(QStringLiteral("BidVSD1BkPrnRequestCheckBox"))->setChecked(true);
    main.findChild<QCheckBox*>(QStringLiteral("BidVSD2CLPrnRequestCheckBox"))->setChecked(true);
    saved = Save(main, out, QStringLiteral("FormAdjust-BidPrint")) && saved;
    main.findChild<QPushButton*>(QStringLiteral("BidPrintShowInputBtn"))->click();
    main.DisableTimerTimer();
    main.findChild<QLineEdit*>(QStringLiteral("BidVSD1BkInputEdit"))->setText(QStringLiteral("-3"));
    main.findChild<QLineEdit*>(QStringLiteral("BidVSD2CLInputEdit"))->setText(QStringLiteral("5"));
    main.findChild<QPushButton*>(QStringLiteral("BidInputOKBtn"))->click();
    main.DisableTimerTimer();
    saved = Save(main, out, QStringLiteral("FormAdjust-BidInput")) && saved;

    // Every guidance window, opened by its How-to button as the technician
    // opens it; the A4 check guide once for each sheet, with its page 2.
    const auto guide = [&](const char* name) -> QWidget& {
        for (const auto& window : program.Guides()) {
            if (window->objectName() == QLatin1String(name)) return *window;
        }
        std::fprintf(stderr, "dazeze-screenshots: no guide window %s\n", name);
        std::exit(1);
    };
    const auto click = [&](QWidget& window, const char* button) {
        auto* found = window.findChild<QPushButton*>(QString::fromLatin1(button));
        if (found == nullptr) {
            std::fprintf(stderr, "dazeze-screenshots: no button %s\n", button);
            std::exit(1);
        }
        found->click();
    };
    struct Shot {
        const char* button;
        const char* window;
        const char* file;
    };
    const Shot shots[] = {
        {"HeadAngularAdjustHowToBtn", "HowToHdAngAdjustForm", "HowToHdAngAdjustForm"},
        {"BidPrintHowToAdjustBtn", "HowToBidAdjustForm", "HowToBidAdjustForm"},
        {"PWSensorHowToAdjustBtn", "HowToPWAdjustForm", "HowToPWAdjustForm"},
        {"Button3", "HowToFirstDotAdjustForm", "HowToFirstDotAdjustForm"},
        {"Button1", "HowToTopMarginAdjustForm", "HowToTopMarginAdjustForm"},
        {"HowToCheckA4PatNormal", "HowToCheckA4PatNormalForm", "HowToCheckA4PatNormalForm"},
        {"HowToCheckA4Pat", "HowToCheckA4PatForm", "HowToCheckA4PatForm"},
        {"A4SFCheckNextBtn", "HowToCheckA4Pad2Form", "HowToCheckA4Pad2Form"},
        {"HowToPhotoPaperPrint", "HowToCheckA4PatForm", "HowToCheckA4PatForm-PhotoPaper"},
        {"A4SFCheckNextBtn", "HowToCheckA4Pad2Form", "HowToCheckA4Pad2Form-PhotoPaper"},
        {"HowToCheckCDRBtn", "HowToCheckCDRForm", "HowToCheckCDRForm"},
    };
    for (const Shot& shot : shots) {
        const bool onPageOne = std::string_view(shot.button) == "A4SFCheckNextBtn";
        click(onPageOne ? guide("HowToCheckA4PatForm") : static_cast<QWidget&>(main), shot.button);
        saved = Save(guide(shot.window), out, QString::fromLatin1(shot.file)) && saved;
    }
    // "Preview before printing" ticked: a print button asks with the pages
    // (the picture's answer is Cancel, so nothing is printed).
    main.findChild<QCheckBox*>(QStringLiteral("PreviewBeforePrintingCheckBox"))->setChecked(true);
    bool previewed = false;
    dialogs.onExec = [&](QDialog* dialog) {
        if (dialog->objectName() != QLatin1String("PrintPreviewWindow")) return;
        previewed = Save(*dialog, out, QStringLiteral("PrintPreviewWindow-Approve"));
    };
    HeadCheckPrintBtnClick(program.Context());
    dialogs.onExec = nullptr;
    saved = previewed && saved;
    saved = Save(main, out, QStringLiteral("FormAdjust-PrintCancelled")) && saved;
    return saved ? 0 : 1;
}
