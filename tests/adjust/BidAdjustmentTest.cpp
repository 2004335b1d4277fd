// Bi-D adjustment on the virtual printer with the recording screen: the
// factory frame of every item in both sets and its value read back, the
// range and the refused texts, a write cut short by a bad value or by the
// link, the media table before the print, what the PG- set leaves out, and
// a printer in an error state.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestBench.h"
#include "adjust/DazezeBidAdjustment.h"

namespace dazeze {
namespace {

using test::TestBench;
using vprinter::Op;
using Bytes = std::vector<std::uint8_t>;
using bid::BidSet;

// Indexes into the per-item arrays of the inputs and results and into bid::Items(). The six VSD
// items come before the two ECO items, and the write and read order checked below follows these
// indexes rather than the order in which items are listed.
constexpr std::size_t kVsd1Black = 0, kVsd1Color = 1, kVsd2Black = 2, kVsd2Color = 3, kVsd3Black = 4,
                      kVsd3Color = 5, kEcoBlack = 6, kEcoColor = 7;

// The 14-byte Bi-D frame of an M700 (model command code 12).
Bytes BidFrame(std::uint8_t itemCode, std::uint8_t colourCode, std::uint8_t low, std::uint8_t sign) {
    // Byte 10 carries the item code, byte 11 the colour code (0x01 black, 0x02 colour in the table
    // below), and bytes 12 and 13 the value's low byte and its sign byte. For -1 that is 0xFF
    // 0xFF; for 35 it is 0x23 0x00.
    return {0x1B, 0x7C, 0x00, 0x09, 0x00, 0x0C, 0x52, 0x00, 0xFF, 0x00, itemCode, colourCode, low, sign};
}

// Each test gets a fresh fixture, so every test starts from a newly connected bench with empty
// logs, no injected faults and the factory printer on USB001.
class BidAdjustment : public ::testing::Test {
protected:
    BidAdjustment() { bench.Connect(); }

    // Returns a reference into the in-memory unit, so a store here is what the printer reads back
    // at once and a load shows what its frames wrote, without Save().
    std::uint8_t& Eeprom(int address) { return bench.printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)]; }

    // Every factory frame that went out, whole.
    std::vector<Bytes> FactoryFrames() const {
        // Compares whole packets, so the equality checks below also require each factory frame to
        // go out alone in its own packet.
        std::vector<Bytes> frames;
        for (const Bytes& packet : bench.printer.DataPackets()) {
            // A packet shorter than two bytes is skipped rather than indexed.
            if (packet.size() >= 2 && packet[0] == 0x1B && packet[1] == 0x7C) frames.push_back(packet);
        }
        return frames;
    }
    int CallsOf(Op op) const {
        int calls = 0;
        // The bool comparison adds 0 or 1 per logged call. Failed calls are logged too, so they
        // count.
        for (const auto& call : bench.printer.Calls()) calls += call.op == op;
        return calls;
    }
    std::vector<int> EepromReads() const {
        std::vector<int> reads;
        for (const auto& call : bench.printer.Calls()) {
            // For EEPROM calls the first logged byte is the address. Reads refused by an injected
            // fault still appear, which is why a failed third read lists three addresses.
            if (call.op == Op::ReadEeprom) reads.push_back(call.bytes.at(0));
        }
        return reads;
    }
    int CommandsNamed(const std::string& name) const {
        int count = 0;
        for (const auto& command : bench.printer.Commands()) count += command.name == name;
        return count;
    }
    // The media table's last byte: 2 for table 2, 1 for table 3.
    std::vector<int> MediaTables() const {
        std::vector<int> tables;
        for (const auto& command : bench.printer.Commands()) {
            // Remote command parameters exclude the length, so index 77 is the 78th data byte.
            // at() throws on a shorter record, so a short table fails the test instead of reading
            // past the end.
            if (command.name == "remote SN") tables.push_back(command.parameters.at(2 + 75));
        }
        return tables;
    }

