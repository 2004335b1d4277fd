#pragma once
// Records every primitive the core asks of the screen and answers modal
// questions from a script, so tests see exactly what the technician would.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/OperatorScreen.h"

namespace dazeze::test {

class FakeOperatorScreen : public OperatorScreen {
public:
    // One recorded primitive, e.g. {"MemoReplace", "Printer is ready."}.
    struct Call {
        std::string name;
        std::string argument;
        bool operator==(const Call&) const = default;
    };

    void MemoReplace(std::string_view text) override;
    void MemoAppend(std::string_view text) override;
    void MemoAddLine(std::string_view text) override;
    void MemoClear() override;
    void SetMemoColor(MemoColor color) override;
    void SetCursor(CursorShape shape) override;
    void SetWindowEnabled(bool enabled) override;
    void StartReenableTimer() override;
    void Repaint() override;
    void FocusControl(std::string_view name) override;
    void SetControlEnabled(std::string_view name, bool enabled) override;
    void SetRadioItemEnabled(std::string_view group, int item, bool enabled) override;
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) override;
    // Recorded as {"ShowAdjustedItem", "<control>=<text>"}.
    void ShowAdjustedItem(AdjustedField field, std::string_view text) override;
    // Recorded as {"ApprovePrint", title}; approved unless `approvePrints` says no.
    bool ApprovePrint(const PrinterJob& job, std::string_view title) override;

    // The memo as the window would show it, lines joined with "\n".
    const std::string& MemoText() const { return memo_; }
    MemoColor Color() const { return color_; }
    CursorShape Cursor() const { return cursor_; }
    bool WindowEnabled() const { return windowEnabled_; }
    int ReenableTimerStarts() const { return timerStarts_; }
    std::string FocusedControl() const { return focused_; }
    // Last enabled state set for a control / radio item (nothing if never set).
    std::optional<bool> ControlEnabled(const std::string& name) const;
    std::optional<bool> RadioItemEnabled(const std::string& group, int item) const;

    // The text last put into an "Adjusted items" field (nothing if never).
    std::optional<std::string> AdjustedItem(AdjustedField field) const;

    const std::vector<Call>& Calls() const { return calls_; }
    // Only the calls with this primitive name.
    std::vector<std::string> CallsNamed(const std::string& name) const;
    void ClearCalls() { calls_.clear(); }

    // Messages shown so far and the answers to give; without a scripted
    // answer a message box is answered with Ok. `onMessage` runs before the
    // answer is returned (e.g. to load paper in the virtual printer).
    const std::vector<MessageRequest>& Messages() const { return messages_; }
    void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
    std::function<void(const MessageRequest&)> onMessage;
    // Runs after every recorded primitive (e.g. to let a busy virtual printer
    // become ready once the wait has polled a few times).
    std::function<void(const Call&)> onCall;
    std::optional<std::string> saveFileName;
    bool approvePrints = true;

private:
    void Record(std::string name, std::string argument = {});

    std::string memo_;
    MemoColor color_ = MemoColor::Black;
    CursorShape cursor_ = CursorShape::Normal;
    bool windowEnabled_ = true;
    int timerStarts_ = 0;
    std::string focused_;
    std::map<std::string, bool> controls_;
    std::map<std::pair<std::string, int>, bool> radioItems_;
    std::map<AdjustedField, std::string> adjusted_;
    std::vector<Call> calls_;
    std::vector<MessageRequest> messages_;
    std::deque<MessageAnswer> answers_;
};

}  // namespace dazeze::test
