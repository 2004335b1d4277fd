#include "app/panels/HowToButton.h"

#include <QPushButton>

namespace dazeze::app {

QPushButton* AddHowToButton(QWidget* panel, const QString& name, const QString& caption, const QRect& place) {
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

}  // namespace dazeze::app
