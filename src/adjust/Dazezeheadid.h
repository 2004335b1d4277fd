#pragma once
// Head ID: the print head's 15-character ID that the technician copies from
// the head's label. It is checked character by character (three hexadecimal
// bytes, six body characters, the fixed "U", the grade letter and the
// modulo-37 check character) and only then written as eleven EEPROM bytes;
// the Read button shows the stored ID, and the head check pattern is printed
// from the panel's second page.

#include <cstdint>
#include <string>
#include <string_view>

#include "link/HandlerSteps.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace head_id {

// The panels' own controls (the panels and the edit box are in
// link/ControlNames.h: the frame resets the panels and the item focuses the
// edit).
inline constexpr std::string_view kHeadIDInputOKBtn = "HeadIDInputOKBtn";
inline constexpr std::string_view kHeadIDReadBtn = "HeadIDReadBtn";
inline constexpr std::string_view kHeadCheckPrintShowBtn = "HeadCheckPrintShowBtn";
inline constexpr std::string_view kHeadIDInputShowBtn = "HeadIDInputShowBtn";
inline constexpr std::string_view kHeadCheckPrintBtn = "HeadCheckPrintBtn";
inline constexpr std::string_view kHeadCheckPaperFeedBtn = "HeadCheckPaperFeedBtn";

// Details left with 0x5000 when an entered ID is refused; the first wrong
// position in the order of the checks names the detail.
inline constexpr std::uint16_t kDetailWrongLength = 16;
// The hexadecimal pairs 1-2, 3-4 and 5-6: 17, 19 and 21.
inline constexpr std::uint16_t kDetailFirstHexPair = 17;
// Positions 7 to 13: 23 to 29 (the position plus 16).
inline constexpr std::uint16_t kDetailFirstBody = 23;
inline constexpr std::uint16_t kDetailGrade = 30;
inline constexpr std::uint16_t kDetailCheck = 41;

}  // namespace head_id

// Checks the whole ID before anything is written (length, the three
// hexadecimal bytes through the link's conversion, the body characters, the
// "U", the grade and the check character), then writes the eleven bytes one
// at a time in the order 66, 67, 68, 73, 74, ..., 80. Returns 0x5000 with the
// refusal (its text, the focus on the edit box) left in the context, a
// failed conversion's result, or the first failed write, whose earlier bytes
// stay written. The text is taken as it stands: the edit box, and the command
// line after it, have already made its letters capitals.
ResultCode HeadIdWrite(AdjustContext& context, std::string_view headId);

struct HeadIdInput {
    std::string text;  // what the edit box holds
};

struct HeadIdReadResult {
    Outcome outcome = Outcome::Failed;
    std::string headId;  // the 15 characters, empty unless read
};

// The input page's Input button: writes the entered ID, also while the
// printer reports an error state, and shows it in the adjusted items. A
// failure puts the focus back on the edit box for the correction.
Outcome HeadIDInputOKBtnClick(AdjustContext& context, const HeadIdInput& input);
// The input page's Read button: shows the stored ID ("Head ID = ..."), also
// while the printer reports an error state.
HeadIdReadResult HeadIDReadBtnClick(AdjustContext& context);
// The print page's Print button: the head check pattern.
Outcome HeadCheckPrintBtnClick(AdjustContext& context);

}  // namespace dazeze
