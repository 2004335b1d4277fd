// Factory frames: every command's exact frame, the model code they carry, the
// Bi-D item mapping, and the composite sequences with their failure stop.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestBench.h"
#include "link/DazezeFactory.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

using FrameList = std::vector<Bytes>;

// Runs each test on a connected bench, where SendCalls lists the printer's data-channel sends.
class FactoryTest : public ConnectedBench, public ::testing::Test {
protected:
    // Collects the bytes of every send in the order they went out, so whole sequences can be
    // compared.
    FrameList SentFrames() const {
        FrameList frames;
        for (const auto& send : SendCalls(bench.printer)) frames.push_back(send.bytes);
        return frames;
    }
};

struct RowCase {
    const char* name;
    // Calls one Factory function with fixed arguments and returns its result.
    std::function<ResultCode(AdjustContext&)> send;
    Bytes frame;  // as an M700 receives it
};

// One case per command row, with parameters chosen so that every parameter
// byte differs from its neighbours and 16-bit values show their byte order.
const std::vector<RowCase>& RowCases() {
    // In every frame, byte 3 plus five is the frame size, so 0x07 + 5 gives the 12 bytes of
    // EepromWrite42, and byte 5 is the model code, 0x0C for the M700. 16-bit values go low byte
    // first: CommandC4 sends 0x1234 as 0x34 0x12. In CommandF2, a first argument of 1 sends 0x01
    // and 2 sends 0x00.
    static const std::vector<RowCase> cases = {
        {"EepromWrite42", [](auto& c) { return FactoryEepromWrite(c, 0x2A, 0x7F); },
         {0x1B, 0x7C, 0x00, 0x07, 0x00, 0x0C, 0x52, 0x42, 0xBD, 0x21, 0x2A, 0x7F}},
        {"FirstDot06", [](auto& c) { return FactoryFirstDotSet(c, 0xFB); },
         {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0x06, 0xF9, 0x03, 0xFB}},
        {"Bid00", [](auto& c) { return FactoryBidSet(c, BidKind::Vsd2, true, 1, 5); },
         {0x1B, 0x7C, 0x00, 0x09, 0x00, 0x0C, 0x52, 0x00, 0xFF, 0x00, 0x02, 0x01, 0x05, 0x00}},
        {"HeadAngular05", [](auto& c) { return FactoryHeadAngularSet(c, 0x03); },
         {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0x05, 0xFA, 0x82, 0x03}},
        {"Cycle84", [](auto& c) { return FactoryCycleStart(c, 0x11); },
         {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0x84, 0x7B, 0x42, 0x11}},
        {"CommandC5", [](auto& c) { return FactoryCommandC5(c, 36, 0, 200); },
         {0x1B, 0x7C, 0x00, 0x09, 0x00, 0x0C, 0x52, 0xC5, 0x3A, 0xE2, 0x24, 0x00, 0xC8, 0x00}},
        {"CommandC4", [](auto& c) { return FactoryCommandC4(c, 0x01, 0x02, 0x1234); },
         {0x1B, 0x7C, 0x00, 0x09, 0x00, 0x0C, 0x52, 0xC4, 0x3B, 0x62, 0x01, 0x02, 0x34, 0x12}},
        {"Command81", [](auto& c) { return FactoryCommand81(c); },
         {0x1B, 0x7C, 0x00, 0x05, 0x00, 0x0C, 0x52, 0x81, 0x7E, 0xC0}},
        {"StoreSettings50", [](auto& c) { return FactoryStoreSettings(c); },
         {0x1B, 0x7C, 0x00, 0x05, 0x00, 0x0C, 0x52, 0x50, 0xAF, 0x28}},
        {"CommandF1", [](auto& c) { return FactoryCommandF1(c, 0x07, 0x0102, 0xA0B0, 0x09); },
         {0x1B, 0x7C, 0x00, 0x0B, 0x00, 0x0C, 0x52, 0xF1, 0x0E, 0xF8, 0x07, 0x02, 0x01, 0xB0, 0xA0, 0x09}},
        {"CommandF2A", [](auto& c) { return FactoryCommandF2(c, 1, 0); },
         {0x1B, 0x7C, 0x00, 0x07, 0x00, 0x0C, 0x52, 0xF2, 0x0D, 0x79, 0x01, 0x00}},
        {"CommandF2OnlyOneCounts", [](auto& c) { return FactoryCommandF2(c, 2, 1); },
         {0x1B, 0x7C, 0x00, 0x07, 0x00, 0x0C, 0x52, 0xF2, 0x0D, 0x79, 0x00, 0x01}},
        {"TopMargin07", [](auto& c) { return FactoryTopMarginSet(c, 0xFE); },
         {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0x07, 0xF8, 0x83, 0xFE}},
        {"CommandCD", [](auto& c) { return FactoryCommandCD(c, 20, 0xFFDF); },
         {0x1B, 0x7C, 0x00, 0x09, 0x00, 0x0C, 0x52, 0xCD, 0x32, 0xE6, 0x14, 0x00, 0xDF, 0xFF}},
        {"CommandCA", [](auto& c) { return FactoryCommandCA(c, 5); },
         {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0xCA, 0x35, 0x65, 0x05}},
        {"Command4C", [](auto& c) { return FactoryCommand4C(c, 0x60, 0x12); },
         {0x1B, 0x7C, 0x00, 0x07, 0x00, 0x0C, 0x52, 0x4C, 0xB3, 0x26, 0x60, 0x12}},
        {"Command40", [](auto& c) { return FactoryCommand40(c, 0x03, 0x04); },
         {0x1B, 0x7C, 0x00, 0x07, 0x00, 0x0C, 0x52, 0x40, 0xBF, 0x20, 0x03, 0x04}},
        // 30 bytes go out; on a fresh frame the 19 after the command are zero.
        {"ApgCheckD5", [](auto& c) { return FactoryApgCheck(c, 0x02); },
         Concat({{0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0xD5, 0x2A, 0xEA, 0x02}, Bytes(19, 0x00)})},
    };
    // Built once and shared by the row test and the model test, which walks the rows in this
    // order.
    return cases;
}

