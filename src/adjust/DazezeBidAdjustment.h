#pragma once
// Bi-D adjustment: the offsets that line up the dots printed in the two
// carriage directions, one per dot mode (VSD1, VSD2, VSD3, ECO) and ink
// (black, colour), in two sets: "Typ" for normal paper and "PG-" for photo
// paper, which has no ECO values. The technician prints the pattern of the
// ticked items, reads the best mark, types its number and writes it; the
// stored values can be read back.
//
// The values do not go through the EEPROM write: the printer takes them in
// the factory Bi-D command and stores them itself.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "link/AdjustedFields.h"
#include "link/DazezeFactory.h"
#include "link/HandlerSteps.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace bid {

// ---- The print page's controls ---------------------------------------------------
inline constexpr std::string_view kBidVSD1BkPrnRequestCheckBox = "BidVSD1BkPrnRequestCheckBox";
inline constexpr std::string_view kBidVSD1CLPrnRequestCheckBox = "BidVSD1CLPrnRequestCheckBox";
inline constexpr std::string_view kBidVSD2BkPrnRequestCheckBox = "BidVSD2BkPrnRequestCheckBox";
inline constexpr std::string_view kBidVSD2CLPrnRequestCheckBox = "BidVSD2CLPrnRequestCheckBox";
inline constexpr std::string_view kBidVSD3BkPrnRequestCheckBox = "BidVSD3BkPrnRequestCheckBox";
inline constexpr std::string_view kBidVSD3CLPrnRequestCheckBox = "BidVSD3CLPrnRequestCheckBox";
inline constexpr std::string_view kBidECOBkPrnRequestCheckBox = "BidECOBkPrnRequestCheckBox";
inline constexpr std::string_view kBidECOCLPrnRequestCheckBox = "BidECOCLPrnRequestCheckBox";
inline constexpr std::string_view kPGSelectRadioGrp = "PGSelectRadioGrp";
inline constexpr std::string_view kBidPrintOKBtn = "BidPrintOKBtn";
inline constexpr std::string_view kBidPrintShowInputBtn = "BidPrintShowInputBtn";
inline constexpr std::string_view kBidPrintPaperFeedBtn = "BidPrintPaperFeedBtn";

// ---- The input page's controls ---------------------------------------------------
inline constexpr std::string_view kBidVSD1BkInputCheckBox = "BidVSD1BkInputCheckBox";
inline constexpr std::string_view kBidVSD1CLInputCheckBox = "BidVSD1CLInputCheckBox";
inline constexpr std::string_view kBidVSD2BkInputCheckBox = "BidVSD2BkInputCheckBox";
inline constexpr std::string_view kBidVSD2CLInputCheckBox = "BidVSD2CLInputCheckBox";
inline constexpr std::string_view kBidVSD3BkInputCheckBox = "BidVSD3BkInputCheckBox";
inline constexpr std::string_view kBidVSD3CLInputCheckBox = "BidVSD3CLInputCheckBox";
inline constexpr std::string_view kBidECOBkInputCheckBox = "BidECOBkInputCheckBox";
inline constexpr std::string_view kBidECOCLInputCheckBox = "BidECOCLInputCheckBox";
inline constexpr std::string_view kBidVSD1BkInputEdit = "BidVSD1BkInputEdit";
inline constexpr std::string_view kBidVSD1CLInputEdit = "BidVSD1CLInputEdit";
inline constexpr std::string_view kBidVSD2BkInputEdit = "BidVSD2BkInputEdit";
inline constexpr std::string_view kBidVSD2CLInputEdit = "BidVSD2CLInputEdit";
inline constexpr std::string_view kBidVSD3BkInputEdit = "BidVSD3BkInputEdit";
inline constexpr std::string_view kBidVSD3CLInputEdit = "BidVSD3CLInputEdit";
inline constexpr std::string_view kBidECOBkInputEdit = "BidECOBkInputEdit";
inline constexpr std::string_view kBidECOCLInputEdit = "BidECOCLInputEdit";
inline constexpr std::string_view kBidVSD1BkInputUpDown = "BidVSD1BkInputUpDown";
inline constexpr std::string_view kBidVSD1CLInputUpDown = "BidVSD1CLInputUpDown";
inline constexpr std::string_view kBidVSD2BkInputUpDown = "BidVSD2BkInputUpDown";
inline constexpr std::string_view kBidVSD2CLInputUpDown = "BidVSD2CLInputUpDown";
inline constexpr std::string_view kBidVSD3BkInputUpDown = "BidVSD3BkInputUpDown";
inline constexpr std::string_view kBidVSD3CLInputUpDown = "BidVSD3CLInputUpDown";
inline constexpr std::string_view kBidECOBkInputUpDown = "BidECOBkInputUpDown";
inline constexpr std::string_view kBidECOCLInputUpDown = "BidECOCLInputUpDown";
inline constexpr std::string_view kPGSelectInputRadioGrp = "PGSelectInputRadioGrp";
inline constexpr std::string_view kBidInputOKBtn = "BidInputOKBtn";
inline constexpr std::string_view kBidInputCheckBtn = "BidInputCheckBtn";
inline constexpr std::string_view kBidInputShowPrintBtn = "BidInputShowPrintBtn";

