/*
 * Runs the Bi-D panel's handlers over a fixed table of eight items, each tying a dot mode and ink
 * to its EEPROM addresses, failure detail, control names and "Adjusted items" fields. Every
 * handler walks the table in item order and filters it with InSet, so the PG- set never reaches
 * the two ECO items. Writing parses each edit text with ValueOfText, checks the range and sends
 * the value in the factory Bi-D command; reading takes signed EEPROM values. Printing sends the
 * set's media table before looking at the ticks, then passes the request flags to the pattern job
 * through RunPrintHandler.
 */
#include "adjust/DazezeBidAdjustment.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "link/AdjustContext.h"
#include "link/CommandBuffer.h"
#include "link/DataConversion.h"
#include "link/DazezeStatusControl.h"
#include "link/Dazezeremotecomm.h"
#include "link/EepromMap.h"
#include "print/DazezeAdjustPattern.h"
#include "print/Dazezebid.h"

namespace dazeze {
namespace bid {
namespace {

using F = AdjustedField;

// The detail numbers are the failure report's own: black 1, 2, 3, 5 and
// colour 6, 7, 8, 10 by dot mode.
constexpr BidItem kItems[] = {
    {"VSD1 Black", "vsd1-black", BidKind::Vsd1, 1, eeprom::kBidVsd1.typBlack, eeprom::kBidVsd1.pgBlack, 1,
     "VSD1 Black value is wrong.", kBidVSD1BkPrnRequestCheckBox, kBidVSD1BkInputCheckBox, kBidVSD1BkInputEdit,
     kBidVSD1BkInputUpDown, F::BidVsd1BlackTyp, F::BidVsd1BlackPg},
    {"VSD1 Color", "vsd1-color", BidKind::Vsd1, 0, eeprom::kBidVsd1.typColour, eeprom::kBidVsd1.pgColour, 6,
     "VSD1 Color value is wrong.", kBidVSD1CLPrnRequestCheckBox, kBidVSD1CLInputCheckBox, kBidVSD1CLInputEdit,
     kBidVSD1CLInputUpDown, F::BidVsd1ColorTyp, F::BidVsd1ColorPg},
    {"VSD2 Black", "vsd2-black", BidKind::Vsd2, 1, eeprom::kBidVsd2.typBlack, eeprom::kBidVsd2.pgBlack, 2,
     "VSD2 Black value is wrong.", kBidVSD2BkPrnRequestCheckBox, kBidVSD2BkInputCheckBox, kBidVSD2BkInputEdit,
     kBidVSD2BkInputUpDown, F::BidVsd2BlackTyp, F::BidVsd2BlackPg},
    {"VSD2 Color", "vsd2-color", BidKind::Vsd2, 0, eeprom::kBidVsd2.typColour, eeprom::kBidVsd2.pgColour, 7,
     "VSD2 Color value is wrong.", kBidVSD2CLPrnRequestCheckBox, kBidVSD2CLInputCheckBox, kBidVSD2CLInputEdit,
     kBidVSD2CLInputUpDown, F::BidVsd2ColorTyp, F::BidVsd2ColorPg},
    {"VSD3 Black", "vsd3-black", BidKind::Vsd3, 1, eeprom::kBidVsd3.typBlack, eeprom::kBidVsd3.pgBlack, 3,
     "VSD3 Black value is wrong.", kBidVSD3BkPrnRequestCheckBox, kBidVSD3BkInputCheckBox, kBidVSD3BkInputEdit,
     kBidVSD3BkInputUpDown, F::BidVsd3BlackTyp, F::BidVsd3BlackPg},
    {"VSD3 Color", "vsd3-color", BidKind::Vsd3, 0, eeprom::kBidVsd3.typColour, eeprom::kBidVsd3.pgColour, 8,
     "VSD3 Color value is wrong.", kBidVSD3CLPrnRequestCheckBox, kBidVSD3CLInputCheckBox, kBidVSD3CLInputEdit,
     kBidVSD3CLInputUpDown, F::BidVsd3ColorTyp, F::BidVsd3ColorPg},
    {"ECO Black", "eco-black", BidKind::Eco, 1, eeprom::kBidEco.typBlack, std::nullopt, 5,
     "ECO Black value is wrong.", kBidECOBkPrnRequestCheckBox, kBidECOBkInputCheckBox, kBidECOBkInputEdit,
     kBidECOBkInputUpDown, F::BidEcoBlackTyp, std::nullopt},
    {"ECO Color", "eco-color", BidKind::Eco, 0, eeprom::kBidEco.typColour, std::nullopt, 10,
     "ECO Color value is wrong.", kBidECOCLPrnRequestCheckBox, kBidECOCLInputCheckBox, kBidECOCLInputEdit,
     kBidECOCLInputUpDown, F::BidEcoColorTyp, std::nullopt},
};
// Ties the table to kItemCount, so the fixed-size arrays in the input and result structs, indexed
// by item, stay in step with it.
static_assert(std::size(kItems) == kItemCount);

// Media tables of the pattern print, by set.
constexpr int kTypMediaTable = 2;
constexpr int kPgMinusMediaTable = 3;

// The pattern job's set flag: 1 for Typ, anything else for PG-.
constexpr std::uint8_t kTypSetFlag = 1;
constexpr std::uint8_t kPgMinusSetFlag = 0;

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const BidItem> Items() { return kItems; }

// Typ keeps every item; PG- keeps only items with a PG- address, which leaves out the two ECO
// items whose pgAddress is nullopt.
bool InSet(const BidItem& item, BidSet set) { return set == BidSet::Typ || item.pgAddress.has_value(); }

// For PG- this is pgField, nullopt for ECO, so a caller that dereferences it must first filter
// with InSet, as BidInputOKBtnClick does.
std::optional<AdjustedField> FieldOf(const BidItem& item, BidSet set) {
    return set == BidSet::Typ ? std::optional<AdjustedField>(item.typField) : item.pgField;
}

// Example: "-12" sets negative, leaves "12", parses 12 and returns -12; a lone "+" or "-" is empty
// after the prefix and returns kNotAnInteger.
int ValueOfText(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The digit check is needed because from_chars stops quietly at the first non-digit: "12a"
    // would otherwise parse as 12.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return kNotAnInteger;
    }
    int value = 0;
    // A number too large for an int is no integer we could take either.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return kNotAnInteger;
    // -value cannot overflow: the parsed digits are at most INT_MAX.
    return negative ? -value : value;
}

}  // namespace bid

using bid::BidItem;
using bid::BidSet;

ResultCode BidValueWrite(AdjustContext& context, const BidItem& item, BidSet set, std::string_view text) {
    // Items outside the set have nowhere to be written, so this is treated as an internal error.
    if (!bid::InSet(item, set)) InternalError(context, "BidValueWrite() error");
    const int value = bid::ValueOfText(text);
    // kNotAnInteger is 100, outside -35..35, so every unparsable text takes this path as well:
    // "36" and "abc" are refused, "-35" is accepted.
    if (value < bid::kMinimumValue || value > bid::kMaximumValue) {
        return RefuseAs(context, result::kBidInvalid,
                        {.detail = item.detail,
                         .text = std::string(item.failureText),
                         .nextLine = {},
                         .focus = std::string(item.edit)});
    }
    // The bool picks the set for the command: true for Typ, false for PG-.
    return FactoryBidSet(context, item.kind, set == BidSet::Typ, item.ink, value);
}

ResultCode BidValueRead(AdjustContext& context, const BidItem& item, BidSet set, std::string& text) {
    // A value the set does not keep reads as 0, with nothing asked of the
    // printer.
    int value = 0;
    if (bid::InSet(item, set)) {
        const ResultCode read =
            EepromSignedRead(context, set == BidSet::Typ ? item.typAddress : *item.pgAddress, value);
        if (read != result::kSuccess) return read;
    }
    // text is assigned only after a successful read, so a failed read leaves the caller's string
    // as it was.
    text = std::to_string(value);
    return result::kSuccess;
}

Outcome BidPrintOKBtnClick(AdjustContext& context, const BidPrintInput& input) {
    // The media table goes out whatever is ticked, before anything else.
    const int table = input.set == BidSet::Typ ? bid::kTypMediaTable : bid::kPgMinusMediaTable;
    // The flush goes out only if the table was sent; ContinueOrReport then decides on either
    // failure.
    ResultCode sent = RemoteTableSend(context, table);
    if (sent == result::kSuccess) sent = BufferFlush(context);
    if (!ContinueOrReport(context, sent)) return Outcome::Failed;

    BidRequests requests{};
    bool any = false;
    for (std::size_t i = 0; i < bid::kItemCount; ++i) {
        // An ECO box ticked in the PG- set is dropped here, so a PG- print with only ECO boxes
        // ticked is refused.
        if (!input.requested[i] || !bid::InSet(bid::Items()[i], input.set)) continue;
        requests[i] = 1;
        any = true;
    }
    if (!any) return Refuse(context, bid::kPleaseSelectItem);

    const std::uint8_t setFlag = input.set == BidSet::Typ ? bid::kTypSetFlag : bid::kPgMinusSetFlag;
    // setFlag and requests are captured by value, so the job keeps its own copy of the requests.
    return RunPrintHandler(
        context, [setFlag, requests](AdjustContext& c) { return BidPatternJob(c, setFlag, requests); },
        bid::kPrintCompleted);
}

Outcome BidInputOKBtnClick(AdjustContext& context, const BidValuesInput& input) {
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < bid::kItemCount; ++i) {
        if (input.checked[i] && bid::InSet(bid::Items()[i], input.set)) chosen.push_back(i);
    }
    // Refused before BeginWork, so nothing is sent for an empty selection.
    if (chosen.empty()) return Refuse(context, bid::kPleaseSelectItem);

