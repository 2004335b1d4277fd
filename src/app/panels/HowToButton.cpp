#include "app/panels/HowToButton.h"

#include <QPushButton>

namespace dazeze::app {

QPushButton* AddHowToButton(QWidget* panel, const QString& name, const QString& caption, const QRect& place) {
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(name);
    button->setGeometry(place);
    // The memos that lead to a sheet put the focus here: Enter then opens
    // the guide, as Space does, instead of going on to the panel's default
    // button.
    button->setAutoDefault(true);
    return button;
}

}  // namespace dazeze::app