// ---- Texts -----------------------------------------------------------------------
inline constexpr std::string_view kPleaseSelectItem = "Please select item.";
inline constexpr std::string_view kPrintCompleted = "The Bi-D pattern print has been completed.";
inline constexpr std::string_view kWrittenProperly = "The Bi-D adjustment value has been written properly.";
inline constexpr std::string_view kReadProperly = "The Bi-D adjustment value has been read properly.";

// The range the printer takes; what the pattern's marks can show.
inline constexpr int kMinimumValue = -35;
inline constexpr int kMaximumValue = 35;
// What a text that is no integer counts as: outside the range, so refused.
inline constexpr int kNotAnInteger = 100;
// The edit boxes take this many characters ("-35").
inline constexpr int kEditLength = 3;

// Which set of values: the radio groups' items in this order.
enum class BidSet { Typ = 0, PgMinus = 1 };

inline constexpr std::size_t kItemCount = 8;

// One item of the panels, in the order everything here works through them.
struct BidItem {
    std::string_view caption;      // "VSD1 Black", on both pages' boxes
    std::string_view commandName;  // "vsd1-black", the command line's name
    BidKind kind;                  // the dot mode as the factory command takes it
    int ink;                       // 1 black, 0 colour
    std::uint8_t typAddress;       // where the printer keeps the Typ value
    std::optional<std::uint8_t> pgAddress;  // and the PG- value; ECO has none
    std::uint16_t detail;          // left with 0x7000 when the value is refused
    std::string_view failureText;
    std::string_view printRequestBox;
    std::string_view inputBox;
    std::string_view edit;
    std::string_view upDown;
    AdjustedField typField;
    std::optional<AdjustedField> pgField;
};

// The eight items in processing order: VSD1 black, VSD1 colour, VSD2 black,
// VSD2 colour, VSD3 black, VSD3 colour, ECO black, ECO colour.
std::span<const BidItem> Items();
// Whether the set keeps a value for the item (PG- has no ECO values).
bool InSet(const BidItem& item, BidSet set);
// The item's "Adjusted items" field for the set; nothing for ECO in PG-.
std::optional<AdjustedField> FieldOf(const BidItem& item, BidSet set);

// The edit text as a number: an optional sign and decimal digits, nothing
// else; kNotAnInteger for any other text (empty, letters, spaces, a number
// too large to hold).
int ValueOfText(std::string_view text);

}  // namespace bid

// Checks the item's text (-35 to 35) and sends it to the printer with the
// factory Bi-D command of the set. A refused text returns 0x7000 with the
// item's refusal (detail, failure text, focus on its edit box) for the
// failure report, and sends nothing. ECO in the PG- set has nowhere to go
// and is an internal error: the handlers never ask for it.
ResultCode BidValueWrite(AdjustContext& context, const bid::BidItem& item, bid::BidSet set, std::string_view text);
// Reads the item's stored value of the set as signed decimal text; ECO in
// the PG- set is "0" without a read. `text` is set only on success.
ResultCode BidValueRead(AdjustContext& context, const bid::BidItem& item, bid::BidSet set, std::string& text);

// What the print page holds when Print is clicked.
struct BidPrintInput {
    bid::BidSet set = bid::BidSet::Typ;
    std::array<bool, bid::kItemCount> requested{};  // the request boxes in item order
};

// What the input page holds when Input is clicked.
struct BidValuesInput {
    bid::BidSet set = bid::BidSet::Typ;
    std::array<bool, bid::kItemCount> checked{};       // the input boxes in item order
    std::array<std::string, bid::kItemCount> texts{};  // the edit boxes in item order
};

struct BidReadResult {
    Outcome outcome = Outcome::Failed;
    // The read texts in item order; only the set's items, and only on success.
    std::array<std::optional<std::string>, bid::kItemCount> texts{};
};

// Print: sends the set's media table first (table 2 for Typ, 3 for PG-),
// then refuses with "Please select item." when no request box that counts
// for the set is ticked (the ECO boxes do not count for PG-), else prints
// the pattern of the ticked items.
Outcome BidPrintOKBtnClick(AdjustContext& context, const BidPrintInput& input);
// Input: writes the checked items of the set in item order and stops at the
// first refused value or failed command (the items before it stay written);
// once all are written and the printer is ready again, fills their "Adjusted
// items" fields with the texts written. Nothing ticked: "Please select item."
// and nothing is sent.
Outcome BidInputOKBtnClick(AdjustContext& context, const BidValuesInput& input);
// Read: the stored values of the set, in item order.
BidReadResult BidInputCheckBtnClick(AdjustContext& context, bid::BidSet set);
// Paper feed: the line feeds of the Bi-D page's paper-feed button.
Outcome BidPrintPaperFeedBtnClick(AdjustContext& context);

}  // namespace dazeze
