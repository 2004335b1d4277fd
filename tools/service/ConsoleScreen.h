#pragma once
// The operator screen of the command line: the status memo is kept as lines
// and written out when the function ends, red texts go to standard error as
// well, information boxes are printed and questions are asked on the terminal
// (or answered by --yes, or refused when nobody is there to answer).

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "link/OperatorScreen.h"

namespace dazeze::service {

// A prompt that waits for the technician to act on the printer could not be
// answered (no terminal and no --yes, end of input, or --yes without anyone
// acting on the printer): the function is stopped. Thrown out of ShowMessage.
class ConsoleStop : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ConsoleSettings {
    bool interactive = false;  // a technician at a terminal reads and answers
    bool assumeYes = false;    // --yes: every question gets the answer that goes on
};

// Whether a box waits for the technician to do something at the printer:
// one that says so, and the paper prompt (an OK-only box with the error
// icon). Other OK-only boxes only inform.
bool WaitsForTechnician(const MessageRequest& request);

class ConsoleScreen : public OperatorScreen {
public:
    // With --yes and nobody at a terminal, a waiting prompt that keeps coming
    // back means nobody is acting on the printer; after this many we stop
    // rather than poll for ever.
    static constexpr int kUnattendedPromptLimit = 20;

    ConsoleScreen(std::istream& in, std::ostream& out, std::ostream& err, ConsoleSettings settings);

    void MemoReplace(std::string_view text) override;
    void MemoAppend(std::string_view text) override;
    void MemoAddLine(std::string_view text) override;
    void MemoClear() override;
    void SetMemoColor(MemoColor color) override;
    // Nothing to show on a terminal for these.
    void SetCursor(CursorShape) override {}
    void SetWindowEnabled(bool) override {}
    void StartReenableTimer() override {}
    void Repaint() override {}
    void FocusControl(std::string_view) override {}
    void SetControlEnabled(std::string_view, bool) override {}
    void SetRadioItemEnabled(std::string_view, int, bool) override {}
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    // The file a command was given, once; after it (a file refused or not
    // to be replaced brings the dialog back) a name asked on the terminal,
    // empty for Cancel. With nobody to ask, --yes cancels (the question
    // that follows a cancelled dialog gets OK from --yes too), and without
    // --yes, or at the end of the input, the function is stopped
    // (ConsoleStop): a dialog that keeps coming back must not loop.
    std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) override;

    // Whether a box that waits for the technician can be answered at all (a
    // terminal, or --yes); a function built on such boxes checks before it
    // sends the printer anything.
    bool CanWaitForTechnician() const { return settings_.interactive || settings_.assumeYes; }

    // A file name given on the command line, answered to the next save dialog.
    void SetSaveFileName(std::optional<std::string> name) { saveFileName_ = std::move(name); }

    // The memo as it stands, one entry per line.
    std::vector<std::string> MemoLines() const;
    // Whether a red text (refusal or failure) was shown during the function.
    bool ShowedRedText() const { return showedRed_; }
    // Writes the memo lines to the output stream and the red ones to the
    // error stream as well.
    void WriteMemo() const;

private:
    struct Line {
        std::string text;
        bool red = false;
    };
    void AddText(std::string_view text, bool startNewLine);
    std::optional<std::string> ReadLine();

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    ConsoleSettings settings_;
    std::vector<Line> lines_;
    MemoColor color_ = MemoColor::Black;
    bool showedRed_ = false;
    int unattendedPrompts_ = 0;
    std::optional<std::string> saveFileName_;
    bool saveFileUsed_ = false;  // the given name went to a dialog already
};

}  // namespace dazeze::service
