#pragma once
// The whole program: the context with its records, and the thirteen windows
// created once, in order, living until the end. It carries the hand-overs
// between the windows: start-up OK -> main window -> quit confirmation.

#include <QObject>
#include <memory>
#include <vector>

#include "link/AdjustContext.h"
#include "link/OperatorScreen.h"

class QWidget;

namespace dazeze {
class JobPreviewer;
class PortList;
}

namespace dazeze::guide {
class GuideWindow;
}

namespace dazeze::app {

class DialogService;
class HowToOpeners;
class TAboutBox;
class TFormAdjust;
class TFormBoot;
class TFormQuit;

// The operator screen the context is created with: the context must exist
// before the main window that shows its texts, so until the window is built
// (and after it is gone) the calls go nowhere; in between they reach it.
class MainWindowScreenRelay : public OperatorScreen {
public:
    void SetTarget(OperatorScreen* target) { target_ = target; }
    void MemoReplace(std::string_view text) override;
    void MemoAppend(std::string_view text) override;
    void MemoAddLine(std::string_view text) override;
    void MemoClear() override;
    void SetMemoColor(MemoColor color) override;
    void SetCursor(CursorShape shape) override;
    void SetWindowEnabled(bool enabled) override;
    void StartReenableTimer() override;
    void Repaint() override;
    void FocusControl(std::string_view name) override;
    void SetControlEnabled(std::string_view name, bool enabled) override;
    void SetRadioItemEnabled(std::string_view group, int item, bool enabled) override;
    void ShowAdjustedItem(AdjustedField field, std::string_view text) override;
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) override;
    bool ApprovePrint(const PrinterJob& job, std::string_view title) override;

private:
    OperatorScreen* target_ = nullptr;
};

class AdjustProgram : public QObject {
    Q_OBJECT
public:
    AdjustProgram(PrinterLink& link, PortList& ports, Clock& clock, DialogService& dialogs);
    ~AdjustProgram() override;

    // Shows the start-up window.
    void Start();

    AdjustContext& Context() { return context_; }
    TFormBoot& FormBoot() { return *formBoot_; }
    TFormAdjust& FormAdjust() { return *formAdjust_; }
    TAboutBox& AboutBox() { return *aboutBox_; }
    TFormQuit& FormQuit() { return *formQuit_; }
    const std::vector<std::unique_ptr<guide::GuideWindow>>& Guides() const { return guides_; }
    HowToOpeners& Openers() { return *openers_; }
    // All thirteen, in the order they were created.
    std::vector<QWidget*> Windows() const;
    // What the print previews run on (app/PrintPreviewWindow.h), the main
    // window's "Preview before printing" included; the program's start
    // hands it in. Nothing until then.
    void SetJobPreviewer(JobPreviewer* previewer);
    JobPreviewer* Previewer() const { return previewer_; }

signals:
    // The start-up window has closed: the program ends.
    void Finished();

private:
    void OnConnected();
    void OnMainWindowClosed();
    void OnVersionRequested();
    template <typename Guide>
    Guide& AddGuide();

    MainWindowScreenRelay screen_;
    AdjustContext context_;
    DialogService& dialogs_;
    std::unique_ptr<TFormBoot> formBoot_;
    std::unique_ptr<TFormAdjust> formAdjust_;
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<TFormQuit> formQuit_;
    std::vector<std::unique_ptr<guide::GuideWindow>> guides_;
    std::unique_ptr<HowToOpeners> openers_;
    JobPreviewer* previewer_ = nullptr;
};

}  // namespace dazeze::app
