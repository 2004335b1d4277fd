#pragma once
// The "How to adjust" / "How to check" button of a function panel. A panel
// only places it under its name; the program connects every such button by
// that name to the handler that opens its guidance window (app/HowToOpeners),
// whichever panel class built it.

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace dazeze::app {

inline constexpr const char* kHowToAdjust = "How to adjust";
inline constexpr const char* kHowToCheck = "How to check";

QPushButton* AddHowToButton(QWidget* panel, const QString& name, const QString& caption, const QRect& place);

}  // namespace dazeze::app
