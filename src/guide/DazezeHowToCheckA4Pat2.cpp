/*
 * Builds page 2 of the A4 check guide: one fixed picture beside the three standards. Only the
 * pitch line text changes, and page 1 sets it before showing this page. Until SetPitchLine
 * replaces them, the defaults match the photo quality ink jet sheet.
 */
#include "guide/DazezeHowToCheckA4Pat2.h"

#include <QLabel>
#include <QPushButton>

#include "guide/DazezeHowToCheckA4Pat.h"

namespace dazeze::guide {

THowToCheckA4Pad2Form::THowToCheckA4Pad2Form()
    : GuideWindow(QStringLiteral("HowToCheckA4Pad2Form"),
                  QStringLiteral("How to check the A4 photo qualitiy ink jet paper print (2/2)"), QSize(540, 330)) {
    // The top of the sheet: top line, first dot line, and the pitch line far down.
    AddPicture(QStringLiteral("A4PitchLinePicture"), QStringLiteral("a4-pitch-line.png"), {16, 16, 240, 298});
    AddText(QStringLiteral("TopMarginTitleLbl"), QStringLiteral("Top margin adjustment"), {276, 20, 248, 18}, true);
    AddText(QStringLiteral("TopMarginStandardLbl"), QStringLiteral("(Standard : 3±1.0mm)"), {276, 40, 248, 18});
    AddText(QStringLiteral("FirstDotTitleLbl"), QStringLiteral("First dot adjustment"), {276, 74, 248, 18}, true);
    AddText(QStringLiteral("FirstDotStandardLbl"), QStringLiteral("(Standard : 3±1.0mm)"), {276, 94, 248, 18});
    AddText(QStringLiteral("PitchLineTitleLbl"), QStringLiteral("Accumulated pitch line"), {276, 128, 248, 18}, true);
    pitchLine_ = AddText(QStringLiteral("PitchLineLbl"), QStringLiteral("The length from top line is 254±1.0mm."),
                         {276, 148, 248, 36});
    // Back sits at the bottom-right corner: 448+80 = 528 and 292+26 = 318, which is 12 pixels
    // inside the 540 by 330 window.
    auto* back = AddButton(QStringLiteral("A4SFCheckBackBtn"), QStringLiteral("Back"), {448, 292, 80, 26});
    connect(back, &QPushButton::clicked, this, &THowToCheckA4Pad2Form::A4SFCheckBackBtnClick);
}

void THowToCheckA4Pad2Form::SetPitchLine(const QString& text) { pitchLine_->setText(text); }

void THowToCheckA4Pad2Form::A4SFCheckBackBtnClick() {
    // If SetFirstPage was never called, Back only closes this page.
    if (firstPage_ != nullptr) firstPage_->Open();
    close();
}

}  // namespace dazeze::guide
