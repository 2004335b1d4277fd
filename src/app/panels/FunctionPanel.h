#pragma once
// A function panel of the main window's centre: a raised frame named after
// the function, with its bold title, that builds its own controls. When the
// technician chooses its item, the window resets every panel and then opens
// this one; a panel whose opening reads the printer can refuse to go on.

#include <QFrame>
#include <QRect>
#include <QString>
#include <string_view>

#include "link/AdjustItems.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dazeze {
class AdjustContext;
}

namespace dazeze::app {

class FunctionPanel : public QFrame {
    Q_OBJECT
public:
    // Hidden at `place` on `window`; the title label is named <base>TitleLbl
    // (the panel name without its "Pnl").
    FunctionPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Runs after the panel reset when the panel's item is chosen. The default
    // shows the panel. False: the opening failed, the failure has been
    // reported, and the item's handler ends here.
    virtual bool Open();

    // Shows the panel above the canvas and the other panels.
    void ShowOnTop();

    static QString TitleLabelName(const QString& panelName);
    // Makes the edit turn typed letters into capitals (EditBoxCapitals), so
    // that the handler gets the text the technician sees.
    static void SetCapitals(QLineEdit* edit);
    // A control name of the core as the object name Qt wants.
    static QString Name(std::string_view name);

    // The button that Enter clicks while the panel is shown, if it has one.
    QPushButton* DefaultButton() const { return defaultButton_; }

signals:
    // Asks the window to hide every function panel and show `panel` instead
    // (a function's second page: "Go to print page" and the like).
    void PanelRequested(const QString& panel);

protected:
    AdjustContext& Context() { return context_; }

    // Controls placed on this panel (or on `parent`, a group on it).
    QLabel* AddText(const QString& text, const QRect& place, QWidget* parent = nullptr, const QString& name = {});
    QPushButton* AddButton(const QString& name, const QString& text, const QRect& place, QWidget* parent = nullptr);
    QLineEdit* AddEdit(const QString& name, const QString& text, const QRect& place, QWidget* parent = nullptr);
    QCheckBox* AddCheckBox(const QString& name, const QString& text, const QRect& place, QWidget* parent = nullptr);
    QGroupBox* AddGroup(const QString& title, const QRect& place);
    // Hides every function panel and shows `panel` (one of names::k...Pnl).
    void ShowPanel(std::string_view panel) { emit PanelRequested(Name(panel)); }
    // Makes `button` the panel's default button: drawn as such, and clicked
    // by Enter anywhere in the window while the panel is shown.
    void SetDefaultButton(QPushButton* button);

private:
    AdjustContext& context_;
    QPushButton* defaultButton_ = nullptr;
};

}  // namespace dazeze::app
