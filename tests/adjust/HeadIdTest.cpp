// Head ID: the check of every position with the text it shows, nothing
// written before the whole ID has passed, the eleven bytes in their order,
// the ID read back as it was typed, a write cut short, the printer-error
// tolerance of the EEPROM work, the read's refusal of stored bytes that are
// no ID, and the head check print, on the virtual printer.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestBench.h"
#include "adjust/Dazezeheadid.h"
#include "print/DazezeCheckPattern.h"

namespace dazeze {
namespace {

using test::TestBench;
using vprinter::Op;

using Writes = std::vector<std::pair<int, int>>;  // address, value

// 1A 4C 07, body K3MP7Q, U, grade C (2), check 5. The body goes to 74..79 in
// the order of positions 7, 8, 10, 12, 9, 11.
constexpr const char* kId = "1A4C07K3MP7QUC5";
// Runs the head ID handlers against a TestBench. It checks that malformed IDs are refused before
// any EEPROM access, that a valid ID produces eleven EEPROM writes, that the ID reads back as
// typed, how a write failing midway behaves, behaviour in the error state, and the head check
// print. The HeadId fixture connects the bench and reads the printer's call log: WritesMade lists
// successful WriteEeprom calls as address and value pairs, and EepromCalls counts EEPROM reads and
// writes. Store and Stored seed and read the eleven cells directly. kIdWrites lists its addresses
// in the order of kHeadIdCells, so Stored() compares directly with a write list. Cell 80 holds 50
// in every valid ID shown, and each of those IDs has U at position 13.
const Writes kIdWrites = {{66, 0x1A}, {67, 0x4C}, {68, 0x07}, {73, 2},  {74, 41}, {75, 59},
                          {76, 45},   {77, 46},   {78, 43},   {79, 63}, {80, 50}};

// The eleven head ID cells, in the order the writes are made.
const std::vector<int> kHeadIdCells = {66, 67, 68, 73, 74, 75, 76, 77, 78, 79, 80};

class HeadId : public ::testing::Test {
protected:
    // Every test starts with a connected bench on the default USB001 unit.
    HeadId() { bench.Connect(); }

    // A reference to the unit's whole 256-byte EEPROM, so writes through it reach the printer
    // model directly.
    std::array<std::uint8_t, 256>& Eeprom() { return bench.printer.Unit("USB001").eeprom; }

