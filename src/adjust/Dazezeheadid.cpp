#include "adjust/Dazezeheadid.h"

#include <cstddef>
#include <vector>

#include "link/AdjustContext.h"
#include "link/AdjustedFields.h"
#include "link/ControlNames.h"
#include "link/DazezeStatusControl.h"
#include "link/EepromMap.h"
#include "link/HeadIdCode.h"
#include "print/DazezeCheckPattern.h"

namespace dazeze {
namespace {

using namespace head_id;

// Where the parts sit in the text (counted from 0; the technician counts
// from 1).
constexpr std::size_t kHexPairs = 3;          // positions 1-2, 3-4, 5-6
constexpr std::size_t kFirstBodyPosition = 6;  // position 7
constexpr std::size_t kBodyCharacters = 6;     // positions 7 to 12
constexpr std::size_t kFixedPosition = 12;     // position 13, the "U"
constexpr std::size_t kGradePosition = 13;     // position 14
constexpr std::size_t kCheckPosition = 14;     // position 15

struct RefusalText {
    std::uint16_t detail;
    std::string_view text;
};

// What the technician reads for each refused ID: the first wrong position.
constexpr RefusalText kRefusals[] = {
    {kDetailWrongLength, "The number of digit is wrong."},
    {17, "First and second digit are wrong."},
    {19, "Third and fourth digit are wrong."},
    {21, "Fifth and sixth digit are wrong."},
    {23, "Seventh digit is wrong."},
    {24, "Eighth digit is wrong."},
    {25, "Ninth digit is wrong."},
    {26, "Tenth digit is wrong."},
    {27, "11th digit is wrong."},
    {28, "12th digit is wrong."},
    {29, "13th digit is wrong."},
    {kDetailGrade, "14th digit is wrong."},
    {kDetailCheck, "Check ID is wrong."},
};

constexpr std::string_view kWritingNow = "Writing now...";
constexpr std::string_view kReadingNow = "Reading now...";
constexpr std::string_view kWritten = "The head ID has been written properly.";
constexpr std::string_view kReadCaption = "Head ID = ";
constexpr std::string_view kHeadCheckPrinted = "The head check pattern print has completed.";
// What the read fills in when it succeeds.
constexpr std::string_view kUnreadId = "000000000000000";

// The refusal goes back to the edit box, where the ID is corrected.
ResultCode Refused(AdjustContext& context, std::uint16_t detail) {
    std::string_view text;
    for (const RefusalText& row : kRefusals) {
        if (row.detail == detail) text = row.text;
    }
    return RefuseAs(context, result::kHeadIdInvalid,
                    {.detail = detail,
                     .text = std::string(text),
                     .nextLine = {},
                     .focus = std::string(names::kHeadIDInputEdit)});
}

// Fills `values` from `text` in weight order, or refuses at the first wrong
// position.
ResultCode Check(AdjustContext& context, std::string_view text, Values& values) {
    if (text.size() != static_cast<std::size_t>(kLength)) return Refused(context, kDetailWrongLength);

    for (std::size_t i = 0; i < kHexPairs; ++i) {
        const char pair[3] = {text[2 * i], text[2 * i + 1], '\0'};
        std::uint8_t byte = 0;
        const ResultCode converted = context.link.HexAsciiToBinary(pair, &byte);
        if (converted != result::kSuccess) return converted;
        if (byte > kHexByteMaximum) return Refused(context, static_cast<std::uint16_t>(kDetailFirstHexPair + 2 * i));
        values[i] = byte;
    }

    for (std::size_t k = 0; k < kBodyCharacters; ++k) {
        const int value = BodyValue(text[kFirstBodyPosition + k]);
        if (value < kBodyMinimum || value > kBodyMaximum) {
            return Refused(context, static_cast<std::uint16_t>(kDetailFirstBody + k));
        }
        values[kFirstBody + k] = static_cast<std::uint8_t>(value);
    }

    if (BodyValue(text[kFixedPosition]) != kFixedBody) {
        return Refused(context, static_cast<std::uint16_t>(kDetailFirstBody + kBodyCharacters));
    }
    values[kFixedIndex] = kFixedBody;

    const int grade = GradeValue(text[kGradePosition]);
    if (grade > kGradeMaximum) return Refused(context, kDetailGrade);
    values[kGradeIndex] = static_cast<std::uint8_t>(grade);

    // The check value is 1 to 37, so a character outside the check alphabet
    // (value 0) never matches it.
    if (CheckValue(text[kCheckPosition]) != CheckDigit(values)) return Refused(context, kDetailCheck);
    return result::kSuccess;
}

}  // namespace

ResultCode HeadIdWrite(AdjustContext& context, std::string_view headId) {
    Values values{};
    const ResultCode checked = Check(context, headId, values);
    if (checked != result::kSuccess) return checked;

    std::vector<EepromByte> bytes;
    for (const Cell& cell : Cells()) bytes.push_back({cell.address, values[cell.index]});
    return EepromWriteInOrder(context, bytes);
}

Outcome HeadIDInputOKBtnClick(AdjustContext& context, const HeadIdInput& input) {
    if (!BeginWork(context, kWritingNow, PrinterErrors::GoOn)) return Outcome::Failed;
    if (!ContinueOrReport(context, HeadIdWrite(context, input.text))) {
        // Refused or cut short, the ID is typed again (or sent again) from
        // the edit box.
        context.screen.FocusControl(names::kHeadIDInputEdit);
        return Outcome::Failed;
    }
    const Outcome done = FinishEepromWork(context, kWritten);
    context.screen.ShowAdjustedItem(AdjustedField::HeadId, input.text);
    return done;
}

HeadIdReadResult HeadIDReadBtnClick(AdjustContext& context) {
    if (!BeginWork(context, kReadingNow, PrinterErrors::GoOn)) return {};
    std::string headId(kUnreadId);
    if (!ContinueOrReport(context, HeadIdRead(context, headId))) return {};
    FinishEepromWork(context, kReadCaption);
    ShowStatus(context, MemoMode::kAppend, headId);
    return {Outcome::Succeeded, headId};
}

Outcome HeadCheckPrintBtnClick(AdjustContext& context) {
    return RunPrintHandler(context, HeadCheckJob, kHeadCheckPrinted);
}

}  // namespace dazeze
