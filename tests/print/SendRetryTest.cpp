// The send procedure when the printer does not take the data: retry while it
// is busy, prompt for paper while it has none, give up on any other error,
// and keep the content whenever a send fails.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestBench.h"
#include "link/DazezeStatusControl.h"
#include "print/DazezeRaster.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

// The ConnectedBench base is built first, so the bench is already connected when SetUp stores the
// content.
class SendRetryTest : public ConnectedBench, public ::testing::Test {
protected:
    // FailedSendTest expects one send in total, so DataSend only fills the command buffer here and
    // the 40 bytes leave only when a test calls BufferFlush.
    void SetUp() override { ASSERT_EQ(DataSend(bench.context, content), result::kSuccess); }

    // Every send attempt carried exactly the held content.
    void ExpectEveryAttemptCarriedTheContent() {
        for (const auto& send : SendCalls(bench.printer)) EXPECT_EQ(send.bytes, content);
    }

    // Bytes 7 through 46, all different, so a resend that is shifted or partial would not compare
    // equal to this.
    const Bytes content = Pattern(40, 7);
};

class BusyRefusalTest : public SendRetryTest, public ::testing::WithParamInterface<int> {};

// With N refusals the flush makes N+1 sends: N refused with kLinkError, then one accepted. For
// example, 3 refusals give 4 sends, 3 sleeps and one packet, and the buffer is emptied.
TEST_P(BusyRefusalTest, ResendsTheSameBytesUntilTheyAreTaken) {
    const int refusals = GetParam();
    bench.printer.RefuseData(refusals);
    // Sleeps are counted from here, so those made while connecting or storing the content are
    // excluded.
    const int sleepsBefore = bench.clock.SleepCount();

    ASSERT_EQ(BufferFlush(bench.context), result::kSuccess);

    const auto sends = SendCalls(bench.printer);
    ASSERT_EQ(sends.size(), static_cast<std::size_t>(refusals + 1));
    for (int i = 0; i < refusals; ++i) EXPECT_EQ(sends[i].result, result::kLinkError);
    EXPECT_EQ(sends.back().result, result::kSuccess);
    ExpectEveryAttemptCarriedTheContent();
    EXPECT_EQ(bench.printer.DataPackets(), std::vector<Bytes>{content});
    // A busy printer is waited for, never prompted.
    EXPECT_EQ(bench.clock.SleepCount() - sleepsBefore, refusals);
    EXPECT_TRUE(bench.screen.Messages().empty());
    EXPECT_EQ(bench.context.commandBuffer.length, 0);
}

INSTANTIATE_TEST_SUITE_P(Refusals, BusyRefusalTest, ::testing::Values(1, 3));

class PaperOutTest : public SendRetryTest, public ::testing::WithParamInterface<int> {};

// Each refused send brings up one prompt. With parameter 2, the first prompt leaves the paper out,
// the resend is refused again, and the second prompt loads it: 3 sends and 2 messages.
TEST_P(PaperOutTest, PromptsOncePerRefusalAndResendsAfterOk) {
    const int promptsUntilLoaded = GetParam();
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);
    int prompts = 0;
    // Runs before ShowMessage returns Ok, so the printer is already ready when the send procedure
    // resends.
    bench.screen.onMessage = [&](const MessageRequest&) {
        if (++prompts == promptsUntilLoaded) bench.printer.SetState(printer_state::kReady);
    };

    ASSERT_EQ(BufferFlush(bench.context), result::kSuccess);

    const auto& messages = bench.screen.Messages();
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(promptsUntilLoaded));
    for (const MessageRequest& message : messages) {
        EXPECT_EQ(message.owner, MessageOwner::MainWindow);
        EXPECT_EQ(message.text, kPaperNotLoadedText);
        EXPECT_EQ(message.caption, "Error");
        EXPECT_EQ(message.icon, MessageIcon::Error);
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
    }
    const auto sends = SendCalls(bench.printer);
    ASSERT_EQ(sends.size(), static_cast<std::size_t>(promptsUntilLoaded + 1));
    EXPECT_EQ(sends.back().result, result::kSuccess);
    ExpectEveryAttemptCarriedTheContent();
    EXPECT_EQ(bench.printer.DataPackets(), std::vector<Bytes>{content});
}

INSTANTIATE_TEST_SUITE_P(Prompts, PaperOutTest, ::testing::Values(1, 2));

// `arrange` puts the printer into a fault and `expected` is the code BufferFlush must return.
struct FailedSendCase {
    const char* name;
    std::function<void(vprinter::VirtualPrinter&)> arrange;
    ResultCode expected;
};

class FailedSendTest : public SendRetryTest,
                       public ::testing::WithParamInterface<FailedSendCase> {};

// Every case stops after one send attempt: the failure is returned, the buffer keeps the content,
// nothing reaches the printer and no box is shown.
TEST_P(FailedSendTest, ReturnsTheFailureAndKeepsTheContent) {
    GetParam().arrange(bench.printer);

    EXPECT_EQ(BufferFlush(bench.context), GetParam().expected);

    EXPECT_EQ(SendCalls(bench.printer).size(), 1u);
    EXPECT_EQ(Held(bench.context), content);
    EXPECT_TRUE(bench.printer.DataPackets().empty());
    EXPECT_TRUE(bench.screen.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSendTest,
    ::testing::Values(
        FailedSendCase{"PortIoFailure",
                       [](auto& printer) {
                           printer.FailCall(vprinter::Op::SendDataChannel, 1, result::kPortIoFailure);
                       },
                       result::kPortIoFailure},
        FailedSendCase{"LinkErrorOtherThanRefusal",
                       [](auto& printer) {
                           printer.FailCall(vprinter::Op::SendDataChannel, 1, result::kLinkError);
                       },
                       result::kLinkError},
        FailedSendCase{"PrinterErrorOtherThanPaperOut",
                       [](auto& printer) { printer.SetState(printer_state::kError, 4); },
                       result::kPrinterError},
        FailedSendCase{"StatusInquiryFailsAfterRefusal",
                       [](auto& printer) {
                           // The refusal makes the send procedure inquire status; that inquiry
                           // fails with kLinkDown, which BufferFlush returns unchanged, with no
                           // resend.
                           printer.RefuseData(1);
                           printer.FailCall(vprinter::Op::InquireStatus, 1, result::kLinkDown);
                       },
                       result::kLinkDown}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze::test
