/*
 * Builds the small widgets the windows are made of. RadioGroup splits its height evenly among
 * radio buttons kept in a QButtonGroup, and remembers the last chosen index so that Clicked fires
 * only on a change. SetItemIndex updates that index too, so a later click on the item it set stays
 * silent. CoverMemo turns a left-button release inside itself into Clicked, and the Add helpers
 * create, name and place one child control.
 */
#include "app/FormWidgets.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace dazeze::app {
namespace {

// Pixels kept free above the first item for the group caption, below the last item, and to the
// left of each item.
constexpr int kGroupTopInset = 20;
constexpr int kGroupBottomInset = 6;
constexpr int kItemLeft = 10;

}  // namespace

RadioGroup::RadioGroup(QWidget* parent, const QString& name, const QString& caption,
                       const QStringList& items, const QRect& geometry)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    setObjectName(name);
    setGeometry(geometry);
    // Items share the height evenly, as a radio group lays them out.
    const int count = static_cast<int>(items.size());
    const int usable = geometry.height() - kGroupTopInset - kGroupBottomInset;
    // Example: a 100-pixel-high group with 3 items has 74 usable pixels, so each item gets 24 and
    // the remainder stays empty at the bottom. With no items the loop does not run, and the
    // division is skipped.
    const int pitch = count > 0 ? usable / count : usable;
    for (int i = 0; i < count; ++i) {
        auto* item = new QRadioButton(items[i], this);
        item->setObjectName(name + QStringLiteral("Item") + QString::number(i));
        item->setGeometry(kItemLeft, kGroupTopInset + i * pitch, geometry.width() - 2 * kItemLeft, pitch);
        // The id equals the item's index, so checkedId() in ItemIndex yields the index, or -1 when
        // nothing is checked.
        buttons_->addButton(item, i);
        items_.push_back(item);
        // Like a radio group, only a change of the chosen item is a click.
        connect(item, &QRadioButton::clicked, this, [this, i] {
            if (i == lastIndex_) return;
            lastIndex_ = i;
            emit Clicked();
        });
    }
}

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
    // Any index outside 0..Count()-1 resets the remembered index to -1, so the next click on any
    // item counts as a change.
    lastIndex_ = index >= 0 && index < Count() ? index : -1;
    if (index >= 0 && index < Count()) {
        items_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group never lets go of its last checked button by itself.
    buttons_->setExclusive(false);
    for (QRadioButton* item : items_) item->setChecked(false);
    buttons_->setExclusive(true);
}

void RadioGroup::HideItemCaption(int index) {
    if (index < 0 || index >= Count()) return;
    QRadioButton* item = items_[static_cast<std::size_t>(index)];
    // Transparent text in the active, inactive and disabled groups hides the caption in every
    // state, while the button keeps its text.
    QPalette hidden = item->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        hidden.setColor(group, QPalette::WindowText, Qt::transparent);
        hidden.setColor(group, QPalette::ButtonText, Qt::transparent);
    }
    item->setPalette(hidden);
}

void RadioGroup::SetItemEnabled(int index, bool enabled) {
    if (index >= 0 && index < Count()) items_[static_cast<std::size_t>(index)]->setEnabled(enabled);
}

CoverMemo::CoverMemo(QWidget* parent, const QString& name, const QRect& geometry) : QLabel(parent) {
    setObjectName(name);
    setGeometry(geometry);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
}

void CoverMemo::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release that is still inside the enabled label counts as a click; every
    // other release goes on to QLabel.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint())) {
        emit Clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

ValuePanel::ValuePanel(QWidget* parent, const QString& name, const QRect& geometry) : QLabel(parent) {
    setObjectName(name);
    setGeometry(geometry);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QFrame* AddPanel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

}  // namespace dazeze::app

namespace dazeze::app {

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    // Puts the window's centre on the centre of the screen's available area. A window with no
    // screen stays where it is.
    window.move(available.center() - QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace dazeze::app
