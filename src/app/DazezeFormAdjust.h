#pragma once
// The main adjustment window: four tabs of radio items, one function panel at
// a time in the centre, the status memo below it and the "Adjusted items"
// column on the right. It is also the operator screen the core reports to.

#include <QWidget>
#include <map>
#include <string_view>
#include <vector>

#include "link/OperatorScreen.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace dazeze {
class AdjustContext;
class JobPreviewer;
namespace items {
struct Item;
}
}  // namespace dazeze

namespace dazeze::app {

class CoverMemo;
class DialogService;
class FunctionPanel;
class RadioGroup;

class TFormAdjust : public QWidget, public OperatorScreen {
    Q_OBJECT
public:
    // `virtualPrinter`: the printers on the chosen port list are simulated,
    // and the window says so.
    TFormAdjust(AdjustContext& context, DialogService& dialogs, bool virtualPrinter);
    ~TFormAdjust() override;

    // Set by the transport-liquid exchange: the next close keeps the link.
    void SetSkipTermination(bool skip) { skipTermination_ = skip; }
    bool SkipTermination() const { return skipTermination_; }

    // What "Preview before printing" runs a job on; without one the check
    // box is disabled.
    void SetJobPreviewer(JobPreviewer* previewer);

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
    void ShowAdjustedItem(AdjustedField field, std::string_view text) override;
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) override;
    // With "Preview before printing" ticked: the job's pages in a modal
    // preview, Print or Cancel. Unticked: approved at once.
    bool ApprovePrint(const PrinterJob& job, std::string_view title) override;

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
    // The panel reset, then the named function panel on top.
    void ShowFunctionPanel(const QString& name);

signals:
    // The window has closed; the quit confirmation comes next.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Whether a covering memo opens its item again when it is already chosen.
    enum class CoverOpen { Always, OnChange };
    struct CoveredItem {
        CoverMemo* memo;
        const items::Item* item;
    };

    void BuildTabs();
    void BuildCoverMemos();
    void BuildReturnPanel();
    void BuildCentre();
    void BuildAdjustedItems();
    QWidget* Control(std::string_view name) const;
    RadioGroup* Group(std::string_view name) const;
    void SelectFirstTab();
    // The radio-group click: panel reset, the chosen item's panel opens, the
    // other groups lose their selection.
    // False: the panel's opening failed and has been reported.
    bool OpenChosenItem(RadioGroup& group);
    void ChooseCoveredItem(std::string_view memoName, CoverOpen open);
    void ClearOtherGroups(RadioGroup* keep);
    void ClearAdjustedItems();

    AdjustContext& context_;
    DialogService& dialogs_;
    bool virtualPrinter_ = false;
    bool skipTermination_ = false;
    bool hourglass_ = false;

    QFrame* tabPanel_ = nullptr;
    QTabWidget* adjustmentTab_ = nullptr;
    std::vector<RadioGroup*> groups_;  // in tab order
    std::vector<CoveredItem> memos_;
    std::map<std::string_view, FunctionPanel*> panels_;
    QFrame* returnPanel_ = nullptr;
    QLabel* modelNameLabel_ = nullptr;
    QFrame* canvasPanel_ = nullptr;
    QPlainTextEdit* statusMemo_ = nullptr;
    QFrame* adjustedItemsPanel_ = nullptr;
    QTimer* disableTimer_ = nullptr;
    QCheckBox* previewBeforePrinting_ = nullptr;
    JobPreviewer* previewer_ = nullptr;
};

}  // namespace dazeze::app
