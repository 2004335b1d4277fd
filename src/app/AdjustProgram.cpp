/*
 * Builds the program's thirteen windows once and wires the hand-overs between them. The
 * constructor creates the context on the relay screen, then builds the start-up and main windows,
 * the version and quit boxes, and the nine guides. It makes the two A4 pattern guides pages of
 * each other and connects each panel's How-to button to its guide. Only then does the relay point
 * at the main window, and the destructor points it back at nothing. Start-up signals open the main
 * window or the version box, or end the program; closing the main window asks whether to quit or
 * go back to start-up.
 */
#include "app/AdjustProgram.h"

#include "app/DazezeFormAbout.h"
#include "app/DazezeFormAdjust.h"
#include "app/DazezeFormBoot.h"
#include "app/DazezeFormQuit.h"
#include "app/DialogService.h"
#include "app/HowToOpeners.h"
#include "link/PortList.h"
#include "guide/DazezeHowToBidAdjust.h"
#include "guide/DazezeHowToCheckA4Pat.h"
#include "guide/DazezeHowToCheckA4Pat2.h"
#include "guide/DazezeHowToCheckA4normal.h"
#include "guide/DazezeHowToCheckCDR.h"
#include "guide/DazezeHowToFirstDotAdjust.h"
#include "guide/DazezeHowToHdAngAdjust.h"
#include "guide/DazezeHowToPWAdjust.h"
#include "guide/DazezeHowToTopMarginAdjust.h"

