#pragma once
// Top margin adjustment: where the top of the printed area lies. The
// technician prints a bar at the top of the printable area, measures it and
// writes the correction (-128 to 127, 1/720 inch a unit), shown also in
// millimetres and as the margins left at top and bottom. Under the gauge
// group lies an older way of setting it, three coarse choices. The panel
// also prints the firmware version.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "adjust/MarginGauge.h"
#include "link/HandlerSteps.h"

namespace dazeze {

class AdjustContext;

namespace top_margin {

// The panel's own controls (its How-to button is in link/ControlNames.h).
inline constexpr std::string_view kTopMarginPrintBtn = "TopMarginPrintBtn";
inline constexpr std::string_view kFirmCheckBtn = "FirmCheckBtn";
inline constexpr std::string_view kTopMarginGauge = "TopMarginGauge";
inline constexpr std::string_view kBottomMarginGauge = "BottomMarginGauge";
inline constexpr std::string_view kTopMarginInputEdit = "TopMarginInputEdit";
inline constexpr std::string_view kTopMarginInputUpDown = "TopMarginInputUpDown";
inline constexpr std::string_view kTopMarginInputRealValuePnl = "TopMarginInputRealValuePnl";
inline constexpr std::string_view kTopMarginInputValueBtn = "TopMarginInputValueBtn";
inline constexpr std::string_view kTopMarginCheckValueBtn = "TopMarginCheckValueBtn";
// The three-choice group.
inline constexpr std::string_view kTopMarginInputComboBox = "TopMarginInputComboBox";
inline constexpr std::string_view kTopMarginInputBtn = "TopMarginInputBtn";
inline constexpr std::string_view kTopMarginReadBtn = "TopMarginReadBtn";

inline constexpr margin::StepButton kStepButtons[] = {
    {"GotoTopEdgeBitBtn", "To the edge of top", margin::Move::LowEdge},
    {"SteptoTopBitBtn", "To the top six points at a time", margin::Move::StepDown},
    {"TopMarginCenteringBitBtn", "Centering", margin::Move::Centre},
    {"SteptoBottomBitBtn", "To the bottom six points at a time", margin::Move::StepUp},
    {"GotoBottomEdgeBitBtn", "To the edge of bottom", margin::Move::HighEdge},
};

// One entry of the three-choice combo box: what it writes and how the memo
// and the adjusted items name it.
struct Choice {
    std::string_view item;
    int value;
    std::string_view display;
};
inline constexpr Choice kChoices[] = {
    {"-", -40, "\"-\""},
    {"0", 0, "\"0\""},
    {"+", 40, "\"+\""},
};
// Input with nothing chosen writes the middle value under this name.
inline constexpr std::string_view kNoChoiceDisplay = "0000";

// The choice a stored value reads back as: 21 and more "+", -20 to 20 "0",
// below -20 "-" (its index in kChoices).
int ChoiceIndexOf(int stored);

inline constexpr std::string_view kPrintCompleted = "The top margin adjustment pattern print has been completed.";
inline constexpr std::string_view kFirmwarePrintCompleted = "The Firmware check print has been completed.";

}  // namespace top_margin

// Stores the value through the factory EEPROM write (the gauge group) and
// has the printer keep it.
ResultCode TopMarginWrite(AdjustContext& context, int value);
// Sets the value with the top margin command (the three-choice group) and
// has the printer keep it.
ResultCode TopMarginSet(AdjustContext& context, int value);

struct TopMarginInput {
    std::string text;  // what the edit box holds
};

struct TopMarginWriteResult {
    Outcome outcome = Outcome::Failed;
    std::optional<int> written;  // set once every command went out
};

struct TopMarginReadResult {
    Outcome outcome = Outcome::Failed;
    std::optional<margin::Display> shown;  // the stored value, when read
};

struct TopMarginChoiceInput {
    std::string choice;  // the combo box's text: "-", "0", "+", or empty for none
};

struct TopMarginChoiceWriteResult {
    Outcome outcome = Outcome::Failed;
    std::optional<int> written;
    std::string display;  // `"-"`, `"0"`, `"+"` or 0000, once written
};

struct TopMarginChoiceReadResult {
    Outcome outcome = Outcome::Failed;
    std::optional<int> choice;  // index into kChoices, when read
    std::optional<int> stored;
};

// The Print button: the media table, the pattern and a form feed.
Outcome TopMarginPrintBtnClick(AdjustContext& context);
// The firmware version print of the "Firm version print" group.
Outcome FirmCheckBtnClick(AdjustContext& context);
// The gauge group's Input button: a value outside -128..127 is refused
// before anything else happens; otherwise it is written.
TopMarginWriteResult TopMarginInputValueBtnClick(AdjustContext& context, const TopMarginInput& input);
// The gauge group's Read button (the panel has emptied its edit box).
TopMarginReadResult TopMarginCheckValueBtnClick(AdjustContext& context);
// The spinner, once it has put its number into the edit box.
margin::Display TopMarginInputUpDownClick(std::string_view editText);
// The three-choice group's Input and Read buttons.
TopMarginChoiceWriteResult TopMarginInputBtnClick(AdjustContext& context, const TopMarginChoiceInput& input);
TopMarginChoiceReadResult TopMarginReadBtnClick(AdjustContext& context);

}  // namespace dazeze
