/*
 * Runs a modal question with two outcomes that the caller reads after exec. Continue accepts the
 * dialog. Quit sets the quit flag and rejects it. Closing the dialog any other way rejects it
 * without the flag, so QuitChosen separates Quit from a plain close. ResetChoice clears the flag
 * from an earlier showing.
 */
#include "app/DazezeFormQuit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/FormWidgets.h"

namespace dazeze::app {

TFormQuit::TFormQuit() {
    setObjectName(QStringLiteral("FormQuit"));
    setWindowTitle(QStringLiteral("Adjustment program"));
    setFixedSize(280, 120);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QLabel* question = AddLabel(this, QStringLiteral("QuitLbl"), QStringLiteral("Do you continue?"), {20, 20, 240, 24});
    question->setAlignment(Qt::AlignCenter);
    QPushButton* next = AddButton(this, QStringLiteral("NextBtn"), QStringLiteral("Continue"), {40, 70, 90, 28});
    QPushButton* quit = AddButton(this, QStringLiteral("QuitBtn"), QStringLiteral("Quit"), {150, 70, 90, 28});
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, &TFormQuit::NextBtnClick);
    connect(quit, &QPushButton::clicked, this, &TFormQuit::QuitBtnClick);
}

void TFormQuit::NextBtnClick() { accept(); }

void TFormQuit::keyPressEvent(QKeyEvent* event) {
    // Quit is the cancel button; closing the box any other way means Continue.
    if (event->key() == Qt::Key_Escape) {
        QuitBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormQuit::QuitBtnClick() {
    // The flag is set before reject so that it is already true when exec returns.
    quit_ = true;
    reject();
}

}  // namespace dazeze::app