namespace dazeze::app {

// Every forwarder below reaches the main window only while a target is set and otherwise does
// nothing; the three that return a value give a fixed answer instead.
void MainWindowScreenRelay::MemoReplace(std::string_view text) { if (target_) target_->MemoReplace(text); }
void MainWindowScreenRelay::MemoAppend(std::string_view text) { if (target_) target_->MemoAppend(text); }
void MainWindowScreenRelay::MemoAddLine(std::string_view text) { if (target_) target_->MemoAddLine(text); }
void MainWindowScreenRelay::MemoClear() { if (target_) target_->MemoClear(); }
void MainWindowScreenRelay::SetMemoColor(MemoColor color) { if (target_) target_->SetMemoColor(color); }
void MainWindowScreenRelay::SetCursor(CursorShape shape) { if (target_) target_->SetCursor(shape); }
void MainWindowScreenRelay::SetWindowEnabled(bool enabled) { if (target_) target_->SetWindowEnabled(enabled); }
void MainWindowScreenRelay::StartReenableTimer() { if (target_) target_->StartReenableTimer(); }
void MainWindowScreenRelay::Repaint() { if (target_) target_->Repaint(); }
void MainWindowScreenRelay::FocusControl(std::string_view name) { if (target_) target_->FocusControl(name); }
void MainWindowScreenRelay::SetControlEnabled(std::string_view name, bool enabled) {
    if (target_) target_->SetControlEnabled(name, enabled);
}
void MainWindowScreenRelay::SetRadioItemEnabled(std::string_view group, int item, bool enabled) {
    if (target_) target_->SetRadioItemEnabled(group, item, enabled);
}
void MainWindowScreenRelay::ShowAdjustedItem(AdjustedField field, std::string_view text) {
    if (target_) target_->ShowAdjustedItem(field, text);
}
MessageAnswer MainWindowScreenRelay::ShowMessage(const MessageRequest& request) {
    // With no window to show it, every message is answered Cancel.
    return target_ ? target_->ShowMessage(request) : MessageAnswer::Cancel;
}
std::optional<std::string> MainWindowScreenRelay::AskSaveFileName(const SaveFileRequest& request) {
    // With no window there is no file name.
    return target_ ? target_->AskSaveFileName(request) : std::nullopt;
}
// The preview is the window's choice; with no window nobody asked for one.
bool MainWindowScreenRelay::ApprovePrint(const PrinterJob& job, std::string_view title) {
    return target_ ? target_->ApprovePrint(job, title) : true;
}

// screen_ is declared before context_, so the relay already exists when the context is constructed
// on it.
AdjustProgram::AdjustProgram(PrinterLink& link, PortList& ports, Clock& clock, DialogService& dialogs)
    : context_(link, screen_, clock), dialogs_(dialogs) {
    formBoot_ = std::make_unique<TFormBoot>(context_, ports, dialogs);
    // The main window is told whether the ports are virtual, which decides whether it shows its
    // "virtual printer" note.
    formAdjust_ = std::make_unique<TFormAdjust>(context_, dialogs, ports.PrintersAreVirtual());
    aboutBox_ = std::make_unique<TAboutBox>();
    formQuit_ = std::make_unique<TFormQuit>();
    auto& hdAngAdjust = AddGuide<guide::THowToHdAngAdjustForm>();
    auto& bidAdjust = AddGuide<guide::THowToBidAdjustForm>();
    auto& pwAdjust = AddGuide<guide::THowToPWAdjustForm>();
    auto& checkA4Pat = AddGuide<guide::THowToCheckA4PatForm>();
    auto& topMarginAdjust = AddGuide<guide::THowToTopMarginAdjustForm>();
    auto& firstDotAdjust = AddGuide<guide::THowToFirstDotAdjustForm>();
    auto& checkA4PatNormal = AddGuide<guide::THowToCheckA4PatNormalForm>();
    auto& checkA4Pad2 = AddGuide<guide::THowToCheckA4Pad2Form>();
    auto& checkCDR = AddGuide<guide::THowToCheckCDRForm>();
    // The two A4 pattern guides are pages of each other, so each keeps a pointer to the other.
    // Both are owned by guides_ until the end, so the pointers stay valid.
    checkA4Pat.SetSecondPage(&checkA4Pad2);
    checkA4Pad2.SetFirstPage(&checkA4Pat);
    openers_ = std::make_unique<HowToOpeners>(GuideWindows{hdAngAdjust, bidAdjust, pwAdjust, checkA4Pat,
                                                           topMarginAdjust, firstDotAdjust, checkA4PatNormal,
                                                           checkA4Pad2, checkCDR});
    // Every panel builds its How-to button; a missing one is a panel bug.
    for (const QString& missing : openers_->ConnectButtons(*formAdjust_)) {
        qWarning("How-to button %s is missing", qPrintable(missing));
    }
    // Set only after the main window is fully constructed, so no screen call reaches a half-built
    // window.
    screen_.SetTarget(formAdjust_.get());

    connect(formBoot_.get(), &TFormBoot::Connected, this, &AdjustProgram::OnConnected);
    connect(formBoot_.get(), &TFormBoot::VersionRequested, this, &AdjustProgram::OnVersionRequested);
    // The start-up window's Closing is the program's end.
    connect(formBoot_.get(), &TFormBoot::Closing, this, &AdjustProgram::Finished);
    connect(formAdjust_.get(), &TFormAdjust::Closed, this, &AdjustProgram::OnMainWindowClosed);
}

// Cleared before the members go: formAdjust_ is destroyed before context_ and screen_, so a screen
// call made during teardown finds no target rather than a deleted window.
AdjustProgram::~AdjustProgram() { screen_.SetTarget(nullptr); }

template <typename Guide>
Guide& AdjustProgram::AddGuide() {
    auto window = std::make_unique<Guide>();
    Guide& guide = *window;
    // Only the unique_ptr moves when the vector grows, so the reference returned below stays
    // valid.
    guides_.push_back(std::move(window));
    return guide;
}

void AdjustProgram::Start() { formBoot_->show(); }

void AdjustProgram::SetJobPreviewer(JobPreviewer* previewer) {
    previewer_ = previewer;
    // The main window enables its "Preview before printing" box only while a previewer is set.
    formAdjust_->SetJobPreviewer(previewer);
}

std::vector<QWidget*> AdjustProgram::Windows() const {
    // Fixed windows first, then the guides in the order AddGuide created them.
    std::vector<QWidget*> windows = {formBoot_.get(), formAdjust_.get(), aboutBox_.get(), formQuit_.get()};
    for (const auto& guide : guides_) windows.push_back(guide.get());
    return windows;
}

void AdjustProgram::OnConnected() { formAdjust_->show(); }

void AdjustProgram::OnMainWindowClosed() {
    // Cleared first so an answer from an earlier close cannot decide this one.
    formQuit_->ResetChoice();
    dialogs_.Exec(formQuit_.get());
    // Quit closes the start-up window, which ends the program through Closing and Finished;
    // otherwise the start-up window shows again.
    if (formQuit_->QuitChosen()) {
        formBoot_->close();
    } else {
        formBoot_->show();
    }
}

void AdjustProgram::OnVersionRequested() { dialogs_.Exec(aboutBox_.get()); }

}  // namespace dazeze::app
