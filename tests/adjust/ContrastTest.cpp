// The display contrast as it is read for its panel: the stored signed byte,
// shown only after the emptied panel has been on screen for the pause.

#include <gtest/gtest.h>

#include <vector>

#include "TestBench.h"
#include "adjust/DazezeContrast.h"

namespace dazeze {
namespace {

using test::TestBench;
using vprinter::Op;

class ContrastTest : public ::testing::Test {
protected:
    void SetUp() override { bench.Connect(); }
    TestBench bench;
};

TEST_F(ContrastTest, ShowsTheStoredSignedValueAfterThePause) {
    struct Case { std::uint8_t stored; int value; };
    for (Case c : {Case{0x00, 0}, Case{0x10, 16}, Case{0x01, 1}, Case{0xFF, -1}, Case{0xF0, -16}}) {
        SCOPED_TRACE(static_cast<int>(c.stored));
        bench.printer.Unit("USB001").eeprom[132] = c.stored;
        bench.printer.ClearLog();
        bench.screen.ClearCalls();
        const std::int64_t sleptBefore = bench.clock.SleptMs();
        std::vector<std::int64_t> sleptWhenShown;
        std::size_t repaintsWhenShown = 99;
        int value = 999;
        ASSERT_EQ(ContrastReadForDisplay(bench.context, [&] {
                                             sleptWhenShown.push_back(bench.clock.SleptMs());
                                             repaintsWhenShown = bench.screen.CallsNamed("Repaint").size();
                                         },
                                         value),
                  result::kSuccess);
        EXPECT_EQ(value, c.value);
        // Shown empty before the pause, then one repaint, then the pause.
        EXPECT_EQ(sleptWhenShown, std::vector<std::int64_t>{sleptBefore});
        EXPECT_EQ(repaintsWhenShown, 0u);
        EXPECT_EQ(bench.screen.CallsNamed("Repaint").size(), 1u);
        EXPECT_EQ(bench.clock.SleptMs() - sleptBefore, 500);
        // One read of the contrast cell and nothing else: no status step.
        ASSERT_EQ(bench.printer.Calls().size(), 1u);
        EXPECT_EQ(bench.printer.Calls()[0].op, Op::ReadEeprom);
        EXPECT_EQ(bench.printer.Calls()[0].bytes[0], 132);
    }
}

TEST_F(ContrastTest, AFailedReadShowsNothingAndKeepsTheValue) {
    bench.printer.FailCall(Op::ReadEeprom, 1, result::kLinkError);
    bool shown = false;
    int value = 7;
    EXPECT_EQ(ContrastReadForDisplay(bench.context, [&] { shown = true; }, value), result::kLinkError);
    EXPECT_FALSE(shown);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(bench.clock.SleptMs(), 0);
    EXPECT_TRUE(bench.screen.CallsNamed("Repaint").empty());
}

}  // namespace
}  // namespace dazeze
