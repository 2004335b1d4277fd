// Market setting: the default set written byte by byte in its order, and the
// market check against the start-up selection, on the virtual printer.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestBench.h"
#include "adjust/DazezeMarketSetting.h"

namespace dazeze {
namespace {

using test::TestBench;
using vprinter::Model;
using vprinter::Op;

using Writes = std::vector<std::pair<int, int>>;  // address, value

// The default set as a technician's list of cells, written out here on its
// own so that the program's table is checked against it.
Writes ExpectedDefaultSet(Model model, int destination) {
    // The list grows in write order, so its order is the order the program must write in: the
    // common cells, then the model pair at 110 and 91, then the market's eight bytes, then the
    // M720 block. The common part counts 4 + 4 + 1 + 1 + 4 + 16 + 4 + 18 + 1 + 4 + 4 = 61 writes.
    Writes writes = {{42, 3}, {48, 4}, {111, 0}, {129, 0}};
    // Both ends are inclusive, so range(158, 173, 0) adds 16 writes, one for each address from 158
    // up.
    auto range = [&writes](int first, int last, int value) {
        for (int a = first; a <= last; ++a) writes.push_back({a, value});
    };
    range(132, 135, 0);
    writes.push_back({147, 0});
    writes.push_back({153, 1});
    range(154, 157, 0x30);
    range(158, 173, 0);
    range(175, 178, 0);
    range(180, 197, 0);
    writes.push_back({200, 0x31});
    range(201, 204, 0);
    range(218, 221, 0);
    // M710 alone gets 4 at 110 and 0xF6 at 91. M700 and M720 share 0 and 0xB6, the same pairs the
    // check cases set before they ask for the market.
    if (model == Model::M710) {
        writes.insert(writes.end(), {{110, 4}, {91, 0xF6}});
    } else {
        writes.insert(writes.end(), {{110, 0}, {91, 0xB6}});
    }
    // Each row's eight bytes go to the eight addresses below, position by position.
    struct Market {
        Model model;
        int destination;
        std::vector<int> bytes;
    };
    const Market markets[] = {
        {Model::M700, 0, {1, 4, 1, 6, 49, 0, 0, 6}},  {Model::M700, 1, {1, 0, 1, 4, 49, 0, 0, 4}},
        {Model::M710, 0, {1, 0, 1, 4, 49, 0, 0, 4}},  {Model::M710, 1, {8, 3, 1, 4, 49, 0, 0, 4}},
        {Model::M710, 2, {10, 3, 1, 4, 49, 0, 0, 4}}, {Model::M710, 3, {9, 3, 1, 4, 49, 0, 0, 4}},
        {Model::M720, 0, {1, 4, 1, 6, 49, 2, 0, 6}},  {Model::M720, 1, {1, 0, 1, 6, 49, 0, 0, 6}},
    };
    const int addresses[] = {130, 131, 137, 144, 145, 174, 179, 199};
    // In the table each model and destination appears once, so the cases used here match one row
    // and add 8 writes: 63 + 8 = 71. The M720 block then makes 75.
    for (const Market& market : markets) {
        if (market.model != model || market.destination != destination) continue;
        // For M710 with destination 1, this loop puts 8 at 130 and 3 at 131, the cell the market
        // check later compares.
        for (int i = 0; i < 8; ++i) writes.push_back({addresses[i], market.bytes[static_cast<std::size_t>(i)]});
    }
    // The M720 block comes last, so a failure at write 75 in the failure tests falls on address
    // 136.
    if (model == Model::M720) writes.insert(writes.end(), {{58, 0}, {59, 0}, {81, 0}, {136, 0}});
    return writes;
}

// Each test builds its own bench through Connect, and every helper goes through Bench(), so
// Connect must run before any helper is used.
class MarketSetting : public ::testing::Test {
protected:
    // A new main board in a printer of `model`, connected with `destination` chosen at start-up.
    void Connect(Model model, int destination) {
        // A new bench for each Connect starts every test with empty call logs. BlankEeprom before
        // connecting means a cell holds a set value only if this test's button wrote it.
        bench_ = std::make_unique<TestBench>(std::vector<vprinter::PortConfig>{{"USB001", model}});
        bench_->printer.BlankEeprom("USB001");
        bench_->Connect("USB001", destination);
    }
    TestBench& Bench() { return *bench_; }

