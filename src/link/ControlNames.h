#pragma once
// The object names of the controls that the window frame itself refers to:
// every function panel, the controls an item focuses when it opens, the
// "How to" buttons the frame wires to their guidance windows, the fields of
// the "Adjusted items" column and the frame's own controls that a failure
// enables again. Each name is written here once; a misspelt constant does
// not compile, where a misspelt string would quietly find nothing.
//
// A control that only its own function touches (an edit box, a check box, a
// button) is named in that function's core unit instead, beside the texts
// that refer to it.

#include <string_view>

namespace dazeze::names {

// ---- Function panels -----------------------------------------------------------
inline constexpr std::string_view kCanvasPnl = "CanvasPnl";
inline constexpr std::string_view kDefaultSetPnl = "DefaultSetPnl";
inline constexpr std::string_view kUSBIDInputPnl = "USBIDInputPnl";
inline constexpr std::string_view kHeadIDInputPnl = "HeadIDInputPnl";
inline constexpr std::string_view kHeadCheckPrintPnl = "HeadCheckPrintPnl";
inline constexpr std::string_view kHeadAngAdjustPnl = "HeadAngAdjustPnl";
inline constexpr std::string_view kBidPrintPnl = "BidPrintPnl";
inline constexpr std::string_view kBidInputPnl = "BidInputPnl";
inline constexpr std::string_view kPWSensorAdjustPnl = "PWSensorAdjustPnl";
inline constexpr std::string_view kLandMarginAdjustPnl = "LandMarginAdjustPnl";
inline constexpr std::string_view kTopMarginMainPnl = "TopMarginMainPnl";
inline constexpr std::string_view kCRHeatProtectOffsetPnl = "CRHeatProtectOffsetPnl";
inline constexpr std::string_view kCleaningPnl = "CleaningPnl";
inline constexpr std::string_view kInkChargePnl = "InkChargePnl";
inline constexpr std::string_view kExchangePnl1 = "ExchangePnl1";
inline constexpr std::string_view kProCounterMaintePnl = "ProCounterMaintePnl";
inline constexpr std::string_view kEepromDataCopyPnl = "EepromDataCopyPnl";
inline constexpr std::string_view kG0SCheckPrintPnl = "G0SCheckPrintPnl";
inline constexpr std::string_view kA4CheckPrintPnl = "A4CheckPrintPnl";
inline constexpr std::string_view kA4PhotoCheckPrintPnl = "A4PhotoCheckPrintPnl";
inline constexpr std::string_view kCDRPrintPnl = "CDRPrintPnl";
inline constexpr std::string_view kNozzleCheckPatternPrintPnl = "NozzleCheckPatternPrintPnl";
inline constexpr std::string_view kEepromReadOutPnl = "EepromReadOutPnl";
inline constexpr std::string_view kAPGCheckPnl = "APGCheckPnl";
inline constexpr std::string_view kContrastPnl = "ContrastPnl";

// ---- Controls an item focuses once its panel is open ---------------------------
inline constexpr std::string_view kUSBIDInputEdit = "USBIDInputEdit";
inline constexpr std::string_view kHeadIDInputEdit = "HeadIDInputEdit";
inline constexpr std::string_view kCRHeatProtectOffsetOKBtn = "CRHeatProtectOffsetOKBtn";
inline constexpr std::string_view kContrastReadBtn = "ContrastReadBtn";

// ---- "How to adjust" / "How to check" buttons ----------------------------------
inline constexpr std::string_view kHeadAngularAdjustHowToBtn = "HeadAngularAdjustHowToBtn";
inline constexpr std::string_view kBidPrintHowToAdjustBtn = "BidPrintHowToAdjustBtn";
inline constexpr std::string_view kBidInputHowToAdjustBtn = "BidInputHowToAdjustBtn";
inline constexpr std::string_view kPWSensorHowToAdjustBtn = "PWSensorHowToAdjustBtn";
inline constexpr std::string_view kFirstDotHowToBtn = "Button3";
inline constexpr std::string_view kTopMarginHowToBtn = "Button1";
inline constexpr std::string_view kHowToCheckA4PatNormal = "HowToCheckA4PatNormal";
inline constexpr std::string_view kHowToCheckA4Pat = "HowToCheckA4Pat";
inline constexpr std::string_view kHowToPhotoPaperPrint = "HowToPhotoPaperPrint";
inline constexpr std::string_view kHowToCheckCDRBtn = "HowToCheckCDRBtn";

// ---- Frame controls a failure report enables again -----------------------------
inline constexpr std::string_view kAdjustmentTab = "AdjustmentTab";
inline constexpr std::string_view kMainteRdoGrp = "MainteRdoGrp";
inline constexpr std::string_view kAdjustQuitBtn = "AdjustQuitBtn";
inline constexpr std::string_view kGetStatusBtn = "GetStatusBtn";

}  // namespace dazeze::names