    // Only calls that returned kSuccess count, so a write failed through FailCall does not appear.
    // Bytes 0 and 1 of each call are read as address and value.
    Writes WritesMade() const {
        Writes writes;
        for (const auto& call : bench.printer.Calls()) {
            if (call.op == Op::WriteEeprom && call.result == result::kSuccess) {
                writes.push_back({call.bytes.at(0), call.bytes.at(1)});
            }
        }
        return writes;
    }
    // Each matching call adds the bool as 1. Reads and writes are counted together, so 0 means the
    // EEPROM was never touched.
    int EepromCalls() const {
        int calls = 0;
        for (const auto& call : bench.printer.Calls()) calls += call.op == Op::WriteEeprom || call.op == Op::ReadEeprom;
        return calls;
    }
    Writes Stored() {
        Writes cells;
        // Reads the cells in kHeadIdCells order, pairing each address with its current byte.
        for (int address : kHeadIdCells) cells.push_back({address, Eeprom()[static_cast<std::size_t>(address)]});
        return cells;
    }
    void Store(const Writes& cells) {
        // Writes straight into the array without a printer call, so seeding never shows up in
        // WritesMade or EepromCalls.
        for (const auto& [address, value] : cells) Eeprom()[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(value);
    }

    TestBench bench;
};

// ------------------------------------------------------------ refused IDs

struct RefusalCase {
    const char* name;
    // Held as std::string so that WithAt can build the cases.
    std::string typed;
    // Expected refusal detail. In the table it is 16 plus the first position of the wrong field
    // (e.g. 17 for positions 1 and 2, 29 for position 13). It is 16 for a wrong length and 41 for
    // the check character.
    std::uint16_t detail;
    // Memo text expected for the refusal, which is also the refusal's text.
    const char* text;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// kId with `c` at `position` (counted from 1).
std::string WithAt(int position, char c) {
    std::string id = kId;
    id[static_cast<std::size_t>(position - 1)] = c;
    return id;
}

std::vector<RefusalCase> RefusalCases() {
    std::vector<RefusalCase> cases = {
        {"FourteenValidCharacters", "1A4C07K3MP7QUC", 16, "The number of digit is wrong."},
        {"Sixteen", "1A4C07K3MP7QUC5A", 16, "The number of digit is wrong."},
        {"Empty", "", 16, "The number of digit is wrong."},
        {"Hex84AtOneAndTwo", "844C07K3MP7QUC5", 17, "First and second digit are wrong."},
        {"NoHexAtOneAndTwo", "G04C07K3MP7QUC5", 17, "First and second digit are wrong."},
        {"HexFFAtThreeAndFour", "1AFF07K3MP7QUC5", 19, "Third and fourth digit are wrong."},
        {"Hex84AtFiveAndSix", "1A4C84K3MP7QUC5", 21, "Fifth and sixth digit are wrong."},
        {"VAtThirteen", WithAt(13, 'V'), 29, "13th digit is wrong."},
        {"UnderscoreAtThirteen", WithAt(13, '_'), 29, "13th digit is wrong."},
        {"XAtFourteen", WithAt(14, 'X'), 30, "14th digit is wrong."},
        {"ZAtFourteen", WithAt(14, 'Z'), 30, "14th digit is wrong."},
        {"DigitAtFourteen", WithAt(14, '4'), 30, "14th digit is wrong."},
        {"IAtFourteen", WithAt(14, 'I'), 30, "14th digit is wrong."},
        {"AnotherCheckCharacter", WithAt(15, '6'), 41, "Check ID is wrong."},
        {"CheckOutsideItsAlphabet", WithAt(15, '-'), 41, "Check ID is wrong."},
        {"IAsCheck", WithAt(15, 'I'), 41, "Check ID is wrong."},
        // A changed body character with the old check character.
        {"BodyChangedCheckKept", WithAt(9, 'N'), 41, "Check ID is wrong."},
        // Only the first wrong position is named.
        {"FirstOfSeveralWrong", "1AFF07K3IP7QVX-", 19, "Third and fourth digit are wrong."},
        {"LowerCaseBody", "1a4c07k3mp7quc5", 23, "Seventh digit is wrong."},
    };
    // Indexed by position - 7, so position 9 takes "Ninth digit is wrong.".
    const char* bodyTexts[] = {"Seventh digit is wrong.", "Eighth digit is wrong.", "Ninth digit is wrong.",
                               "Tenth digit is wrong.",   "11th digit is wrong.",   "12th digit is wrong."};
    for (int position = 7; position <= 12; ++position) {
        for (char letter : {'I', 'O'}) {
            // The empty name tells RefusalCaseName to build one. The detail follows the 16 plus
            // position rule, e.g. an O at position 10 gives detail 26.
            cases.push_back({"", WithAt(position, letter), static_cast<std::uint16_t>(16 + position),
                             bodyTexts[position - 7]});
        }
    }
    return cases;
}

// gtest needs a distinct, valid name for each case, so unnamed cases get one from the character
// that was put in.
std::string RefusalCaseName(const ::testing::TestParamInfo<RefusalCase>& info) {
    if (*info.param.name != '\0') return info.param.name;
    // The I and O cases: "IAtPosition7" ...
    const std::string& id = info.param.typed;
    const std::size_t at = id.find_first_of("IO", 6);
    return std::string(1, id[at]) + "AtPosition" + std::to_string(at + 1);
}

class HeadIdRefusal : public HeadId, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HeadIdRefusal, NamesTheFirstWrongPositionAndWritesNothing) {
    const RefusalCase& c = GetParam();
    // A snapshot of the eleven cells, taken to prove that the refused click leaves them as they
    // were.
    const Writes before = Stored();

    // The direct write refuses with kHeadIdInvalid and records the refusal in the context.
    EXPECT_EQ(HeadIdWrite(bench.context, c.typed), result::kHeadIdInvalid);
    ASSERT_TRUE(bench.context.refusal.has_value());
    EXPECT_EQ(bench.context.refusal->detail, c.detail);
    EXPECT_EQ(bench.context.refusal->text, c.text);
    EXPECT_EQ(bench.context.refusal->focus, "HeadIDInputEdit");
    // Cleared so that the click below starts without the refusal left by the direct call.
    bench.context.refusal.reset();

