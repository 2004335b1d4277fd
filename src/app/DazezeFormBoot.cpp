/*
 * Builds the start-up window on a fixed 562 by 255 client area and fills the model list from
 * ModelTable. Each non-spontaneous show resets the choices and rebuilds the port list. Activating
 * a model refills the destination list from that model's entry. OK passes the model index, the
 * port text and the destination index to ConnectSelected; on success the window hides and emits
 * Connected, and on failure it shows an error box. Closing the window closes the port through the
 * link and emits Closing. A right click on a free area opens the version menu.
 */
#include "app/DazezeFormBoot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

#include "app/DialogService.h"
#include "app/FormWidgets.h"
#include "link/AdjustContext.h"
#include "link/DazezePortSelect.h"

namespace dazeze::app {
namespace {

// Every control rectangle below is placed inside this fixed client area.
constexpr QSize kClientSize(562, 255);

// The list is not editable, so its current index is the only choice it carries.
QComboBox* AddFixedList(QWidget* parent, const QString& name, const QRect& place) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setGeometry(place);
    combo->setEditable(false);
    return combo;
}

// A raised, centred label used as the caption to the left of each list.
QLabel* AddCaptionPanel(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
    QLabel* panel = AddLabel(parent, name, caption, place);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

// Restores the normal cursor however the click handler ends.
class HourglassScope {
public:
    // The constructor pushes the wait cursor onto Qt's override-cursor stack and the destructor
    // pops it. Copying is deleted so that one push cannot be popped twice.
    HourglassScope() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassScope() { QApplication::restoreOverrideCursor(); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;
};

}  // namespace

TFormBoot::TFormBoot(AdjustContext& context, PortList& ports, DialogService& dialogs)
    : context_(context), ports_(ports), dialogs_(dialogs) {
    setObjectName(QStringLiteral("FormBoot"));
    setWindowTitle(QStringLiteral("RIRIZ printer adjustment program"));
    setFixedSize(kClientSize);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);

    QLabel* title = AddLabel(this, QStringLiteral("Label1"), QStringLiteral("RIRIZ printer adjustment program"),
                             {16, 10, 530, 40});
    QFont titleFont = title->font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: blue;"));
    title->setAlignment(Qt::AlignCenter);
    QLabel* subtitle = AddLabel(this, QStringLiteral("Label2"), QStringLiteral("for Windows 98 / Me / 2000 /XP "),
                                {300, 50, 246, 20});
    subtitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    AddCaptionPanel(this, QStringLiteral("ModelNamePnl"), QStringLiteral("Model Name"), {40, 86, 150, 26});
    AddCaptionPanel(this, QStringLiteral("PortSelectionPnl"), QStringLiteral("Port Selection"), {40, 124, 150, 26});
    AddCaptionPanel(this, QStringLiteral("DestinationPnl"), QStringLiteral("Destination"), {40, 162, 150, 26});
    modelCombo_ = AddFixedList(this, QStringLiteral("ModelNameCombo"), {200, 86, 320, 26});
    interfaceCombo_ = AddFixedList(this, QStringLiteral("InterfaceCombo"), {200, 124, 320, 26});
    destinationCombo_ = AddFixedList(this, QStringLiteral("DestinationCombo"), {200, 162, 320, 26});
    // Rows follow ModelTable's order, so a combo index is also an index into the table when it
    // goes to ModelAt and ConnectSelected.
    for (const ModelEntry& model : ModelTable()) {
        modelCombo_->addItem(QString::fromLatin1(model.itemText.data(), static_cast<qsizetype>(model.itemText.size())));
    }
    // This entry stays only if BuildPortList gets no list from BuildPortEntries; otherwise
    // FormShow replaces it.
    interfaceCombo_->addItem(QString::fromLatin1(kAutoSelection.data(), static_cast<qsizetype>(kAutoSelection.size())));

    okButton_ = AddButton(this, QStringLiteral("PortSelectOKBtn"), QStringLiteral("OK"), {180, 208, 100, 30});
    endButton_ = AddButton(this, QStringLiteral("EndBtn"), QStringLiteral("Quit"), {300, 208, 100, 30});
    okButton_->setDefault(true);

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* version = popupMenu_->addAction(QStringLiteral("Version"));
    version->setObjectName(QStringLiteral("MenuVersion"));

    // Activated, not index-changed: only the technician's choice counts.
    connect(modelCombo_, &QComboBox::activated, this, &TFormBoot::ModelNameComboChange);
    connect(destinationCombo_, &QComboBox::activated, this, &TFormBoot::DestinationComboChange);
    connect(okButton_, &QPushButton::clicked, this, &TFormBoot::PortSelectOKBtnClick);
    connect(endButton_, &QPushButton::clicked, this, &TFormBoot::EndBtnClick);
    connect(version, &QAction::triggered, this, &TFormBoot::MenuVersionClick);
}

// Spontaneous show events come from the window system, for example a restore from minimised. They
// neither recentre the window nor reset the technician's choices.
void TFormBoot::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) CentreOnScreen(*this);
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// A model index of -1 leaves no model chosen, and the destinations stay empty until one is
// activated. Index 0 then selects the first port entry, or the automatic-selection entry if the
// list was kept.
void TFormBoot::FormShow() {
    modelCombo_->setCurrentIndex(-1);
    destinationCombo_->clear();
    destinationCombo_->setCurrentIndex(-1);
    okButton_->setEnabled(true);
    endButton_->setEnabled(true);
    BuildPortList();
    interfaceCombo_->setCurrentIndex(0);
}

