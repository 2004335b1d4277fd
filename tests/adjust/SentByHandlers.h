#pragma once
// What the adjustment handlers sent: factory frames as hex text, to compare
// with frames written out by hand, and a print button's bytes beside those
// of its job.

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "virtual/VirtualPrinter.h"

namespace dazeze::test {

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += (text.empty() ? "" : " ") + std::string(digits);
    }
    return text;
}

// Every data channel call that carried a factory frame (ESC '|'), accepted
// or not, in order; the status wait's resets are left out.
inline std::vector<std::string> FactoryFramesSent(const vprinter::VirtualPrinter& printer) {
    std::vector<std::string> frames;
    for (const vprinter::CallRecord& call : printer.Calls()) {
        if (call.op == vprinter::Op::SendDataChannel && call.bytes.size() >= 2 && call.bytes[0] == 0x1B &&
            call.bytes[1] == 0x7C) {
            frames.push_back(Hex(call.bytes) + (call.result == result::kSuccess ? "" : " (failed)"));
        }
    }
    return frames;
}

inline int StatusInquiries(const vprinter::VirtualPrinter& printer) {
    int inquiries = 0;
    for (const vprinter::CallRecord& call : printer.Calls()) inquiries += call.op == vprinter::Op::InquireStatus;
    return inquiries;
}

// Whether `sent` is `job` followed by nothing but the reset command, which
// the wait for the end of the page sends on every poll.
inline ::testing::AssertionResult JobThenResets(const std::vector<std::uint8_t>& sent,
                                                const std::vector<std::uint8_t>& job) {
    if (job.empty()) return ::testing::AssertionFailure() << "the job sent nothing";
    if (sent.size() < job.size() || !std::equal(job.begin(), job.end(), sent.begin())) {
        return ::testing::AssertionFailure() << "the job's " << job.size() << " bytes do not begin the "
                                             << sent.size() << " sent";
    }
    for (std::size_t i = job.size(); i < sent.size(); i += 2) {
        if (i + 1 >= sent.size() || sent[i] != 0x1B || sent[i + 1] != 0x40) {
            return ::testing::AssertionFailure() << "byte " << i << " after the job is no reset";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace dazeze::test
