/*
 * Each screen primitive first updates the fake's own view of the window (memo text, colour,
 * cursor, enabled flags, per-control maps) and then logs a name/argument pair through Record,
 * which also fires the `onCall` hook. ShowMessage additionally keeps the full request, runs
 * `onMessage`, and takes its answer from the scripted queue. The query methods read those maps and
 * return nothing for a control, item or field that was never set.
 */
#include "FakeOperatorScreen.h"

namespace dazeze::test {
namespace {

// Any value outside the three enumerators falls through the switch and is recorded as "?".
const char* ColorName(MemoColor color) {
    switch (color) {
    case MemoColor::Black: return "black";
    case MemoColor::Blue: return "blue";
    case MemoColor::Red: return "red";
    }
    return "?";
}

}  // namespace

// The call is appended before the hook runs, so `onCall` already sees it as the last entry of
// Calls(); the argument defaults to empty for primitives such as Repaint.
void FakeOperatorScreen::Record(std::string name, std::string argument) {
    calls_.push_back({std::move(name), std::move(argument)});
    // A copy: the hook may record more and move the vector.
    if (onCall) onCall(Call(calls_.back()));
}

void FakeOperatorScreen::MemoReplace(std::string_view text) {
    // The whole resulting memo is recorded, whereas MemoAppend records only the appended fragment.
    memo_ = std::string(text);
    Record("MemoReplace", memo_);
}

void FakeOperatorScreen::MemoAppend(std::string_view text) {
    memo_ += text;
    Record("MemoAppend", std::string(text));
}

void FakeOperatorScreen::MemoAddLine(std::string_view text) {
    // A newline goes only between lines: "a" then "b" gives "a\nb", and a first line after
    // MemoClear gets no leading newline.
    if (!memo_.empty()) memo_ += '\n';
    memo_ += text;
    Record("MemoAddLine", std::string(text));
}

void FakeOperatorScreen::MemoClear() {
    memo_.clear();
    Record("MemoClear");
}

void FakeOperatorScreen::SetMemoColor(MemoColor color) {
    color_ = color;
    Record("SetMemoColor", ColorName(color));
}

void FakeOperatorScreen::SetCursor(CursorShape shape) {
    cursor_ = shape;
    Record("SetCursor", shape == CursorShape::Hourglass ? "hourglass" : "normal");
}

void FakeOperatorScreen::SetWindowEnabled(bool enabled) {
    windowEnabled_ = enabled;
    Record("SetWindowEnabled", enabled ? "on" : "off");
}

void FakeOperatorScreen::StartReenableTimer() {
    ++timerStarts_;
    Record("StartReenableTimer");
}

void FakeOperatorScreen::Repaint() { Record("Repaint"); }

void FakeOperatorScreen::FocusControl(std::string_view name) {
    focused_ = std::string(name);
    Record("FocusControl", focused_);
}

void FakeOperatorScreen::SetControlEnabled(std::string_view name, bool enabled) {
    controls_[std::string(name)] = enabled;
    // Recorded as the name plus " on" or " off", e.g. "Print off".
    Record("SetControlEnabled", std::string(name) + (enabled ? " on" : " off"));
}

void FakeOperatorScreen::SetRadioItemEnabled(std::string_view group, int item, bool enabled) {
    // Keyed by group and item together; for example group "mode", item 2, disabled is recorded as
    // "mode[2] off".
    radioItems_[{std::string(group), item}] = enabled;
    Record("SetRadioItemEnabled",
           std::string(group) + "[" + std::to_string(item) + "]" + (enabled ? " on" : " off"));
}

MessageAnswer FakeOperatorScreen::ShowMessage(const MessageRequest& request) {
    messages_.push_back(request);
    Record("ShowMessage", request.text);
    // The hook runs before an answer is chosen, so a test can change the printer before the caller
    // acts on the reply.
    if (onMessage) onMessage(request);
    // Queued answers are used first in, first out, one per message; once the queue is empty every
    // box is answered Ok.
    if (answers_.empty()) return MessageAnswer::Ok;
    MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> FakeOperatorScreen::AskSaveFileName(const SaveFileRequest& request) {
    Record("AskSaveFileName", request.caption);
    return saveFileName;
}

void FakeOperatorScreen::ShowAdjustedItem(AdjustedField field, std::string_view text) {
    adjusted_[field] = std::string(text);
    // The map is keyed by the field itself, but the record names the field's control.
    Record("ShowAdjustedItem", std::string(AdjustedFieldOf(field).control) + "=" + std::string(text));
}

std::optional<std::string> FakeOperatorScreen::AdjustedItem(AdjustedField field) const {
    auto found = adjusted_.find(field);
    if (found == adjusted_.end()) return std::nullopt;
    return found->second;
}

// The job is not inspected; only the title is recorded, and `approvePrints` alone decides the
// result.
bool FakeOperatorScreen::ApprovePrint(const PrinterJob&, std::string_view title) {
    Record("ApprovePrint", std::string(title));
    return approvePrints;
}

std::optional<bool> FakeOperatorScreen::ControlEnabled(const std::string& name) const {
    auto found = controls_.find(name);
    if (found == controls_.end()) return std::nullopt;
    return found->second;
}

std::optional<bool> FakeOperatorScreen::RadioItemEnabled(const std::string& group, int item) const {
    auto found = radioItems_.find({group, item});
    if (found == radioItems_.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> FakeOperatorScreen::CallsNamed(const std::string& name) const {
    std::vector<std::string> arguments;
    for (const auto& call : calls_) {
        // Arguments keep call order, and repeated calls are kept.
        if (call.name == name) arguments.push_back(call.argument);
    }
    return arguments;
}

}  // namespace dazeze::test
