#pragma once
// "Do you continue?" after the main window closes.

#include <QDialog>

namespace dazeze::app {

class TFormQuit : public QDialog {
    Q_OBJECT
public:
    TFormQuit();

    void NextBtnClick();
    void QuitBtnClick();
    bool QuitChosen() const { return quit_; }
    // Called before the box is shown again.
    void ResetChoice() { quit_ = false; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool quit_ = false;
};

}  // namespace dazeze::app