class FactoryRowTest : public ConnectedBench, public ::testing::TestWithParam<RowCase> {};

TEST_P(FactoryRowTest, SendsExactlyItsFrameAlone) {
    EXPECT_EQ(GetParam().send(bench.context), result::kSuccess);

    const auto sends = SendCalls(bench.printer);
    ASSERT_EQ(sends.size(), 1u);
    // Compared whole, so a stray byte anywhere fails the row, including in the APG check's 19
    // trailing bytes.
    EXPECT_EQ(sends[0].bytes, GetParam().frame);
    EXPECT_EQ(sends[0].result, result::kSuccess);
    // Factory frames bypass the command buffer.
    EXPECT_EQ(bench.context.commandBuffer.length, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, FactoryRowTest, ::testing::ValuesIn(RowCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FactoryTest, ApgCheckCarriesWhatEarlierFramesLeftBehindIt) {
    // F1's 16-byte frame goes first, so its bytes 11 to 15 are still there when the APG check
    // sends 30 bytes behind its 11-byte frame.
    ASSERT_EQ(FactoryCommandF1(bench.context, 0x07, 0x0102, 0xA0B0, 0x09), result::kSuccess);
    ASSERT_EQ(FactoryApgCheck(bench.context, 0x02), result::kSuccess);

    const FrameList frames = SentFrames();
    ASSERT_EQ(frames.size(), 2u);
    // The 30 bytes are 11 frame bytes, then 5 left over from F1, then 14 zeros.
    EXPECT_EQ(frames[1],
              Concat({{0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0xD5, 0x2A, 0xEA, 0x02},
                      {0x02, 0x01, 0xB0, 0xA0, 0x09},  // bytes 11-15 of the F1 frame
                      Bytes(14, 0x00)}));
}

// A port, the model the bench gives that port, and the code that byte 5 must carry for that model.
struct ModelCase {
    const char* port;
    vprinter::Model model;
    std::uint8_t commandCode;
};

class FactoryModelTest : public ::testing::TestWithParam<ModelCase> {
protected:
    // Three printers on three ports, one of each model, so Connect chooses which model the frames
    // go to.
    TestBench bench{{{"USB001", vprinter::Model::M700},
                     {"USB002", vprinter::Model::M710},
                     {"USB003", vprinter::Model::M720}}};
};

TEST_P(FactoryModelTest, EveryFrameCarriesTheSelectedModelCode) {
    bench.Connect(GetParam().port);
    for (const RowCase& row : RowCases()) {
        SCOPED_TRACE(row.name);
        // Clearing before each row leaves only that row's send in the log.
        bench.printer.ClearLog();
        ASSERT_EQ(row.send(bench.context), result::kSuccess);
        const auto sends = SendCalls(bench.printer);
        ASSERT_EQ(sends.size(), 1u);
        ASSERT_EQ(sends[0].bytes.size(), row.frame.size());
        // The frame itself (byte 3 counts from byte 5 on); what the APG check
        // carries behind its frame depends on the rows sent before it.
        const std::size_t frameLength = row.frame[3] + 5u;
        Bytes expected(row.frame.begin(), row.frame.begin() + frameLength);
        // Only byte 5 changes between models; the rest of the frame is the M700 one.
        expected[5] = GetParam().commandCode;
        EXPECT_EQ(Bytes(sends[0].bytes.begin(), sends[0].bytes.begin() + frameLength), expected);
    }
}

// M700 and M710 share code 12, while M720 uses 14.
INSTANTIATE_TEST_SUITE_P(Models, FactoryModelTest,
                         ::testing::Values(ModelCase{"USB001", vprinter::Model::M700, 12},
                                           ModelCase{"USB002", vprinter::Model::M710, 12},
                                           ModelCase{"USB003", vprinter::Model::M720, 14}),
                         [](const auto& info) { return std::string(info.param.port); });

struct BidCase {
    const char* name;
    BidKind kind;
    bool typ;
    int colour;
    int value;
    Bytes parameters;  // frame bytes 10-13
};

class FactoryBidTest : public ConnectedBench, public ::testing::TestWithParam<BidCase> {};

// Bytes 0 to 9 are the same for every Bi-D case, and only bytes 10 to 13 vary.
TEST_P(FactoryBidTest, MapsTheItemAndCarriesTheSignedValue) {
    const BidCase& c = GetParam();
    ASSERT_EQ(FactoryBidSet(bench.context, c.kind, c.typ, c.colour, c.value), result::kSuccess);

    const auto sends = SendCalls(bench.printer);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].bytes,
              Concat({{0x1B, 0x7C, 0x00, 0x09, 0x00, 0x0C, 0x52, 0x00, 0xFF, 0x00}, c.parameters}));
}

