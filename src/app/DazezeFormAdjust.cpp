/*
 * Builds the main adjustment window and serves as the operator screen the context writes to. It
 * has four areas: the tab sheets, whose radio groups and cover memos choose an item; the Quit and
 * Get Status panel; the centre, where the function panels and status memo sit; and the Adjusted
 * items column. Choosing an item resets every panel, opens that item's function panel and clears
 * the other groups' choices. Showing the window selects the first tab, names the model and runs
 * Get Status. Closing it disconnects the printer unless asked to skip that, blanks the column and
 * emits Closed.
 */
#include "app/DazezeFormAdjust.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>

#include "app/DialogService.h"
#include "app/FormWidgets.h"
#include "app/PrintPreviewWindow.h"
#include "app/panels/FunctionPanel.h"
#include "app/panels/PanelFactory.h"
#include "link/AdjustItems.h"
#include "link/AdjustContext.h"
#include "link/ControlNames.h"
#include "link/DazezePortSelect.h"
#include "link/DazezeStatusControl.h"

namespace dazeze::app {
namespace {

constexpr QSize kClientSize(847, 464);
// The places below are in client pixels of this fixed size; the canvas and status memo share x and
// width, with the memo directly below.
constexpr QRect kTabPanelPlace(5, 5, 240, 356);
constexpr QRect kReturnPanelPlace(6, 365, 240, 96);
constexpr QRect kCanvasPlace(253, 5, 413, 356);
constexpr QRect kStatusMemoPlace(253, 365, 413, 96);
constexpr QRect kAdjustedItemsPlace(672, 5, 169, 456);
// Under the PW sensor rows of "Adjusted items": the column is never covered
// by a function panel, so the choice stays in sight whatever is open.
constexpr QRect kPreviewBeforePrintingPlace(6, 430, 157, 20);

struct ModelLabel {
    std::uint8_t modelCode;
    const char* text;
};

// Looked up by model code when the window shows; a code missing here leaves the label's text as it
// was.
constexpr ModelLabel kModelLabels[] = {
    {1, "DEDEDU ZUDUZ M700"},
    {2, "DEDEDU ZUDUZ M710"},
    {3, "DEDEDU ZUDUZ M720"},
};

// "Adjusted items": caption rows and the value panels the functions fill.
struct ItemCaption {
    const char* text;
    QRect place;
};

// Captions get no object name, so Control() never finds them; only the value panels below can be
// reached by name.
constexpr ItemCaption kItemCaptions[] = {
    {"Head ID", {6, 24, 157, 16}},
    {"USB ID", {6, 64, 157, 16}},
    {"Waste ink pad counter", {6, 104, 157, 16}},
    {"Bi-D       Typ           PG-", {6, 146, 157, 16}},
    {"Black", {40, 162, 30, 14}},
    {"Color", {71, 162, 30, 14}},
    {"Black", {102, 162, 30, 14}},
    {"Color", {133, 162, 30, 14}},
    {"VSD1", {6, 178, 34, 18}},
    {"VSD2", {6, 198, 34, 18}},
    {"VSD3", {6, 218, 34, 18}},
    {"ECO", {6, 238, 34, 18}},
    {"Head angular", {6, 264, 90, 18}},
    {"First dot", {6, 286, 90, 18}},
    {"Top margin", {6, 308, 90, 18}},
    {"PW sensor", {6, 334, 157, 16}},
    {"Top", {6, 352, 40, 18}},
    {"Left", {86, 352, 36, 18}},
    {"Bottom", {6, 374, 40, 18}},
    {"Right", {86, 374, 36, 18}},
};

// Where each field of the column sits. The head ID's sunken panel holds a
// label of its own, which is the field's control.
struct ValueRow {
    AdjustedField field;
    QRect place;
};

constexpr const char* kHeadIdPanel = "ShowHeadIDPnl";

// Each value panel takes its field's control name, and ShowAdjustedItem finds it by that name. The
// head ID is the exception: its control is a label inside the panel named kHeadIdPanel.
constexpr ValueRow kValuePanels[] = {
    {AdjustedField::HeadId, {6, 40, 157, 20}},
    {AdjustedField::UsbId, {6, 80, 157, 20}},
    {AdjustedField::WasteInkCounter, {6, 120, 157, 20}},
    {AdjustedField::BidVsd1BlackTyp, {40, 178, 30, 18}},
    {AdjustedField::BidVsd1ColorTyp, {71, 178, 30, 18}},
    {AdjustedField::BidVsd1BlackPg, {102, 178, 30, 18}},
    {AdjustedField::BidVsd1ColorPg, {133, 178, 30, 18}},
    {AdjustedField::BidVsd2BlackTyp, {40, 198, 30, 18}},
    {AdjustedField::BidVsd2ColorTyp, {71, 198, 30, 18}},
    {AdjustedField::BidVsd2BlackPg, {102, 198, 30, 18}},
    {AdjustedField::BidVsd2ColorPg, {133, 198, 30, 18}},
    {AdjustedField::BidVsd3BlackTyp, {40, 218, 30, 18}},
    {AdjustedField::BidVsd3ColorTyp, {71, 218, 30, 18}},
    {AdjustedField::BidVsd3BlackPg, {102, 218, 30, 18}},
    {AdjustedField::BidVsd3ColorPg, {133, 218, 30, 18}},
    {AdjustedField::BidEcoBlackTyp, {40, 238, 30, 18}},
    {AdjustedField::BidEcoColorTyp, {71, 238, 30, 18}},
    {AdjustedField::HeadAngular, {100, 264, 63, 18}},
    {AdjustedField::FirstDot, {100, 286, 63, 18}},
    {AdjustedField::TopMargin, {100, 308, 63, 18}},
    {AdjustedField::PwSensorTop, {46, 352, 36, 18}},
    {AdjustedField::PwSensorLeft, {124, 352, 39, 18}},
    {AdjustedField::PwSensorBottom, {46, 374, 36, 18}},
    {AdjustedField::PwSensorRight, {124, 374, 39, 18}},
};

// The group whose selection the close handler leaves as it is.
constexpr std::string_view kAppendixGroup = "AppendixRdoGrp";

// Texts the context sends go through Q; names and captions from the item tables go through Latin1,
// read byte by byte.
QString Q(std::string_view text) { return ToDisplayText(text); }

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFormAdjust::TFormAdjust(AdjustContext& context, DialogService& dialogs, bool virtualPrinter)
    : context_(context), dialogs_(dialogs), virtualPrinter_(virtualPrinter) {
    setObjectName(QStringLiteral("FormAdjust"));
    setWindowTitle(QStringLiteral("Adjustment program"));
    setFixedSize(kClientSize);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);