    static BidValuesInput Values(BidSet set, std::vector<std::pair<std::size_t, std::string>> items) {
        // Unlisted items stay unchecked with their default text. Only the listed ones are ticked
        // and given a value.
        BidValuesInput input{.set = set};
        for (auto& [index, text] : items) {
            input.checked[index] = true;
            input.texts[index] = std::move(text);
        }
        return input;
    }
    static BidPrintInput Requests(BidSet set, std::vector<std::size_t> items) {
        BidPrintInput input{.set = set};
        // Same for printing: only the listed items are requested, and the set is fixed by the
        // designated initializer.
        for (std::size_t index : items) input.requested[index] = true;
        return input;
    }

    TestBench bench;
};

// ---- Every item of both sets: its frame, its cell, its field ------------------

struct ItemCase {
    const char* name;
    std::size_t item;
    BidSet set;
    std::uint8_t itemCode;
    std::uint8_t colourCode;
    int address;
    const char* field;  // the adjusted items' control
};
// gtest prints a parameter through this overload, so failures name the case instead of dumping its
// bytes.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class BidItemWrite : public BidAdjustment, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(BidItemWrite, SendsMinusOneInItsFrameAndReadsItBack) {
    const ItemCase& c = GetParam();

    // -1 is written because it is the one value where both the low byte and the sign byte are
    // 0xFF, so a swapped or missing sign shows in the frame.
    ASSERT_EQ(BidInputOKBtnClick(bench.context, Values(c.set, {{c.item, "-1"}})), Outcome::Succeeded);

    // Exactly one frame is expected: writing one item sends nothing else on the data channel that
    // starts with a factory frame.
    EXPECT_EQ(FactoryFrames(), std::vector<Bytes>{BidFrame(c.itemCode, c.colourCode, 0xFF, 0xFF)});
    EXPECT_EQ(Eeprom(c.address), 0xFF);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Writing now...");
    EXPECT_EQ(bench.screen.MemoText(), "The Bi-D adjustment value has been written properly.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    // The adjusted-items control gets a single entry of the form field=value, and only once the
    // write has completed.
    EXPECT_EQ(bench.screen.CallsNamed("ShowAdjustedItem"), std::vector<std::string>{std::string(c.field) + "=-1"});

    // Clears the write's calls and packets so the read below starts from an empty log while the
    // EEPROM keeps the written byte.
    bench.printer.ClearLog();
    const BidReadResult read = BidInputCheckBtnClick(bench.context, c.set);
    ASSERT_EQ(read.outcome, Outcome::Succeeded);
    // The read turns the stored 0xFF back into the signed text, closing the round trip through the
    // printer's cell.
    EXPECT_EQ(read.texts[c.item], "-1");
}

