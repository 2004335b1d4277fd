// Limits no caller may cross: the program shows what went wrong and ends with
// a failure status, never one that passes for a clean exit.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "print/DazezeRaster.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

struct ContractCase {
    const char* name;
    std::function<void(AdjustContext&)> violate;
    const char* shown;  // regular expression of the message box line
};

class RasterDeathTest : public ConnectedBench, public ::testing::TestWithParam<ContractCase> {};

TEST_P(RasterDeathTest, ShowsTheErrorAndExitsWithSoftwareFailure) {
    bench.screen.onMessage = EchoMessageToStderr;
    EXPECT_EXIT(GetParam().violate(bench.context), ::testing::ExitedWithCode(70),
                GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RasterDeathTest,
    ::testing::Values(
        ContractCase{"DataSendOfMoreThanThousand",
                     [](auto& c) {
                         const Bytes bytes = Pattern(1001);
                         DataSend(c, bytes.data(), 1001);
                     },
                     "box owner=None caption=Error icon=Error buttons=Ok text=DataSend\\(\\) error"},
        ContractCase{"RepeatSendOf130", [](auto& c) { RepeatSend(c, 130, 0x00); },
                     "box owner=None caption=Error icon=Error buttons=Ok text=RepeatSend\\(\\) error"},
        ContractCase{"RepeatSendOfNothing", [](auto& c) { RepeatSend(c, 0, 0x00); },
                     "text=RepeatSend\\(\\) error"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze::test