    BuildTabs();
    BuildReturnPanel();
    BuildCentre();
    BuildAdjustedItems();

    disableTimer_ = new QTimer(this);
    disableTimer_->setObjectName(QStringLiteral("DisableTimer"));
    // StartReenableTimer starts it; 100 ms later DisableTimerTimer enables the window and stops
    // the timer, so it fires once per start.
    disableTimer_->setInterval(100);
    connect(disableTimer_, &QTimer::timeout, this, &TFormAdjust::DisableTimerTimer);
}

TFormAdjust::~TFormAdjust() {
    // The hourglass is an application-wide override cursor; SetCursor pushes at most one, so one
    // restore here takes it off.
    if (hourglass_) QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- building

void TFormAdjust::BuildTabs() {
    tabPanel_ = AddPanel(this, QStringLiteral("TabPanel"), kTabPanelPlace);
    adjustmentTab_ = new QTabWidget(tabPanel_);
    adjustmentTab_->setObjectName(Latin1(names::kAdjustmentTab));
    adjustmentTab_->setGeometry(0, 0, kTabPanelPlace.width(), kTabPanelPlace.height());
    // Four captions share 240 pixels: a compact tab font keeps them whole.
    adjustmentTab_->setUsesScrollButtons(false);
    adjustmentTab_->tabBar()->setElideMode(Qt::ElideNone);
    QFont tabFont = adjustmentTab_->tabBar()->font();
    tabFont.setPointSizeF(7.5);
    adjustmentTab_->tabBar()->setFont(tabFont);
    adjustmentTab_->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { font-size: 7pt; padding: 4px 3px; margin-right: 1px; border: 1px solid #9a9a9a;"
        " border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px;"
        " background: #dcdcdc; }"
        "QTabBar::tab:selected { background: palette(window); }"));

    // Each radio group sits at (4, 4) on its sheet and is 228 by 316: 12 pixels off the panel's
    // width and 40 off its height.
    const QRect groupPlace(4, 4, kTabPanelPlace.width() - 12, kTabPanelPlace.height() - 40);
    // One sheet and one radio group per tab of the item tables, with the items' captions in table
    // order.
    for (const items::Tab& tab : items::Tabs()) {
        auto* sheet = new QWidget();
        sheet->setObjectName(Latin1(tab.sheet));
        adjustmentTab_->addTab(sheet, Latin1(tab.caption));
        QStringList captions;
        for (const items::Item& item : items::ItemsOf(tab)) captions << Latin1(item.caption);
        auto* group = new RadioGroup(sheet, Latin1(tab.group), Latin1(tab.title), captions, groupPlace);
        groups_.push_back(group);
        // A click opens whatever item the group now has chosen.
        connect(group, &RadioGroup::Clicked, this, [this, group] { OpenChosenItem(*group); });
    }
    // Runs after every group exists, because each memo is placed by looking up its item's group by
    // name.
    BuildCoverMemos();
    connect(adjustmentTab_, &QTabWidget::currentChanged, this, &TFormAdjust::AdjustmentTabChange);
}

void TFormAdjust::BuildCoverMemos() {
    for (const items::Item& item : items::Items()) {
        // Only items that name a cover memo get one.
        if (item.memo.name.empty()) continue;
        RadioGroup* group = Group(item.tab->group);
        // Two lines of text, level with the radio circle, which stays free.
        const QRect place = group->Item(item.index)->geometry();
        // Example: an item 24 pixels high with a 13-pixel line spacing gives min(24, 2 * 13 + 4 =
        // 30) = 24, centred on the item with a 1-pixel drop.
        const int height = std::min(place.height(), 2 * group->fontMetrics().lineSpacing() + 4);
        const QRect memoPlace(place.left() + 20, place.center().y() - height / 2 + 1, place.width() - 20, height);
        auto* memo = new CoverMemo(group, Latin1(item.memo.name), memoPlace);
        // The item's own caption is hidden, so only the memo text shows beside the radio circle.
        group->HideItemCaption(item.index);
        memos_.push_back({memo, &item});
    }
    const std::pair<const char*, void (TFormAdjust::*)()> handlers[] = {
        {"Memo1", &TFormAdjust::Memo1Click},
        {"Memo2", &TFormAdjust::Memo2Click},
        {"Memo3", &TFormAdjust::Memo3Click},
        {"Memo4", &TFormAdjust::Memo4Click},
    };
    // A memo with any other name gets no click handler, and a handler whose memo was not built is
    // skipped.
    for (const auto& [name, handler] : handlers) {
        if (auto* memo = findChild<CoverMemo*>(QString::fromLatin1(name))) {
            connect(memo, &CoverMemo::Clicked, this, handler);
        }
    }
}

void TFormAdjust::BuildReturnPanel() {
    returnPanel_ = AddPanel(this, QStringLiteral("ReturnPnl"), kReturnPanelPlace);
    modelNameLabel_ = AddLabel(returnPanel_, QStringLiteral("ModelNameLbl"), QString(), {4, 10, 232, 22});
    modelNameLabel_->setAlignment(Qt::AlignCenter);
    QFont bold = modelNameLabel_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    modelNameLabel_->setFont(bold);
    // Work done here reaches no real printer: say so where the model is named.
    QLabel* virtualNote =
        AddLabel(returnPanel_, QStringLiteral("VirtualPrinterLbl"), QStringLiteral("virtual printer"), {4, 30, 232, 16});
    virtualNote->setAlignment(Qt::AlignCenter);
    virtualNote->setStyleSheet(QStringLiteral("color: #a05000;"));
    // Shown only when the ports are virtual.
    virtualNote->setVisible(virtualPrinter_);
    auto* quit = AddButton(returnPanel_, Latin1(names::kAdjustQuitBtn), QStringLiteral("Quit"), {16, 50, 96, 30});
    auto* status =
        AddButton(returnPanel_, Latin1(names::kGetStatusBtn), QStringLiteral("Get Status"), {128, 50, 96, 30});
    connect(quit, &QPushButton::clicked, this, &TFormAdjust::AdjustQuitBtnClick);
    connect(status, &QPushButton::clicked, this, &TFormAdjust::GetStatusBtnClick);
}

void TFormAdjust::BuildCentre() {
    canvasPanel_ = AddPanel(this, Latin1(names::kCanvasPnl), kCanvasPlace);
    panels_ = BuildFunctionPanels(this, context_, kCanvasPlace);
    for (const auto& [name, panel] : panels_) {
        // A panel can ask for another panel by name; ShowFunctionPanel resets and shows it.
        connect(panel, &FunctionPanel::PanelRequested, this, &TFormAdjust::ShowFunctionPanel);
    }

    statusMemo_ = new QPlainTextEdit(this);
    statusMemo_->setObjectName(QStringLiteral("StatusMemo"));
    statusMemo_->setGeometry(kStatusMemoPlace);
    // Read-only: only the operator-screen calls write to it.
    statusMemo_->setReadOnly(true);
    statusMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    statusMemo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void TFormAdjust::BuildAdjustedItems() {
    adjustedItemsPanel_ = AddPanel(this, QStringLiteral("AdjustedItemsPnl"), kAdjustedItemsPlace);
    QLabel* title = AddLabel(adjustedItemsPanel_, QStringLiteral("AdjustedItemsTitleLbl"),
                             QStringLiteral("Adjusted items"), {6, 4, 157, 18});
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    for (const ItemCaption& caption : kItemCaptions) {
        AddLabel(adjustedItemsPanel_, QString(), QString::fromLatin1(caption.text), caption.place);
    }
    for (const ValueRow& value : kValuePanels) {
        const QString control = Latin1(AdjustedFieldOf(value.field).control);
        // Every field except the head ID is its own value panel.
        if (value.field != AdjustedField::HeadId) {
            new ValuePanel(adjustedItemsPanel_, control, value.place);
            continue;
        }
        auto* headIdPanel = new ValuePanel(adjustedItemsPanel_, QString::fromLatin1(kHeadIdPanel), value.place);
        QLabel* headId = AddLabel(headIdPanel, control, QString(),
                                  {2, 2, headIdPanel->width() - 4, headIdPanel->height() - 4});
        headId->setAlignment(Qt::AlignCenter);
    }

    previewBeforePrinting_ = new QCheckBox(QStringLiteral("Preview before printing"), adjustedItemsPanel_);
    previewBeforePrinting_->setObjectName(QStringLiteral("PreviewBeforePrintingCheckBox"));
    previewBeforePrinting_->setGeometry(kPreviewBeforePrintingPlace);
    previewBeforePrinting_->setToolTip(
        QStringLiteral("Every print button shows the pages first; Print sends them, Cancel sends nothing."));
    // Usable only while a previewer is set; SetJobPreviewer updates this whenever the previewer
    // changes.
    previewBeforePrinting_->setEnabled(previewer_ != nullptr);
}

void TFormAdjust::SetJobPreviewer(JobPreviewer* previewer) {
    previewer_ = previewer;
    previewBeforePrinting_->setEnabled(previewer_ != nullptr);
}

// ---------------------------------------------------------------- operator screen

void TFormAdjust::MemoReplace(std::string_view text) { statusMemo_->setPlainText(Q(text)); }

void TFormAdjust::MemoAppend(std::string_view text) {
    // Inserts at the end with no line break and moves the memo's cursor there.
    QTextCursor cursor = statusMemo_->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(Q(text));
    statusMemo_->setTextCursor(cursor);
}

void TFormAdjust::MemoAddLine(std::string_view text) {
    // An empty memo takes the text as its whole content; otherwise it becomes a new line. Either
    // way the view scrolls to the bottom so the newest line shows.
    if (statusMemo_->document()->isEmpty()) {
        statusMemo_->setPlainText(Q(text));
    } else {
        statusMemo_->appendPlainText(Q(text));
    }
    statusMemo_->verticalScrollBar()->setValue(statusMemo_->verticalScrollBar()->maximum());
}

void TFormAdjust::MemoClear() { statusMemo_->clear(); }

void TFormAdjust::SetMemoColor(MemoColor color) {
    QPalette palette = statusMemo_->palette();
    // Indexed by the MemoColor value, so 0 is black, 1 blue and 2 red.
    const QColor colors[] = {Qt::black, Qt::blue, Qt::red};
    const QColor chosen = colors[static_cast<int>(color)];
    palette.setColor(QPalette::Active, QPalette::Text, chosen);
    palette.setColor(QPalette::Inactive, QPalette::Text, chosen);
    // The memo keeps its colour while the window is disabled for the work.
    palette.setColor(QPalette::Disabled, QPalette::Text, chosen);
    statusMemo_->setPalette(palette);
}

void TFormAdjust::SetCursor(CursorShape shape) {
    const bool wantHourglass = shape == CursorShape::Hourglass;
    // A repeat of the current shape does nothing, which keeps the pushes and restores of the
    // override cursor balanced.
    if (wantHourglass == hourglass_) return;
    hourglass_ = wantHourglass;
    if (hourglass_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void TFormAdjust::SetWindowEnabled(bool enabled) { setEnabled(enabled); }

// The window, disabled for the work, comes back 100 ms later through DisableTimerTimer.
void TFormAdjust::StartReenableTimer() { disableTimer_->start(); }

void TFormAdjust::Repaint() { repaint(); }

QWidget* TFormAdjust::Control(std::string_view name) const {
    // Searches all descendants by object name and returns the first match, or nullptr; every
    // caller below skips the step when nothing is found.
    return findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void TFormAdjust::FocusControl(std::string_view name) {
    if (QWidget* control = Control(name)) control->setFocus(Qt::OtherFocusReason);
}

void TFormAdjust::SetControlEnabled(std::string_view name, bool enabled) {
    if (QWidget* control = Control(name)) control->setEnabled(enabled);
}

void TFormAdjust::SetRadioItemEnabled(std::string_view group, int item, bool enabled) {
    // Does nothing unless the named control is a RadioGroup.
    if (auto* radioGroup = qobject_cast<RadioGroup*>(Control(group))) radioGroup->SetItemEnabled(item, enabled);
}

void TFormAdjust::ShowAdjustedItem(AdjustedField field, std::string_view text) {
    // Does nothing unless the field's control is a QLabel; an empty text blanks it.
    if (auto* shown = qobject_cast<QLabel*>(Control(AdjustedFieldOf(field).control))) shown->setText(Q(text));
}

MessageAnswer TFormAdjust::ShowMessage(const MessageRequest& request) {
    // A message owned by the main window is shown over it; any other message gets no parent
    // window.
    QWidget* owner = request.owner == MessageOwner::MainWindow ? this : nullptr;
    return dialogs_.ShowMessage(owner, request);
}

std::optional<std::string> TFormAdjust::AskSaveFileName(const SaveFileRequest& request) {
    return dialogs_.AskSaveFileName(this, request);
}

bool TFormAdjust::ApprovePrint(const PrinterJob& job, std::string_view title) {
    // With no previewer, or with the box unchecked, every print goes ahead without asking.
    if (previewer_ == nullptr || !previewBeforePrinting_->isChecked()) return true;
    // The job runs on the scratch printer; the connected one is only read
    // for the EEPROM copy until Print is pressed.
    PrintPreviewWindow window(PreviewOnConnectedPrinter(*previewer_, context_, job), Q(title), this,
                              PreviewMode::Approve);
    // Only Accepted, the Print button, lets the job go to the connected printer.
    return dialogs_.Exec(&window) == QDialog::Accepted;
}

// ---------------------------------------------------------------- panels

void TFormAdjust::PanelReset() {
    // Hides every panel in the reset order, then brings back the column and an empty black memo.
    for (std::string_view name : items::PanelResetOrder()) {
        if (QWidget* panel = Control(name)) panel->hide();
    }
    adjustedItemsPanel_->show();
    statusMemo_->clear();
    statusMemo_->show();
    SetMemoColor(MemoColor::Black);
    // Returns the memo to the return panel's row at the canvas's width; with the constants here
    // that is y 365, width 413 and height 96, the same as kStatusMemoPlace.
    statusMemo_->setGeometry(statusMemo_->x(), returnPanel_->y(), canvasPanel_->width(), returnPanel_->height());
    QTextOption option = statusMemo_->document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    statusMemo_->document()->setDefaultTextOption(option);
}

void TFormAdjust::ShowFunctionPanel(const QString& name) {
    const std::string key = name.toStdString();
    const auto found = panels_.find(key);
    // A name no panel has is ignored, and nothing is reset.
    if (found == panels_.end()) return;
    PanelReset();
    found->second->ShowOnTop();
}

RadioGroup* TFormAdjust::Group(std::string_view name) const {
    // Linear search by object name; nullptr when no group matches. The four click handlers
    // dereference the result, so their group names must be among the tabs' groups.
    const auto found = std::find_if(groups_.begin(), groups_.end(),
                                    [name](RadioGroup* group) { return group->objectName() == Latin1(name); });
    return found == groups_.end() ? nullptr : *found;
}

void TFormAdjust::ClearOtherGroups(RadioGroup* keep) {
    for (RadioGroup* group : groups_) {
        // -1 clears a group's choice; passing nullptr clears every group.
        if (group != keep) group->SetItemIndex(-1);
    }
}

bool TFormAdjust::OpenChosenItem(RadioGroup& group) {
    // Reset comes first, so an item that cannot open leaves a blank centre.
    PanelReset();
    const items::Item* item = items::FindItem(group.objectName().toStdString(), group.ItemIndex());
    if (item == nullptr) return false;
    // A panel whose opening failed has reported it; the other groups keep
    // their selection.
    if (!panels_.at(item->panel.name)->Open()) return false;
    if (!item->focus.empty()) FocusControl(item->focus);
    ClearOtherGroups(&group);
    return true;
}

void TFormAdjust::AdjustRdoGrpClick() { OpenChosenItem(*Group("AdjustRdoGrp")); }
void TFormAdjust::MainteRdoGrpClick() { OpenChosenItem(*Group("MainteRdoGrp")); }
void TFormAdjust::CheckPatternPrnRdoGrpClick() { OpenChosenItem(*Group("CheckPatternPrnRdoGrp")); }
void TFormAdjust::AppendixRdoGrpClick() { OpenChosenItem(*Group(kAppendixGroup)); }

void TFormAdjust::ChooseCoveredItem(std::string_view memoName, CoverOpen open) {
    const auto found = std::find_if(memos_.begin(), memos_.end(), [memoName](const CoveredItem& covered) {
        return covered.item->memo.name == memoName;
    });
    // A memo name with no covered item is ignored.
    if (found == memos_.end()) return;
    const items::Item& item = *found->item;
    RadioGroup& group = *Group(item.tab->group);
    if (open == CoverOpen::OnChange && group.ItemIndex() == item.index) {
        // Chosen already: nothing opens again, but the click still puts the
        // focus where the memo sends it.
        if (!item.memo.focus.empty()) FocusControl(item.memo.focus);
        return;
    }
    // Choosing the item by code; OpenChosenItem then opens it as a click on the group would.
    group.SetItemIndex(item.index);
    // The memo leads to one control of the panel (the check sheets' How-to
    // buttons, say); choosing the item in its group leaves the focus alone.
    if (OpenChosenItem(group) && !item.memo.focus.empty()) FocusControl(item.memo.focus);
}

void TFormAdjust::Memo1Click() { ChooseCoveredItem("Memo1", CoverOpen::Always); }
void TFormAdjust::Memo2Click() { ChooseCoveredItem("Memo2", CoverOpen::Always); }
void TFormAdjust::Memo3Click() { ChooseCoveredItem("Memo3", CoverOpen::Always); }

void TFormAdjust::Memo4Click() {
    // The appendix handler runs through the selection change, so choosing the
    // item it already shows does nothing more.
    ChooseCoveredItem("Memo4", CoverOpen::OnChange);
}

void TFormAdjust::SelectFirstTab() {
    // Choosing the tab from code is no tab change by the technician.
    const QSignalBlocker quiet(adjustmentTab_);
    adjustmentTab_->setCurrentIndex(0);
}

void TFormAdjust::AdjustmentTabChange() {
    // A real tab change leaves no item chosen in any group and shows the empty canvas.
    PanelReset();
    canvasPanel_->show();
    statusMemo_->clear();
    ClearOtherGroups(nullptr);
}

// ---------------------------------------------------------------- window

void TFormAdjust::DisableTimerTimer() {
    setEnabled(true);
    disableTimer_->stop();
}

// close() goes through closeEvent, which refuses while the window is disabled.
void TFormAdjust::AdjustQuitBtnClick() { close(); }

void TFormAdjust::GetStatusBtnClick() { dazeze::GetStatusBtnClick(context_); }

void TFormAdjust::keyPressEvent(QKeyEvent* event) {
    // Quit is the window's cancel button.
    auto* quit = findChild<QPushButton*>(Latin1(names::kAdjustQuitBtn));
    // Escape only works while Quit is enabled; the button is looked up by name each time and must
    // exist.
    if (event->key() == Qt::Key_Escape && quit->isEnabled()) {
        quit->click();
        return;
    }
    // Enter clicks the default button of the panel on show, wherever the
    // focus is (a radio item, the memo) as long as nothing took the key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The first visible panel, in panels_ order, whose default button exists and is enabled
        // gets the click.
        for (const auto& [name, panel] : panels_) {
            QPushButton* button = panel->DefaultButton();
            if (panel->isVisible() && button != nullptr && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    // Any other key, or an Enter no panel takes, goes to the base handler.
    QWidget::keyPressEvent(event);
}

void TFormAdjust::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, such as restoring from minimised. Only
    // a show from code centres the window and runs FormShow, so un-minimising does not fetch
    // status again.
    if (!event->spontaneous()) CentreOnScreen(*this);
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFormAdjust::FormShow() {
    // Also sets the memo texts and the model name before Get Status writes to the memo.
    SelectFirstTab();
    for (const CoveredItem& covered : memos_) covered.memo->setText(Latin1(covered.item->memo.text));
    const std::uint8_t modelCode = context_.selection.modelCode;
    for (const ModelLabel& label : kModelLabels) {
        if (label.modelCode == modelCode) modelNameLabel_->setText(QString::fromLatin1(label.text));
    }
    // A selection with no model still reaches Get Status after the error message.
    if (modelCode == kNoModel) {
        dialogs_.ShowMessage(this, {MessageOwner::MainWindow, "program miss!!", "Error", MessageIcon::Error,
                                    MessageButtons::Ok});
    }
    GetStatusBtnClick();
}

void TFormAdjust::closeEvent(QCloseEvent* event) {
    // While a function works the window is disabled and keeps painting during
    // its waits; the title bar must not end the link under it.
    if (!isEnabled()) {
        // Ignored, so the window stays open and the work keeps its link.
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

void TFormAdjust::ClearAdjustedItems() {
    // The next printer is another printer: nothing of ours may look like its.
    for (const AdjustedFieldRow& row : AdjustedFields()) ShowAdjustedItem(row.field, {});
}

void TFormAdjust::FormClose() {
    PanelReset();
    canvasPanel_->show();
    ClearAdjustedItems();
    // The hourglass covers the disconnect only.
    SetCursor(CursorShape::Hourglass);
    // A one-shot flag: it is consumed here, so the next close disconnects again.
    if (skipTermination_) {
        skipTermination_ = false;
    } else {
        DisconnectPrinter(context_.link);
    }
    SetCursor(CursorShape::Normal);
    // The adjustment, maintenance and check-pattern selections go; the
    // appendix one stays as it was.
    for (RadioGroup* group : groups_) {
        if (group->objectName() != Latin1(kAppendixGroup)) group->SetItemIndex(-1);
    }
    adjustmentTab_->setEnabled(true);
    SelectFirstTab();
    // Quit is enabled again so the window opens next time with it usable; the button must exist.
    findChild<QPushButton*>(Latin1(names::kAdjustQuitBtn))->setEnabled(true);
    // AdjustProgram answers this with the quit confirmation.
    emit Closed();
}

}  // namespace dazeze::app