void TFormBoot::BuildPortList() {
    auto entries = BuildPortEntries(ports_, context_.link);
    if (!entries) return;  // keep what the list had
    interfaceCombo_->clear();
    for (const std::string& entry : *entries) interfaceCombo_->addItem(QString::fromStdString(entry));
}

// If ModelAt gives no entry for the current index, the destination list stays empty.
void TFormBoot::ModelNameComboChange() {
    destinationCombo_->clear();
    if (const ModelEntry* model = ModelAt(modelCombo_->currentIndex())) {
        for (std::string_view destination : model->destinations) {
            destinationCombo_->addItem(
                QString::fromLatin1(destination.data(), static_cast<qsizetype>(destination.size())));
        }
    }
    // No destination is preselected, so ConnectSelected gets -1 until the technician activates
    // one.
    destinationCombo_->setCurrentIndex(-1);
}

void TFormBoot::DestinationComboChange() {}

void TFormBoot::ShowFailure(std::string_view text) {
    dialogs_.ShowMessage(this, {MessageOwner::BootWindow, std::string(text), "Error!", MessageIcon::Error,
                                MessageButtons::Ok});
}

void TFormBoot::PortSelectOKBtnClick() {
    HourglassScope hourglass;  // the normal cursor comes back after any message
    // With an empty port list the click does nothing and shows no message.
    if (interfaceCombo_->currentIndex() < 0) return;
    // The model and destination go as indices that may be -1, and the port goes as its shown text.
    // ConnectSelected decides whether that is a usable choice.
    const ConnectOutcome outcome = ConnectSelected(context_, ports_, modelCombo_->currentIndex(),
                                                   interfaceCombo_->currentText().toStdString(),
                                                   destinationCombo_->currentIndex());
    switch (outcome) {
    case ConnectOutcome::Connected:
        // Hiding rather than closing skips closeEvent, so the port stays open for the main window.
        hide();
        emit Connected();
        break;
    case ConnectOutcome::PortFailed: ShowFailure(kConnectFailedText); break;
    case ConnectOutcome::NegotiationFailed: ShowFailure(kNegotiationFailedText); break;
    // An incomplete choice is ignored without a message.
    case ConnectOutcome::NoSelection: break;
    }
}

void TFormBoot::EndBtnClick() { close(); }

// FormClose runs on every close, including the title-bar button, so the port is closed before
// Closing is emitted.
void TFormBoot::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    emit Closing();
}

void TFormBoot::FormClose() { context_.link.PortCloseByOsSw(); }

void TFormBoot::MenuVersionClick() { emit VersionRequested(); }

void TFormBoot::mouseReleaseEvent(QMouseEvent* event) {
    // Only the window's free area has the menu, not its labels and lists.
    if (event->button() == Qt::RightButton && childAt(event->position().toPoint()) == nullptr) {
        const QPoint at = event->position().toPoint();
        const QRect frame = frameGeometry();
        // The menu is placed from the frame's corner plus the click point and a small offset. A
        // click at (100, 50) in a frame at (200, 150) opens it at (303, 220).
        popupMenu_->popup(QPoint(frame.left() + at.x() + 3, frame.top() + at.y() + 20));
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TFormBoot::keyPressEvent(QKeyEvent* event) {
    // OK is the default button and Quit the cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is consumed even when OK is disabled, so it never reaches the focused list.
        if (okButton_->isEnabled()) okButton_->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (endButton_->isEnabled()) endButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace dazeze::app