// The PG- rows carry no ECO items because that set leaves them out (see
// PgMinusLeavesTheCheckedEcoItemsOut). Its VSD cells sit at 212..217, while the Typ set uses
// 52..57 for VSD and 50, 51 for ECO.
INSTANTIATE_TEST_SUITE_P(
    Table, BidItemWrite,
    ::testing::Values(ItemCase{"TypVsd1Black", kVsd1Black, BidSet::Typ, 0x01, 0x01, 52, "ShowBid1BkPnl"},
                      ItemCase{"TypVsd1Color", kVsd1Color, BidSet::Typ, 0x01, 0x02, 53, "ShowBid1ClPnl"},
                      ItemCase{"TypVsd2Black", kVsd2Black, BidSet::Typ, 0x02, 0x01, 54, "ShowBid2BkPnl"},
                      ItemCase{"TypVsd2Color", kVsd2Color, BidSet::Typ, 0x02, 0x02, 55, "ShowBid2ClPnl"},
                      ItemCase{"TypVsd3Black", kVsd3Black, BidSet::Typ, 0x03, 0x01, 56, "ShowBid3BkPnl"},
                      ItemCase{"TypVsd3Color", kVsd3Color, BidSet::Typ, 0x03, 0x02, 57, "ShowBid3ClPnl"},
                      ItemCase{"TypEcoBlack", kEcoBlack, BidSet::Typ, 0x00, 0x01, 50, "ShowBidECOBkPnl"},
                      ItemCase{"TypEcoColor", kEcoColor, BidSet::Typ, 0x00, 0x02, 51, "ShowBidECOClPnl"},
                      ItemCase{"PgVsd1Black", kVsd1Black, BidSet::PgMinus, 0x11, 0x01, 212, "ShowBid1BkPGPnl"},
                      ItemCase{"PgVsd1Color", kVsd1Color, BidSet::PgMinus, 0x11, 0x02, 213, "ShowBid1ClPGPnl"},
                      ItemCase{"PgVsd2Black", kVsd2Black, BidSet::PgMinus, 0x12, 0x01, 214, "ShowBid2BkPGPnl"},
                      ItemCase{"PgVsd2Color", kVsd2Color, BidSet::PgMinus, 0x12, 0x02, 215, "ShowBid2ClPGPnl"},
                      ItemCase{"PgVsd3Black", kVsd3Black, BidSet::PgMinus, 0x13, 0x01, 216, "ShowBid3BkPGPnl"},
                      ItemCase{"PgVsd3Color", kVsd3Color, BidSet::PgMinus, 0x13, 0x02, 217, "ShowBid3ClPGPnl"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Values that go out --------------------------------------------------------

struct ValueCase {
    const char* name;
    const char* text;
    std::uint8_t low;
    std::uint8_t sign;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class BidValueAccepted : public BidAdjustment, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(BidValueAccepted, GoesOutAsLowByteAndSign) {
    const ValueCase& c = GetParam();
    // Calls the single-item writer directly, bypassing the button handler, so only the conversion
    // of the text and its frame are exercised.
    EXPECT_EQ(BidValueWrite(bench.context, bid::Items()[kVsd2Black], BidSet::Typ, c.text), result::kSuccess);
    EXPECT_EQ(FactoryFrames(), std::vector<Bytes>{BidFrame(0x02, 0x01, c.low, c.sign)});
    // An accepted value must leave no refusal behind for the handler to report.
    EXPECT_FALSE(bench.context.refusal.has_value());
}

// The accepted range is -35..35 inclusive. A negative value goes out as its two's-complement low
// byte with sign 0xFF: -35 gives 256 - 35 = 221 = 0xDD. A leading '+' or '0' is accepted.
INSTANTIATE_TEST_SUITE_P(Range, BidValueAccepted,
                         ::testing::Values(ValueCase{"Lowest", "-35", 0xDD, 0xFF},
                                           ValueCase{"Highest", "35", 0x23, 0x00},
                                           ValueCase{"Five", "5", 0x05, 0x00},
                                           ValueCase{"MinusOne", "-1", 0xFF, 0xFF},
                                           ValueCase{"Zero", "0", 0x00, 0x00},
                                           ValueCase{"PlusSign", "+7", 0x07, 0x00},
                                           ValueCase{"LeadingZero", "09", 0x09, 0x00}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Values that are refused ---------------------------------------------------

struct RefusalCase {
    const char* name;
    std::size_t item;
    const char* text;
    std::uint16_t detail;
    const char* failureText;
    const char* focus;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class BidValueRefused : public BidAdjustment, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BidValueRefused, LeavesTheItemsRefusalAndSendsNothing) {
    const RefusalCase& c = GetParam();

    // The refusal must come before anything reaches the printer, as kBidInvalid with the item's
    // detail, text and control to focus. The detail numbers are compared exactly as given.
    EXPECT_EQ(BidValueWrite(bench.context, bid::Items()[c.item], BidSet::Typ, c.text), result::kBidInvalid);
    ASSERT_TRUE(bench.context.refusal.has_value());
    EXPECT_EQ(bench.context.refusal->detail, c.detail);
    EXPECT_EQ(bench.context.refusal->text, c.failureText);
    EXPECT_EQ(bench.context.refusal->focus, c.focus);
    // Cleared so that the button handler's own refusal is what the screen checks below see.
    bench.context.refusal.reset();

    // The same value through the handler must fail with a red memo, focus on the item's edit box
    // and the window left enabled so the value can be corrected.
    EXPECT_EQ(BidInputOKBtnClick(bench.context, Values(BidSet::Typ, {{c.item, c.text}})), Outcome::Failed);
    EXPECT_EQ(bench.screen.MemoText(), c.failureText);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_EQ(bench.screen.FocusedControl(), c.focus);
    EXPECT_TRUE(bench.screen.WindowEnabled());
    // No data channel call at all, not even a logged failure, because validation happens before
    // sending.
    EXPECT_EQ(CallsOf(Op::SendDataChannel), 0);
    EXPECT_TRUE(bench.screen.CallsNamed("ShowAdjustedItem").empty());
}

// Each case uses a different item, so every item's refusal text and focus control is checked once.
// 36 and -36 are just outside the range, and "99999999999" overflows an int.
INSTANTIATE_TEST_SUITE_P(
    EveryItem, BidValueRefused,
    ::testing::Values(
        RefusalCase{"AboveRange", kVsd1Black, "36", 1, "VSD1 Black value is wrong.", "BidVSD1BkInputEdit"},
        RefusalCase{"BelowRange", kVsd1Color, "-36", 6, "VSD1 Color value is wrong.", "BidVSD1CLInputEdit"},
        RefusalCase{"Letters", kVsd2Black, "abc", 2, "VSD2 Black value is wrong.", "BidVSD2BkInputEdit"},
        RefusalCase{"Empty", kVsd2Color, "", 7, "VSD2 Color value is wrong.", "BidVSD2CLInputEdit"},
        // The number the unit reads a non-number as must not pass either.
        RefusalCase{"OneHundred", kVsd3Black, "100", 3, "VSD3 Black value is wrong.", "BidVSD3BkInputEdit"},
        RefusalCase{"Space", kVsd3Color, " 5", 8, "VSD3 Color value is wrong.", "BidVSD3CLInputEdit"},
        RefusalCase{"TooLargeForAnInt", kEcoBlack, "99999999999", 5, "ECO Black value is wrong.", "BidECOBkInputEdit"},
        RefusalCase{"SignAlone", kEcoColor, "-", 10, "ECO Color value is wrong.", "BidECOCLInputEdit"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Writing several -----------------------------------------------------------

TEST_F(BidAdjustment, WritesTheCheckedItemsInTableOrderAndFillsTheirFields) {
    // Listed out of table order on purpose, with ECO Color first.
    const BidValuesInput input = Values(BidSet::Typ, {{kEcoColor, "-20"}, {kVsd1Black, "3"}, {kVsd3Color, "12"}});

    ASSERT_EQ(BidInputOKBtnClick(bench.context, input), Outcome::Succeeded);

    // Frames follow the item indexes: VSD1 Black, VSD3 Color, then ECO Color. -20 becomes 256 - 20
    // = 236 = 0xEC with sign 0xFF, and 12 becomes 0x0C.
    EXPECT_EQ(FactoryFrames(), (std::vector<Bytes>{BidFrame(0x01, 0x01, 0x03, 0x00), BidFrame(0x03, 0x02, 0x0C, 0x00),
                                                   BidFrame(0x00, 0x02, 0xEC, 0xFF)}));
    EXPECT_EQ(bench.screen.CallsNamed("ShowAdjustedItem"),
              (std::vector<std::string>{"ShowBid1BkPnl=3", "ShowBid3ClPnl=12", "ShowBidECOClPnl=-20"}));
    // The re-enable timer is started once per click, not once per item.
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
}

TEST_F(BidAdjustment, ABadValueStopsTheWriteAfterTheItemsBeforeIt) {
    // Known starting bytes, so the check can tell a cell the write changed (52) from one it never
    // reached (55).
    Eeprom(52) = 0;
    Eeprom(55) = 4;
    // 99 is out of range for VSD2 Color, which lies between VSD1 Black and ECO Black in table
    // order.
    const BidValuesInput input = Values(BidSet::Typ, {{kVsd1Black, "10"}, {kVsd2Color, "99"}, {kEcoBlack, "1"}});

    EXPECT_EQ(BidInputOKBtnClick(bench.context, input), Outcome::Failed);

    // Only the item before the bad one went out. Validation happens item by item during the write,
    // so VSD1 Black is already stored when VSD2 Color is refused.
    EXPECT_EQ(FactoryFrames(), std::vector<Bytes>{BidFrame(0x01, 0x01, 0x0A, 0x00)});
    EXPECT_EQ(Eeprom(52), 10);
    EXPECT_EQ(Eeprom(55), 4);
    EXPECT_EQ(bench.screen.MemoText(), "VSD2 Color value is wrong.");
    EXPECT_EQ(bench.screen.FocusedControl(), "BidVSD2CLInputEdit");
    // Even the item that did reach the printer is not shown, since the write as a whole failed.
    EXPECT_TRUE(bench.screen.CallsNamed("ShowAdjustedItem").empty());
}

TEST_F(BidAdjustment, ALinkFailureStopsTheWriteAndShowsNoValue) {
    // The second data packet, the VSD1 Color frame, fails with a link error. The first frame has
    // already been accepted and applied.
    bench.printer.FailCall(Op::SendDataChannel, 2, result::kLinkError);
    const BidValuesInput input = Values(BidSet::Typ, {{kVsd1Black, "1"}, {kVsd1Color, "2"}, {kVsd2Black, "3"}});

    EXPECT_EQ(BidInputOKBtnClick(bench.context, input), Outcome::Failed);

    // Refused packets are missing from DataPackets(), so only the first frame is listed even
    // though two sends were logged.
    EXPECT_EQ(FactoryFrames(), std::vector<Bytes>{BidFrame(0x01, 0x01, 0x01, 0x00)});
    EXPECT_EQ(CallsOf(Op::SendDataChannel), 2);  // the third item never went
    // The first item's cell keeps the value it received before the failure.
    EXPECT_EQ(Eeprom(52), 1);
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_TRUE(bench.screen.CallsNamed("ShowAdjustedItem").empty());
}

// The fields show a completed write only: when the printer cannot be asked
// whether it is ready after the values, that failure is the last word.
TEST_F(BidAdjustment, AFailedClosingWaitIsReportedAndFillsNoField) {
    // The second status inquiry fails. The frame has already gone out by then, as the check below
    // shows.
    bench.printer.FailCall(Op::InquireStatus, 2, result::kLinkError);

    EXPECT_EQ(BidInputOKBtnClick(bench.context, Values(BidSet::Typ, {{kVsd1Black, "4"}})), Outcome::Failed);

    EXPECT_EQ(FactoryFrames(), std::vector<Bytes>{BidFrame(0x01, 0x01, 0x04, 0x00)});
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
    // A success message must not also be shown after the failure.
    EXPECT_EQ(bench.screen.MemoText().find("written properly"), std::string::npos);
    EXPECT_TRUE(bench.screen.CallsNamed("ShowAdjustedItem").empty());
}

TEST_F(BidAdjustment, PgMinusLeavesTheCheckedEcoItemsOut) {
    // The ECO items are checked with values that would otherwise be sent, "99" among them, which
    // Typ would refuse. In PG- they are neither sent nor validated, so the click still succeeds.
    const BidValuesInput input = Values(BidSet::PgMinus, {{kVsd1Black, "3"}, {kEcoBlack, "4"}, {kEcoColor, "99"}});

    ASSERT_EQ(BidInputOKBtnClick(bench.context, input), Outcome::Succeeded);

    EXPECT_EQ(FactoryFrames(), std::vector<Bytes>{BidFrame(0x11, 0x01, 0x03, 0x00)});
    EXPECT_EQ(bench.screen.CallsNamed("ShowAdjustedItem"), std::vector<std::string>{"ShowBid1BkPGPnl=3"});
}

struct NothingChosenCase {
    const char* name;
    BidSet set;
    std::vector<std::size_t> checked;
};
void PrintTo(const NothingChosenCase& c, std::ostream* os) { *os << c.name; }

class BidNothingChosen : public BidAdjustment, public ::testing::WithParamInterface<NothingChosenCase> {};

TEST_P(BidNothingChosen, InputAsksForAnItemAndSendsNothing) {
    // With nothing checked, or only PG- ECO items checked, no item is left to write.
    BidValuesInput input{.set = GetParam().set};
    for (std::size_t index : GetParam().checked) {
        input.checked[index] = true;
        input.texts[index] = "1";
    }

    EXPECT_EQ(BidInputOKBtnClick(bench.context, input), Outcome::Failed);

    EXPECT_EQ(bench.screen.MemoText(), "Please select item.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    // Input fails before touching the link at all, with not even a status inquiry.
    EXPECT_TRUE(bench.printer.Calls().empty());
}

TEST_P(BidNothingChosen, PrintSendsTheMediaTableThenAsksForAnItem) {
    const std::vector<std::size_t>& ticked = GetParam().checked;

    EXPECT_EQ(BidPrintOKBtnClick(bench.context, Requests(GetParam().set, ticked)), Outcome::Failed);

    // Printing sends the media table before checking whether any item was chosen. Its byte is 2
    // for Typ and 1 for PG-.
    EXPECT_EQ(MediaTables(), std::vector<int>{GetParam().set == BidSet::Typ ? 0x02 : 0x01});
    // Only that packet went out, and no raster block followed because there was nothing to print.
    EXPECT_EQ(bench.printer.DataPackets().size(), 1u);  // the table, flushed alone
    EXPECT_EQ(CommandsNamed("ESC i"), 0);
    EXPECT_EQ(bench.screen.MemoText(), "Please select item.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    // The technician is never asked to approve a print, since none is made.
    EXPECT_TRUE(bench.screen.CallsNamed("ApprovePrint").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BidNothingChosen,
    ::testing::Values(NothingChosenCase{"Typ", BidSet::Typ, {}}, NothingChosenCase{"PgMinus", BidSet::PgMinus, {}},
                      NothingChosenCase{"PgMinusEcoOnly", BidSet::PgMinus, {kEcoBlack, kEcoColor}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Printing ------------------------------------------------------------------

TEST_F(BidAdjustment, PrintSendsTheTableThenThePatternOfTheTickedItems) {
    EXPECT_EQ(BidPrintOKBtnClick(bench.context, Requests(BidSet::Typ, {kVsd1Black, kEcoColor})), Outcome::Succeeded);

    EXPECT_EQ(MediaTables(), std::vector<int>{0x02});
    // The first packet is the 101-byte table on its own, with the job starting in a later packet.
    EXPECT_EQ(bench.printer.DataPackets().front().size(), 101u);  // the table went out before the job
    // The start line, then 12 blocks per printed half.
    EXPECT_EQ(CommandsNamed("ESC i"), 1 + 12 + 12);
    EXPECT_EQ(bench.screen.CallsNamed("ApprovePrint"), std::vector<std::string>{"Bi-D pattern print"});
    EXPECT_EQ(bench.screen.MemoText(), "The Bi-D pattern print has been completed.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    // A clean finish means no raster block or remote mode was left open and no command was cut
    // short.
    EXPECT_TRUE(bench.printer.FinishStream());
    EXPECT_TRUE(bench.printer.StreamErrors().empty());
}

TEST_F(BidAdjustment, PrintOfPgMinusLeavesTheTickedEcoItemsOut) {
    EXPECT_EQ(BidPrintOKBtnClick(bench.context, Requests(BidSet::PgMinus, {kVsd2Color, kEcoBlack, kEcoColor})),
              Outcome::Succeeded);

    // Table 3 is chosen for PG-, so its byte is 1.
    EXPECT_EQ(MediaTables(), std::vector<int>{0x01});
    EXPECT_EQ(CommandsNamed("ESC i"), 1 + 12);
    // Only VSD2 Color's item code goes out in any factory frame, so the ticked ECO items never
    // reach the printer.
    for (const Bytes& frame : FactoryFrames()) EXPECT_EQ(frame.at(10), 0x12);
    // All six PG- VSD cells are read in item order, including the ones not ticked.
    EXPECT_EQ(EepromReads(), (std::vector<int>{212, 213, 214, 215, 216, 217}));
}

TEST_F(BidAdjustment, PrintThatTheTechnicianCancelsSendsOnlyTheTable) {
    // The screen declines the approval prompt.
    bench.screen.approvePrints = false;

    EXPECT_EQ(BidPrintOKBtnClick(bench.context, Requests(BidSet::Typ, {kVsd1Black})), Outcome::Failed);

    // The table had already gone out before the prompt, so cancelling leaves exactly that one
    // packet.
    EXPECT_EQ(bench.printer.DataPackets().size(), 1u);
    EXPECT_EQ(bench.screen.MemoText(), "The print was cancelled.");
}

// ---- Reading -------------------------------------------------------------------

TEST_F(BidAdjustment, ReadOfTypShowsTheEightSignedValues) {
    // The cells hold signed bytes: 0x80 reads as -128, 0x7F as 127 and 0xFB as -5. Values outside
    // the -35..35 write range are still shown as stored.
    const int stored[] = {0xDD, 0x23, 0x00, 0xFF, 0x80, 0x7F, 0x05, 0xFB};  // at 52..57, 50, 51
    const int addresses[] = {52, 53, 54, 55, 56, 57, 50, 51};
    for (std::size_t i = 0; i < 8; ++i) Eeprom(addresses[i]) = static_cast<std::uint8_t>(stored[i]);

    const BidReadResult read = BidInputCheckBtnClick(bench.context, BidSet::Typ);

    ASSERT_EQ(read.outcome, Outcome::Succeeded);
    const std::vector<std::string> expected = {"-35", "35", "0", "-1", "-128", "127", "5", "-5"};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(read.texts[i], expected[i]) << i;
    // Cells are read in item order, VSD1..VSD3 then ECO, which puts 50 and 51 last.
    EXPECT_EQ(EepromReads(), (std::vector<int>{52, 53, 54, 55, 56, 57, 50, 51}));
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Reading now...");
    EXPECT_EQ(bench.screen.MemoText(), "The Bi-D adjustment value has been read properly.");
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
    // Reading goes through EEPROM reads only and sends no data.
    EXPECT_EQ(CallsOf(Op::SendDataChannel), 0);
}

TEST_F(BidAdjustment, ReadOfPgMinusReadsTheSixVsdValuesOnly) {
    // Stores 2..7 at 212..217, so item i should read back as i + 2.
    for (int address = 212; address <= 217; ++address) Eeprom(address) = static_cast<std::uint8_t>(address - 210);

    const BidReadResult read = BidInputCheckBtnClick(bench.context, BidSet::PgMinus);

    ASSERT_EQ(read.outcome, Outcome::Succeeded);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(read.texts[i], std::to_string(i + 2)) << i;
    // The ECO slots stay empty instead of showing a value, because PG- has no ECO cells.
    EXPECT_EQ(read.texts[kEcoBlack], std::nullopt);
    EXPECT_EQ(read.texts[kEcoColor], std::nullopt);
    EXPECT_EQ(EepromReads(), (std::vector<int>{212, 213, 214, 215, 216, 217}));
}

TEST_F(BidAdjustment, EcoOfPgMinusReadsAsZeroWithoutAskingThePrinter) {
    std::string text = "untouched";
    // An ECO item in PG- yields "0" without any link call, overwriting whatever the text held.
    EXPECT_EQ(BidValueRead(bench.context, bid::Items()[kEcoColor], BidSet::PgMinus, text), result::kSuccess);
    EXPECT_EQ(text, "0");
    EXPECT_TRUE(bench.printer.Calls().empty());
}

TEST_F(BidAdjustment, AFailedReadStopsAndShowsNoValue) {
    // The third read, at address 54, fails.
    bench.printer.FailCall(Op::ReadEeprom, 3, result::kLinkError);

    const BidReadResult read = BidInputCheckBtnClick(bench.context, BidSet::Typ);

    EXPECT_EQ(read.outcome, Outcome::Failed);
    // Even the two values already read are not shown, because a failed read reports nothing.
    for (const auto& text : read.texts) EXPECT_EQ(text, std::nullopt);
    EXPECT_EQ(EepromReads(), (std::vector<int>{52, 53, 54}));
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
    EXPECT_EQ(bench.screen.MemoText().find("read properly"), std::string::npos);
}

// ---- A printer in an error state -----------------------------------------------

struct ErrorStateCase {
    const char* name;
    std::function<Outcome(AdjustContext&)> click;
};
void PrintTo(const ErrorStateCase& c, std::ostream* os) { *os << c.name; }

class BidPrinterInError : public BidAdjustment, public ::testing::WithParamInterface<ErrorStateCase> {};

TEST_P(BidPrinterInError, IsRefusedBeforeAnyValueOrPattern) {
    // Error code 4 is used with the error state, and the memo below reports it as a paper jam.
    constexpr std::uint8_t kPaperJam = 4;
    // SetState without a port applies to the open port, which the fixture's Connect() has already
    // opened.
    bench.printer.SetState(printer_state::kError, kPaperJam);

    EXPECT_EQ(GetParam().click(bench.context), Outcome::Failed);

    EXPECT_EQ(bench.screen.MemoText(), "Paper jam error.\nClear the error and click the [Get Status] button.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    // Print, input and read are all refused after the status check, before any data packet or
    // EEPROM read.
    EXPECT_TRUE(bench.printer.DataPackets().empty());
    EXPECT_EQ(CallsOf(Op::ReadEeprom), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, BidPrinterInError,
    ::testing::Values(ErrorStateCase{"Print",
                                     [](AdjustContext& c) {
                                         // The input's other fields keep their defaults. Only VSD1
                                         // Black is requested, so an item is present and the
                                         // refusal can only come from the error state.
                                         BidPrintInput input;
                                         input.requested[kVsd1Black] = true;
                                         return BidPrintOKBtnClick(c, input);
                                     }},
                      ErrorStateCase{"Input",
                                     [](AdjustContext& c) {
                                         BidValuesInput input;
                                         input.checked[kVsd1Black] = true;
                                         input.texts[kVsd1Black] = "1";
                                         return BidInputOKBtnClick(c, input);
                                     }},
                      ErrorStateCase{"Read",
                                     [](AdjustContext& c) { return BidInputCheckBtnClick(c, BidSet::Typ).outcome; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The media table goes out before anything else, so a printer out of paper
// asks for paper there, as every print does, and prints once it has some.
TEST_F(BidAdjustment, PrintToAPrinterOutOfPaperAsksForPaperThenPrints) {
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);
    // When the paper prompt is shown, the printer is made ready, as if paper had been loaded.
    bench.screen.onMessage = [this](const MessageRequest&) { bench.printer.SetState(printer_state::kReady); };

    EXPECT_EQ(BidPrintOKBtnClick(bench.context, Requests(BidSet::Typ, {kVsd1Black})), Outcome::Succeeded);

    ASSERT_EQ(bench.screen.Messages().size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the message begins with the
    // paper text.
    EXPECT_EQ(bench.screen.Messages()[0].text.rfind("Paper not loaded correctly.", 0), 0u);
    // A single table in the log shows it was not sent twice around the paper prompt.
    EXPECT_EQ(MediaTables(), std::vector<int>{0x02});
    EXPECT_EQ(bench.screen.MemoText(), "The Bi-D pattern print has been completed.");
}

// ---- Paper feed ----------------------------------------------------------------

TEST_F(BidAdjustment, PaperFeedSendsTwelveLineFeedsInOnePacket) {
    EXPECT_EQ(BidPrintPaperFeedBtnClick(bench.context), Outcome::Succeeded);

    Bytes twelve;
    // Twelve CR LF pairs make a 24-byte packet.
    for (int i = 0; i < 12; ++i) twelve.insert(twelve.end(), {0x0D, 0x0A});
    // All the line feeds travel in one packet, with no table or factory frame before them.
    EXPECT_EQ(bench.printer.DataPackets(), std::vector<Bytes>{twelve});
    // The paper feed leaves the memo untouched.
    EXPECT_TRUE(bench.screen.CallsNamed("MemoReplace").empty());
}

}  // namespace
}  // namespace dazeze