// With typ set, the item byte is 0x00 for Eco and 0x01 to 0x03 for Vsd1 to Vsd3; without it, 0x10
// is added. Colour 1 sends 0x01 and any other colour sends 0x02. Values go as 16-bit two's
// complement, low byte first, so -35 becomes 0xFFDD and is sent as 0xDD 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Items, FactoryBidTest,
    ::testing::Values(BidCase{"TypVsd1BlackMinusOne", BidKind::Vsd1, true, 1, -1, {0x01, 0x01, 0xFF, 0xFF}},
                      BidCase{"TypVsd2Colour", BidKind::Vsd2, true, 2, 35, {0x02, 0x02, 0x23, 0x00}},
                      BidCase{"TypVsd3Zero", BidKind::Vsd3, true, 1, 0, {0x03, 0x01, 0x00, 0x00}},
                      BidCase{"TypEco", BidKind::Eco, true, 2, -35, {0x00, 0x02, 0xDD, 0xFF}},
                      BidCase{"PgVsd1", BidKind::Vsd1, false, 1, 1, {0x11, 0x01, 0x01, 0x00}},
                      BidCase{"PgVsd2AnyColourButOne", BidKind::Vsd2, false, 3, -2, {0x12, 0x02, 0xFE, 0xFF}},
                      BidCase{"PgVsd3", BidKind::Vsd3, false, 0, 7, {0x13, 0x02, 0x07, 0x00}},
                      BidCase{"PgEco", BidKind::Eco, false, 1, -128, {0x10, 0x01, 0x80, 0xFF}}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames of the sequence commands, as an M700 receives them.
Bytes C5(std::uint8_t code, std::uint8_t byte, std::uint16_t value) {
    // Expected C5 frame: a code, one byte, then a 16-bit value with its low byte first.
    return {0x1B, 0x7C, 0x00, 0x09, 0x00, 0x0C, 0x52, 0xC5, 0x3A, 0xE2, code, byte,
            static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}
Bytes CD(std::uint8_t code, std::uint16_t value) {
    // Expected CD frame, with byte 11 set to zero.
    return {0x1B, 0x7C, 0x00, 0x09, 0x00, 0x0C, 0x52, 0xCD, 0x32, 0xE6, code, 0x00,
            static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}
// Expected CA frame with its single parameter byte.
Bytes CA(std::uint8_t byte) { return {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0xCA, 0x35, 0x65, byte}; }

// These arbitrary values are passed straight through, so they can be spotted in the frames.
constexpr std::uint8_t kCode = 18;
constexpr std::uint8_t kFinal = 3;

// Expected sequence A: two fixed opening frames, one C5 per piece, the CA with the final byte, and
// a closing C5 the same as the first. A single piece makes five frames.
FrameList SequenceA(const std::vector<std::uint16_t>& pieces) {
    FrameList frames = {C5(36, 0, 200), CD(20, 0xFFDF)};
    for (const std::uint16_t piece : pieces) frames.push_back(C5(kCode, 1, piece));
    frames.push_back(CA(kFinal));
    frames.push_back(C5(36, 0, 200));
    return frames;
}

// Sequence B is ten fixed frames, and only the second and eighth, the C5 frames with code 34,
// carry the caller's values.
FrameList SequenceB(std::uint16_t first, std::uint16_t second) {
    return {CD(20, 72),  C5(34, 1, first), C5(36, 0, 200),  CA(5),          CD(16, 367),
            CD(20, 466), CD(16, 510),      C5(34, 1, second), C5(36, 0, 200), CD(16, 118)};
}

// Returns a copy of a with b appended.
FrameList Join(FrameList a, const FrameList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct SplitCase {
    const char* name;
    std::uint32_t count;
    std::vector<std::uint16_t> pieces;
};

class FactorySequenceATest : public FactoryTest,
                             public ::testing::WithParamInterface<SplitCase> {};

// Counts up to 30000 go as one piece. Above that, the count goes as as many 30000 pieces as fit,
// then the rest, even when the rest is zero: 60000 gives 30000, 30000 and 0, while 30000 gives
// only 30000.
TEST_P(FactorySequenceATest, SplitsTheCountIntoPiecesOfAtMost30000) {
    ASSERT_EQ(FactorySequenceA(bench.context, kCode, GetParam().count, kFinal), result::kSuccess);
    EXPECT_EQ(SentFrames(), SequenceA(GetParam().pieces));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FactorySequenceATest,
    ::testing::Values(SplitCase{"Small", 100, {100}},
                      SplitCase{"Zero", 0, {0}},
                      SplitCase{"ExactlyOnePiece", 30000, {30000}},
                      SplitCase{"OnePieceAndOne", 30001, {30000, 1}},
                      SplitCase{"TwoPiecesAndNothing", 60000, {30000, 30000, 0}},
                      SplitCase{"TwoPiecesAndRest", 65535, {30000, 30000, 5535}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FactoryTest, SequenceBIsTheFixedChainAroundBothValues) {
    // Both values land in their C5 frames unchanged, 1000 in the second frame and 0x1234 in the
    // eighth.
    ASSERT_EQ(FactorySequenceB(bench.context, 1000, 0x1234), result::kSuccess);
    EXPECT_EQ(SentFrames(), SequenceB(1000, 0x1234));
}

TEST_F(FactoryTest, StepKindChoosesTheSequences) {
    // The 35000 passed to the step below splits into 30000 and 5000.
    const FrameList a = SequenceA({30000, 5000});
    const FrameList ab = Join(a, SequenceB(700, 800));
    // Kind 1 runs sequence A alone, kinds 2 to 5 run A and then B, and kinds -1, 0 and 6 send
    // nothing yet still report success.
    const struct {
        int kind;
        FrameList expected;
    } kinds[] = {{-1, {}}, {0, {}}, {1, a}, {2, ab}, {3, ab}, {4, ab}, {5, ab}, {6, {}}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        bench.printer.ClearLog();
        ASSERT_EQ(FactorySequenceStep(bench.context, k.kind, kCode, 35000, kFinal, 700, 800),
                  result::kSuccess);
        EXPECT_EQ(SentFrames(), k.expected);
    }
}

struct SequenceFailureCase {
    const char* name;
    std::function<ResultCode(AdjustContext&)> run;
    int failingSend;
};

class FactorySequenceFailureTest : public FactoryTest,
                                   public ::testing::WithParamInterface<SequenceFailureCase> {};

TEST_P(FactorySequenceFailureTest, StopsAtTheFirstFailedFrame) {
    // Makes the given send, counted from one, fail with a port error.
    bench.printer.FailCall(vprinter::Op::SendDataChannel, GetParam().failingSend,
                           result::kPortIoFailure);

    EXPECT_EQ(GetParam().run(bench.context), result::kPortIoFailure);
    // The failed send is the last one logged, nothing follows it, and its error is returned
    // unchanged.
    EXPECT_EQ(SendCalls(bench.printer).size(), static_cast<std::size_t>(GetParam().failingSend));
}

// Sequence A of 30001 is six frames (C5, CD, the 30000 piece, the piece of 1, CA and C5), so send
// 4 is the piece of 1; send 6 of B is CD(20, 466).
INSTANTIATE_TEST_SUITE_P(
    Failures, FactorySequenceFailureTest,
    ::testing::Values(
        SequenceFailureCase{"AAtTheFirstFrame",
                            [](auto& c) { return FactorySequenceA(c, kCode, 30001, kFinal); }, 1},
        SequenceFailureCase{"AAtTheRest",
                            [](auto& c) { return FactorySequenceA(c, kCode, 30001, kFinal); }, 4},
        SequenceFailureCase{"BInTheMiddle", [](auto& c) { return FactorySequenceB(c, 1, 2); }, 6},
        // Sequence A of 100 is five frames; the third of B is the eighth send.
        SequenceFailureCase{"StepInsideB",
                            [](auto& c) { return FactorySequenceStep(c, 2, kCode, 100, kFinal, 1, 2); },
                            8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze::test
