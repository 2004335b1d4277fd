/*
 * Builds the CD-R print check window: one wrapped instruction across the top and two pictures side
 * by side beneath it.
 */
#include "guide/DazezeHowToCheckCDR.h"

namespace dazeze::guide {

THowToCheckCDRForm::THowToCheckCDRForm()
    : GuideWindow(QStringLiteral("HowToCheckCDRForm"), QStringLiteral("How to check the CD-R print"), QSize(520, 300)) {
    // The instruction is two sentences long, so its label is 36 pixels tall to leave room for a
    // wrapped second line.
    AddText(QStringLiteral("CircleCheckLbl"),
            QStringLiteral("Please confirm that the printed circle is within 1mm from the hole. (The circle is usually "
                           "printed at about 0.5mm from the hole.)"),
            {16, 16, 488, 36});
    // The whole dummy disc, and its hole enlarged with the printed circle.
    AddPicture(QStringLiteral("CDRDiscPicture"), QStringLiteral("cdr-disc.png"), {16, 62, 240, 222});
    AddPicture(QStringLiteral("CDRHolePicture"), QStringLiteral("cdr-hole.png"), {264, 62, 240, 222});
}

}  // namespace dazeze::guide