    EXPECT_EQ(HeadIDInputOKBtnClick(bench.context, {c.typed}), Outcome::Failed);
    // Zero EEPROM calls: a refused ID causes neither a read nor a write.
    EXPECT_EQ(EepromCalls(), 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(bench.screen.MemoText(), c.text);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_EQ(bench.screen.FocusedControl(), "HeadIDInputEdit");
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::HeadId), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Positions, HeadIdRefusal, ::testing::ValuesIn(RefusalCases()), RefusalCaseName);

// ------------------------------------------------------------ written IDs

TEST_F(HeadId, InputWritesTheElevenBytesInOrderAndShowsTheId) {
    EXPECT_EQ(HeadIDInputOKBtnClick(bench.context, {kId}), Outcome::Succeeded);

    // Exactly the eleven writes, in kIdWrites order: the three hex bytes, then the grade, the body
    // and the last cell.
    EXPECT_EQ(WritesMade(), kIdWrites);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Writing now...");
    EXPECT_EQ(bench.screen.MemoText(), "The head ID has been written properly.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    // The re-enable timer is started once per successful write.
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::HeadId), kId);
}

struct RoundTripCase {
    const char* name;
    const char* id;
    // The eleven cells expected after the write, in kHeadIdCells order.
    Writes stored;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class HeadIdRoundTrip : public HeadId, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(HeadIdRoundTrip, ReadGivesBackTheFifteenCharactersWritten) {
    const RoundTripCase& c = GetParam();

    // Writes through the real click, so the read below decodes bytes that the handlers encoded.
    ASSERT_EQ(HeadIDInputOKBtnClick(bench.context, {c.id}), Outcome::Succeeded);
    EXPECT_EQ(Stored(), c.stored);

    // Drops the write's screen calls, so the CallsNamed checks below see only the read.
    bench.screen.ClearCalls();
    const HeadIdReadResult read = HeadIDReadBtnClick(bench.context);
    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    EXPECT_EQ(read.headId, c.id);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Reading now...");
    // The ID is appended once, after the "Head ID = " prefix, giving the memo text checked next.
    EXPECT_EQ(bench.screen.CallsNamed("MemoAppend"), std::vector<std::string>{c.id});
    EXPECT_EQ(bench.screen.MemoText(), std::string("Head ID = ") + c.id);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
}

// BodyInOrder and Hex83AtOneAndTwo show that an A stores 32 at every body address.
// HighestBytesSignsAndGrade shows that 83 passes at all three hex pairs.
INSTANTIATE_TEST_SUITE_P(
    Ids, HeadIdRoundTrip,
    ::testing::Values(
        RoundTripCase{"Label", kId, kIdWrites},
        // A to F in positions 7 to 12 show the storage order: A B D F C E.
        RoundTripCase{"BodyInOrder", "000000ABCDEFUHW",
                      {{66, 0}, {67, 0}, {68, 0}, {73, 7}, {74, 32}, {75, 33}, {76, 35}, {77, 37}, {78, 34},
                       {79, 36}, {80, 50}}},
        // "83" is the highest byte that passes; W (20) the highest grade.
        RoundTripCase{"HighestBytesSignsAndGrade", "8383832-$:%*UWN",
                      {{66, 0x83}, {67, 0x83}, {68, 0x83}, {73, 20}, {74, 58}, {75, 69}, {76, 71}, {77, 67},
                       {78, 70}, {79, 66}, {80, 50}}},
        RoundTripCase{"Hex83AtOneAndTwo", "830000AAAAAAUAH",
                      {{66, 0x83}, {67, 0}, {68, 0}, {73, 0}, {74, 32}, {75, 32}, {76, 32}, {77, 32}, {78, 32},
                       {79, 32}, {80, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutShortCase {
    const char* name;
    // The 1-based number of the WriteEeprom call that fails. The writes before it succeed, and no
    // write follows it.
    int failingWrite;
};
void PrintTo(const CutShortCase& c, std::ostream* os) { *os << c.name; }

class HeadIdCutShort : public HeadId, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(HeadIdCutShort, KeepsTheEarlierBytesAndReportsTheFailure) {
    const int n = GetParam().failingWrite;
    // Old contents that differ from kIdWrites at every address but 80, so a mix of old and new
    // cells can be seen.
    const Writes old = {{66, 0x10}, {67, 0x20}, {68, 0x30}, {73, 5},  {74, 60}, {75, 61},
                        {76, 62},   {77, 63},   {78, 64},   {79, 65}, {80, 50}};
    Store(old);
    // Makes the n-th EEPROM write return kLinkError.
    bench.printer.FailCall(Op::WriteEeprom, n, result::kLinkError);

    EXPECT_EQ(HeadIDInputOKBtnClick(bench.context, {kId}), Outcome::Failed);

    // Writes 1 to n-1 took effect. For n = 4, the cells 66 to 68 hold the new bytes and 73 onward
    // keep the old ones.
    const auto written = static_cast<std::ptrdiff_t>(n - 1);
    Writes mixed(kIdWrites.begin(), kIdWrites.begin() + written);
    // The failed write and every cell after it keep the seeded values.
    mixed.insert(mixed.end(), old.begin() + written, old.end());
    EXPECT_EQ(Stored(), mixed);
    // WritesMade drops the failed call, so exactly n-1 successful writes remain.
    EXPECT_EQ(WritesMade(), Writes(kIdWrites.begin(), kIdWrites.begin() + written));
    EXPECT_EQ(bench.screen.MemoText().find("written properly"), std::string::npos);
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_EQ(bench.screen.FocusedControl(), "HeadIDInputEdit");
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::HeadId), std::nullopt);
}

// The cases hit the first write, the grade (the fourth), a body byte (the seventh) and the last of
// the eleven.
INSTANTIATE_TEST_SUITE_P(InTheElevenWrites, HeadIdCutShort,
                         ::testing::Values(CutShortCase{"First", 1}, CutShortCase{"GradeFourth", 4},
                                           CutShortCase{"SeventhBody", 7}, CutShortCase{"LastFixedU", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second hex conversion fails. The error is returned as kLinkError rather than recorded as a
// refusal, and no EEPROM call is made.
TEST_F(HeadId, AFailedHexConversionIsReportedAndNothingIsWritten) {
    bench.printer.FailCall(Op::HexAsciiToBinary, 2, result::kLinkError);

    EXPECT_EQ(HeadIdWrite(bench.context, kId), result::kLinkError);
    EXPECT_FALSE(bench.context.refusal.has_value());
    EXPECT_EQ(EepromCalls(), 0);
}

// ------------------------------------------------------------ printer in an error state

TEST_F(HeadId, WriteAndReadGoOnWhileThePrinterReportsAnError) {
    // The same paper-out state that stops the head angular input.
    bench.printer.SetState(printer_state::kError, 6);  // paper out

    EXPECT_EQ(HeadIDInputOKBtnClick(bench.context, {kId}), Outcome::Succeeded);
    // Unlike the print, the EEPROM write goes through despite the error state.
    EXPECT_EQ(Stored(), kIdWrites);
    EXPECT_EQ(bench.screen.MemoText(), "The head ID has been written properly.");
    // The wait that found the error showed nothing; the progress text comes
    // without it, and then the success.
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              (std::vector<std::string>{"Writing now...", "The head ID has been written properly."}));

    const HeadIdReadResult read = HeadIDReadBtnClick(bench.context);
    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    EXPECT_EQ(bench.screen.MemoText(), std::string("Head ID = ") + kId);
}

TEST_F(HeadId, PrintStopsWhileThePrinterReportsAnError) {
    // The same error state as above, applied to the printing path.
    bench.printer.SetState(printer_state::kError, 6);

    EXPECT_EQ(HeadCheckPrintBtnClick(bench.context), Outcome::Failed);

    // No data packet is sent, so the job was stopped before transmission.
    EXPECT_TRUE(bench.printer.DataPackets().empty());
    EXPECT_EQ(bench.screen.MemoText(), "Paper out error.\nClear the error and click the [Get Status] button.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

// ------------------------------------------------------------ the read

TEST_F(HeadId, ReadOfABlankBoardShowsNoId) {
    // Erases the unit's EEPROM, so the stored bytes form no valid ID.
    bench.printer.BlankEeprom("USB001");

    const HeadIdReadResult read = HeadIDReadBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Failed);
    // A refused read reports an empty ID, not the bytes it found.
    EXPECT_EQ(read.headId, "");
    EXPECT_EQ(bench.screen.MemoText(), "The read head ID is invalid.\nRestart the printer and try again.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    // No MemoAppend, so no partial ID ever reaches the screen.
    EXPECT_TRUE(bench.screen.CallsNamed("MemoAppend").empty());
}

TEST_F(HeadId, ReadStopsAtAFailedRead) {
    // The sixth EEPROM read fails.
    bench.printer.FailCall(Op::ReadEeprom, 6, result::kLinkError);

    const HeadIdReadResult read = HeadIDReadBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Failed);
    // Six calls: the read stops at the failed one and makes no further EEPROM calls.
    EXPECT_EQ(EepromCalls(), 6);
    EXPECT_EQ(bench.screen.MemoText().find("Head ID = "), std::string::npos);
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
}

// A stored body byte that no character has used to end the ID early and
// still count as read: a shortened ID on the screen and on the inspection
// sheet. It is refused like every other byte that cannot be an ID.
struct NoCharacterCase {
    const char* name;
    // The body cell to overwrite after storing kId.
    int address;
    // The byte put there, chosen so that it decodes to no character.
    int value;
};
void PrintTo(const NoCharacterCase& c, std::ostream* os) { *os << c.name; }

class HeadIdBodyWithoutCharacter : public HeadId, public ::testing::WithParamInterface<NoCharacterCase> {};

TEST_P(HeadIdBodyWithoutCharacter, IsRefusedAsAnInvalidId) {
    const NoCharacterCase& c = GetParam();
    // Starts from the valid kId, so only the overwritten cell makes the ID invalid.
    Store(kIdWrites);
    Eeprom()[static_cast<std::size_t>(c.address)] = static_cast<std::uint8_t>(c.value);

    const HeadIdReadResult read = HeadIDReadBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Failed);
    EXPECT_EQ(read.headId, "");
    EXPECT_EQ(bench.screen.MemoText(), "The read head ID is invalid.\nRestart the printer and try again.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

// Addresses 74 to 79 hold positions 7, 8, 10, 12, 9, 11 in turn, following the storage order given
// for kId.
INSTANTIATE_TEST_SUITE_P(
    Positions, HeadIdBodyWithoutCharacter,
    ::testing::Values(NoCharacterCase{"Position7Is72", 74, 72}, NoCharacterCase{"Position8IsZero", 75, 0},
                      NoCharacterCase{"Position10Is31", 76, 31}, NoCharacterCase{"Position12Is255", 77, 255},
                      NoCharacterCase{"Position9IsZero", 78, 0}, NoCharacterCase{"Position11Is72", 79, 72}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ the head check print

TEST_F(HeadId, PrintSendsTheHeadCheckJobAndSaysItIsDone) {
    // The job bytes of HeadCheckJob alone, sent on a separate bench.
    TestBench reference;
    reference.Connect();
    ASSERT_EQ(HeadCheckJob(reference.context), result::kSuccess);

    EXPECT_EQ(HeadCheckPrintBtnClick(bench.context), Outcome::Succeeded);

    EXPECT_EQ(bench.screen.CallsNamed("ApprovePrint"), std::vector<std::string>{"Head check pattern print"});
    // The progress text comes before the print result.
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Printing now...");
    EXPECT_EQ(bench.screen.MemoText(), "The head check pattern print has completed.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    // After the job the completion waits for the printer, sending only the
    // reset command while it polls.
    const std::vector<std::uint8_t> expected = reference.SentBytes();
    const std::vector<std::uint8_t> sent = bench.SentBytes();
    // The click's bytes must begin with the whole reference job; anything after it is not
    // compared.
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    // The printer model saw no malformed stream during the job or the polling.
    EXPECT_TRUE(bench.printer.StreamErrors().empty());
}

TEST_F(HeadId, APrintTheTechnicianDeclinesSendsNothing) {
    // The screen declines the ApprovePrint request.
    bench.screen.approvePrints = false;

    EXPECT_EQ(HeadCheckPrintBtnClick(bench.context), Outcome::Failed);

    // Declining sends no data packet.
    EXPECT_TRUE(bench.printer.DataPackets().empty());
    EXPECT_EQ(bench.screen.MemoText(), "The print was cancelled.");
}

}  // namespace
}  // namespace dazeze
