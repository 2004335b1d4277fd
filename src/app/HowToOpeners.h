#pragma once
// The handlers of the main window's How-to buttons: each shows its guidance
// window without blocking the main window. The table in HowToOpeners.cpp
// names, per panel, the button and its handler; the buttons are found by
// name, whichever panel class built them.

#include <QStringList>
#include <span>
#include <string_view>

class QWidget;

namespace dazeze::guide {
class THowToBidAdjustForm;
class THowToCheckA4Pad2Form;
class THowToCheckA4PatForm;
class THowToCheckA4PatNormalForm;
class THowToCheckCDRForm;
class THowToFirstDotAdjustForm;
class THowToHdAngAdjustForm;
class THowToPWAdjustForm;
class THowToTopMarginAdjustForm;
}  // namespace dazeze::guide

namespace dazeze::app {

struct GuideWindows {
    guide::THowToHdAngAdjustForm& hdAngAdjust;
    guide::THowToBidAdjustForm& bidAdjust;
    guide::THowToPWAdjustForm& pwAdjust;
    guide::THowToCheckA4PatForm& checkA4Pat;
    guide::THowToTopMarginAdjustForm& topMarginAdjust;
    guide::THowToFirstDotAdjustForm& firstDotAdjust;
    guide::THowToCheckA4PatNormalForm& checkA4PatNormal;
    guide::THowToCheckA4Pad2Form& checkA4Pad2;
    guide::THowToCheckCDRForm& checkCDR;
};

class HowToOpeners {
public:
    explicit HowToOpeners(const GuideWindows& guides) : guides_(guides) {}

    void HeadAngularAdjustHowToBtnClick();
    // Both Bi-D panels' buttons.
    void BidPrintHowToAdjustBtnClick();
    void PWSensorHowToAdjustBtnClick();
    // First dot.
    void Button3Click();
    void HowToTopMarginAdjustBtnClick();
    void HowToCheckA4PatNormalClick();
    void HowToCheckA4PatClick();
    void HowToPhotoPaperPrintClick();
    void HowToCheckCDRBtnClick();

    struct Row {
        std::string_view panel;
        std::string_view button;
        void (HowToOpeners::*handler)();
    };
    static std::span<const Row> Table();

    // Connects the table's buttons found on `window`; returns "panel/button"
    // of every row whose button is missing.
    QStringList ConnectButtons(QWidget& window);

private:
    GuideWindows guides_;
};

}  // namespace dazeze::app