    // Only WriteEeprom calls that succeeded are counted, each read as the address in bytes[0] and
    // the value in bytes[1], so the result compares pair by pair with ExpectedDefaultSet.
    Writes WritesMade() {
        Writes writes;
        for (const auto& call : Bench().printer.Calls()) {
            if (call.op == Op::WriteEeprom && call.result == result::kSuccess) {
                writes.push_back({call.bytes.at(0), call.bytes.at(1)});
            }
        }
        return writes;
    }
    // Failed writes count here too, unlike in WritesMade. A failure at write n gives n attempts
    // against n - 1 writes made, which shows the program stopped at the failure.
    int WriteAttempts() {
        int attempts = 0;
        for (const auto& call : Bench().printer.Calls()) attempts += call.op == Op::WriteEeprom;
        return attempts;
    }
    // Cells are set directly in the unit's memory rather than through a printer call, so the check
    // tests still see zero write attempts.
    void SetCells(std::initializer_list<std::pair<int, int>> cells) {
        for (const auto& [address, value] : cells) {
            Bench().printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(value);
        }
    }

    std::unique_ptr<TestBench> bench_;
};

// ------------------------------------------------------------ writing

struct WriteCase {
    const char* name;
    Model model;
    int destination;
    // The expected list length, 71 or 75. It is asserted first so that a change to
    // ExpectedDefaultSet shows up separately from a change to the program.
    std::size_t writes;
};

class MarketWrite : public MarketSetting, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(MarketWrite, WritesEveryCellInOrderAndSaysSo) {
    const WriteCase& c = GetParam();
    Connect(c.model, c.destination);

    EXPECT_EQ(DefaultSetOKBtnClick(Bench().context), Outcome::Succeeded);