    if (!BeginWork(context, "Writing now...", PrinterErrors::Stop)) return Outcome::Failed;
    // Each value is checked just before its own command: a refused one stops
    // here, and those before it stay written.
    for (std::size_t i : chosen) {
        if (!ContinueOrReport(context, BidValueWrite(context, bid::Items()[i], input.set, input.texts[i]))) {
            return Outcome::Failed;
        }
    }
    // The fields are filled only after the whole write succeeds.
    if (FinishPrinterWork(context, bid::kWrittenProperly) != Outcome::Succeeded) return Outcome::Failed;
    for (std::size_t i : chosen) {
        // The raw edit text is shown, not the parsed number: "+05" writes 5 but shows "+05". The
        // dereference holds because chosen contains only InSet items.
        context.screen.ShowAdjustedItem(*bid::FieldOf(bid::Items()[i], input.set), input.texts[i]);
    }
    return Outcome::Succeeded;
}

BidReadResult BidInputCheckBtnClick(AdjustContext& context, BidSet set) {
    // Any failure returns a default result, Failed with no texts, and drops the texts read before
    // it.
    if (!BeginWork(context, "Reading now...", PrinterErrors::Stop)) return {};
    BidReadResult read;
    for (std::size_t i = 0; i < bid::kItemCount; ++i) {
        const BidItem& item = bid::Items()[i];
        if (!bid::InSet(item, set)) continue;
        std::string text;
        if (!ContinueOrReport(context, BidValueRead(context, item, set, text))) return {};
        read.texts[i] = std::move(text);
    }
    // Only the EEPROM wait follows the reads, unlike the write, which ends with FinishPrinterWork.
    read.outcome = FinishEepromWork(context, bid::kReadProperly);
    return read;
}

Outcome BidPrintPaperFeedBtnClick(AdjustContext& context) {
    return PaperFeedButtonClick(context, bid::kBidPrintPaperFeedBtn);
}

}  // namespace dazeze
