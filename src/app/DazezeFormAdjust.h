#pragma once
// The main adjustment window: four tabs of radio items, one function panel at
// a time in the centre, the status memo below it and the "Adjusted items"
// column on the right. It is also the operator screen the core reports to.

#include <QWidget>
#include <array>

#include "link/OperatorScreen.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace dazeze {
class AdjustContext;
}

namespace dazeze::app {

class CoverMemo;
class DialogService;
class RadioGroup;

class TFormAdjust : public QWidget, public OperatorScreen {
    Q_OBJECT
public:
    TFormAdjust(AdjustContext& context, DialogService& dialogs);
    ~TFormAdjust() override;

    // Set by the transport-liquid exchange: the next close keeps the link.
    void SetSkipTermination(bool skip) { skipTermination_ = skip; }
    bool SkipTermination() const { return skipTermination_; }

    // OperatorScreen.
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
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) override;

    // Handlers.
    void FormShow();
    void FormClose();
    void AdjustmentTabChange();
    void AdjustRdoGrpClick();
    void MainteRdoGrpClick();
    void CheckPatternPrnRdoGrpClick();
    void AppendixRdoGrpClick();
    void Memo1Click();
    void Memo2Click();
    void Memo3Click();
    void Memo4Click();
    void DisableTimerTimer();
    void AdjustQuitBtnClick();
    void GetStatusBtnClick();

    // Hides every function panel and puts the status memo back in its place.
    void PanelReset();

signals:
    // The window has closed; the quit confirmation comes next.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildTabs();
    void BuildCoverMemos(const std::array<RadioGroup*, 4>& groups);
    void BuildReturnPanel();
    void BuildCentre();
    void BuildAdjustedItems();
    QWidget* Control(std::string_view name) const;
    void ShowPanel(const char* name);
    void SelectFirstTab();
    // The waste ink pad maximum into its edit; a failed read is reported.
    bool ShowWasteInkMaximum();
    void ClearOtherGroups(RadioGroup* keep);
    void EmptyEdits(std::initializer_list<const char*> names);
    void UncheckBoxes(std::initializer_list<const char*> names);
    void ClearAdjustedItems();

    AdjustContext& context_;
    DialogService& dialogs_;
    bool skipTermination_ = false;
    bool hourglass_ = false;

    QFrame* tabPanel_ = nullptr;
    QTabWidget* adjustmentTab_ = nullptr;
    RadioGroup* adjustGroup_ = nullptr;
    RadioGroup* mainteGroup_ = nullptr;
    RadioGroup* checkPatternGroup_ = nullptr;
    RadioGroup* appendixGroup_ = nullptr;
    CoverMemo* memos_[4] = {};
    QFrame* returnPanel_ = nullptr;
    QLabel* modelNameLabel_ = nullptr;
    QFrame* canvasPanel_ = nullptr;
    QPlainTextEdit* statusMemo_ = nullptr;
    QFrame* adjustedItemsPanel_ = nullptr;
    QTimer* disableTimer_ = nullptr;
};

}  // namespace dazeze::app