    const Writes expected = ExpectedDefaultSet(c.model, c.destination);
    ASSERT_EQ(expected.size(), c.writes);
    // Comparing whole vectors checks the order as well as the content. The loop below then checks
    // that each byte landed in the unit's memory.
    EXPECT_EQ(WritesMade(), expected);
    for (const auto& [address, value] : expected) {
        EXPECT_EQ(Bench().printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)], value)
            << "address " << address;
    }
    EXPECT_EQ(Bench().screen.MemoText(),
              "The specific EEPROM data has been written properly.\n"
              "Click the [Check] button after printer initialization.");
    EXPECT_EQ(Bench().screen.Color(), MemoColor::Black);
    // A successful write raises exactly one information box and restarts the re-enable timer once.
    ASSERT_EQ(Bench().screen.Messages().size(), 1u);
    const MessageRequest& box = Bench().screen.Messages().front();
    EXPECT_EQ(box.text, "Restart the printer and click the [Get Status] button.");
    EXPECT_EQ(box.caption, "Information");
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_EQ(Bench().screen.ReenableTimerStarts(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMarket, MarketWrite,
    ::testing::Values(WriteCase{"M700_US", Model::M700, 0, 71}, WriteCase{"M700_EURO", Model::M700, 1, 71},
                      WriteCase{"M710_PACIFIC", Model::M710, 0, 71}, WriteCase{"M710_KOREA", Model::M710, 1, 71},
                      WriteCase{"M710_CHINA", Model::M710, 2, 71}, WriteCase{"M710_TAIWAN", Model::M710, 3, 71},
                      // The M720 US row alone writes 2 at 174; the M720 block follows.
                      WriteCase{"M720_US", Model::M720, 0, 75}, WriteCase{"M720_EURO", Model::M720, 1, 75}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailedWriteCase {
    const char* name;
    int failingWrite;
};

class MarketWriteFails : public MarketSetting, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(MarketWriteFails, StopsThereKeepsEarlierBytesAndShowsNoSuccess) {
    // M720 US has the longest list, 75 writes, so the case with n = 75 fails on the last write.
    Connect(Model::M720, 0);
    const int n = GetParam().failingWrite;
    Bench().printer.FailCall(Op::WriteEeprom, n, result::kLinkError);

    EXPECT_EQ(DefaultSetOKBtnClick(Bench().context), Outcome::Failed);

    const Writes expected = ExpectedDefaultSet(Model::M720, 0);
    // The writes before the failing one number n - 1: none for n = 1, and the first 39 pairs of
    // the list for n = 40.
    const Writes before(expected.begin(), expected.begin() + (n - 1));
    EXPECT_EQ(WritesMade(), before);
    EXPECT_EQ(WriteAttempts(), n);
    const auto& unit = Bench().printer.Unit("USB001");
    for (const auto& [address, value] : before) EXPECT_EQ(unit.eeprom[static_cast<std::size_t>(address)], value);
    // The failing cell and every later one keep the blank board's byte.
    EXPECT_EQ(unit.eeprom[static_cast<std::size_t>(expected[static_cast<std::size_t>(n - 1)].first)], 0x00);
    // On failure the success text is absent, the communication error is shown in red, and no
    // message box is raised.
    EXPECT_EQ(Bench().screen.MemoText().find("written properly"), std::string::npos);
    EXPECT_NE(Bench().screen.MemoText().find("Communication error occurred."), std::string::npos);
    EXPECT_EQ(Bench().screen.Color(), MemoColor::Red);
    EXPECT_TRUE(Bench().screen.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(AtFirstMiddleAndLast, MarketWriteFails,
                         ::testing::Values(FailedWriteCase{"First", 1}, FailedWriteCase{"Fortieth", 40},
                                           FailedWriteCase{"Last", 75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarketSetting, APrinterOutOfPaperIsStillWritten) {
    Connect(Model::M700, 1);
    // The printer is put in an error state before the click, yet the default set is written and
    // the list matches the normal case.
    Bench().printer.SetState(printer_state::kError, 6);

    EXPECT_EQ(DefaultSetOKBtnClick(Bench().context), Outcome::Succeeded);

    EXPECT_EQ(WritesMade(), ExpectedDefaultSet(Model::M700, 1));
    // The progress text still appears, without the status wait.
    EXPECT_EQ(Bench().screen.CallsNamed("MemoReplace").front(), "Writing now...");
}

TEST_F(MarketSetting, ALinkFailureAtTheStartWritesNothing) {
    Connect(Model::M700, 0);
    // Only the first status inquiry fails, and no write is even attempted, so the status check
    // comes before any EEPROM write.
    Bench().printer.FailCall(Op::InquireStatus, 1, result::kPortIoFailure);

    EXPECT_EQ(DefaultSetOKBtnClick(Bench().context), Outcome::Failed);

    EXPECT_EQ(WriteAttempts(), 0);
    EXPECT_EQ(Bench().screen.Color(), MemoColor::Red);
}

// ------------------------------------------------------------ checking

struct CheckCase {
    const char* name;
    Model model;
    int destination;
    // The bytes placed at 110, 91 and 131 before the check; these are the three cells the check
    // reads.
    int at110, at91, at131;
    const char* memo;
    Outcome outcome;
};

class MarketCheck : public MarketSetting, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MarketCheck, NamesTheMarketOrSaysItIsWrong) {
    const CheckCase& c = GetParam();
    Connect(c.model, c.destination);
    SetCells({{110, c.at110}, {91, c.at91}, {131, c.at131}});

    EXPECT_EQ(DestCheckBtnClick(Bench().context), c.outcome);

    EXPECT_EQ(Bench().screen.MemoText(), c.memo);
    // A check must only read, so any write attempt here would mean the check changed the board.
    EXPECT_EQ(WriteAttempts(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarketCheck,
    ::testing::Values(
        CheckCase{"M710_Korea", Model::M710, 1, 4, 0xF6, 3,
                  "The market is KOREA.\nThe present model name is Dededu Zuduz M710.", Outcome::Succeeded},
        // The same bytes: only the destination chosen at start-up tells them apart.
        CheckCase{"M710_China", Model::M710, 2, 4, 0xF6, 3,
                  "The market is CHINA.\nThe present model name is Dededu Zuduz M710.", Outcome::Succeeded},
        CheckCase{"M710_Pacific", Model::M710, 0, 4, 0xF6, 0,
                  "The market is PACIFIC.\nThe present model name is Dededu Zuduz M710.", Outcome::Succeeded},
        CheckCase{"M720_Euro", Model::M720, 1, 0, 0xB6, 0,
                  "The market is EURO.\nThe present model name is Dededu Zuduz M720.", Outcome::Succeeded},
        // A EURO board where US was chosen.
        CheckCase{"M700_UsOnEuroBoard", Model::M700, 0, 0, 0xB6, 0,
                  "The present market setting value is wrong.\n"
                  "Click the [OK] button to write the market setting value in EEPROM.\n"
                  "The present model name is Dededu Zuduz M700.",
                  Outcome::Failed},
        // A new main board carries no model bytes at all.
        CheckCase{"M700_BlankBoard", Model::M700, 0, 0, 0, 0,
                  "The present market setting value is wrong.\n"
                  "Click the [OK] button to write the market setting value in EEPROM.\n"
                  "The present model name is Dededu Zuduz M700.",
                  Outcome::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarketSetting, CheckReadsTheThreeCellsInOrderAndEndsLikeAnySuccess) {
    Connect(Model::M700, 0);
    // These bytes are what the default set writes for M700 with destination 0: 0 at 110, 0xB6 at
    // 91, and 4 at 131 from its table row. So this check succeeds.
    SetCells({{110, 0}, {91, 0xB6}, {131, 4}});

    DestCheckBtnClick(Bench().context);

    std::vector<int> reads;
    for (const auto& call : Bench().printer.Calls()) {
        if (call.op == Op::ReadEeprom) reads.push_back(call.bytes.at(0));
    }
    // The cells are read in the order 110, 91, 131.
    EXPECT_EQ(reads, (std::vector<int>{110, 91, 131}));
    EXPECT_EQ(Bench().screen.Color(), MemoColor::Black);
    EXPECT_EQ(Bench().screen.Cursor(), CursorShape::Normal);
    EXPECT_EQ(Bench().screen.ReenableTimerStarts(), 1);
}

TEST_F(MarketSetting, AWrongMarketLeavesTheWindowUsable) {
    Connect(Model::M700, 0);
    // 0 at 131 is the EURO row's byte while destination 0 was chosen, so the check fails. The
    // window must still be usable afterwards.
    SetCells({{110, 0}, {91, 0xB6}, {131, 0}});

    DestCheckBtnClick(Bench().context);

    EXPECT_EQ(Bench().screen.Color(), MemoColor::Red);
    EXPECT_TRUE(Bench().screen.WindowEnabled());
    EXPECT_EQ(Bench().screen.Cursor(), CursorShape::Normal);
}

TEST_F(MarketSetting, AFailedReadNamesNoMarket) {
    Connect(Model::M710, 1);
    // The second read is the one at 91, so 110 has already been read but no market can be decided.
    Bench().printer.FailCall(Op::ReadEeprom, 2, result::kLinkError);

    EXPECT_EQ(DestCheckBtnClick(Bench().context), Outcome::Failed);

    EXPECT_EQ(Bench().screen.MemoText().find("The market is"), std::string::npos);
    EXPECT_EQ(Bench().screen.MemoText().find("model name"), std::string::npos);
    EXPECT_EQ(Bench().screen.Color(), MemoColor::Red);
}

TEST_F(MarketSetting, AFailedModelNameInquiryIsReported) {
    Connect(Model::M710, 1);
    // These are the KOREA bytes for destination 1, so the failure comes only from the model name
    // inquiry, and no market line appears either.
    SetCells({{110, 4}, {91, 0xF6}, {131, 3}});
    Bench().printer.FailCall(Op::GetModelName, 1, result::kLinkProtocol);

    EXPECT_EQ(DestCheckBtnClick(Bench().context), Outcome::Failed);

    EXPECT_EQ(Bench().screen.MemoText().find("The market is"), std::string::npos);
    EXPECT_EQ(Bench().screen.Color(), MemoColor::Red);
}

TEST_F(MarketSetting, CheckGoesOnWhenThePrinterReportsAnError) {
    Connect(Model::M720, 0);
    SetCells({{110, 0}, {91, 0xB6}, {131, 4}});
    // The M720 row for destination 0 puts 4 at 131, so these cells name US. The printer's error
    // state does not stop the reads.
    Bench().printer.SetState(printer_state::kError, 6);

    EXPECT_EQ(DestCheckBtnClick(Bench().context), Outcome::Succeeded);
    EXPECT_EQ(Bench().screen.MemoText(), "The market is US.\nThe present model name is Dededu Zuduz M720.");
}

TEST_F(MarketSetting, WithoutAModelOnlyTheModelNameIsShownAndTheWindowComesBack) {
    Connect(Model::M700, 0);
    // kNoModel in the start-up selection skips the market part, so no EEPROM read is made.
    Bench().context.selection.modelCode = kNoModel;

    EXPECT_EQ(DestCheckBtnClick(Bench().context), Outcome::Succeeded);

    EXPECT_EQ(Bench().screen.MemoText(), "The present model name is Dededu Zuduz M700.");
    EXPECT_EQ(Bench().screen.Cursor(), CursorShape::Normal);
    EXPECT_EQ(Bench().screen.ReenableTimerStarts(), 1);
    for (const auto& call : Bench().printer.Calls()) EXPECT_NE(call.op, Op::ReadEeprom);
}

TEST_F(MarketSetting, WithoutAModelOnlyTheCommonBlockIsWritten) {
    Connect(Model::M700, 0);
    Bench().context.selection.modelCode = kNoModel;

    EXPECT_EQ(DefaultSetOKBtnClick(Bench().context), Outcome::Succeeded);

    // 61 matches the size of the common part of ExpectedDefaultSet, without the model pair, the
    // market bytes or the M720 block.
    EXPECT_EQ(WritesMade().size(), 61u);
}

}  // namespace
}  // namespace dazeze
