/*
 * Implements the console operator screen. Memo calls collect text into a list of lines, and each
 * line is marked red if any part of it was added while the colour was red; WriteMemo later prints
 * the lines, sending red ones to both streams. ShowMessage prints every box. For a question, or a
 * box that waits for the technician, it then reads an answer from the terminal, takes OK under
 * --yes, or cancels or throws ConsoleStop when nobody can answer. AskSaveFileName hands out a
 * preset file name once, then asks on the terminal with the same fallbacks.
 */
#include "service/ConsoleScreen.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <utility>

namespace dazeze::service {
namespace {

// Works byte by byte; the unsigned char cast keeps std::tolower defined for bytes above 127, so
// answers such as "OK" or "Yes" compare equal to the lowercase words.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Box texts carry "\n" (and once "\r\n") between their lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> parts;
    // Always yields at least one part: "a\nb" gives "a" and "b", "a\n" gives "a" and an empty last
    // part, and "" gives one empty part. A '\r' just before each '\n' is dropped.
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view part = text.substr(0, end);
        if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
        parts.push_back(part);
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

// Besides an explicit flag, only the combination of OK-only buttons and the error icon counts; an
// OK-only box with any other icon, or any OK/Cancel box, needs the flag to wait.
bool WaitsForTechnician(const MessageRequest& request) {
    return request.waitsForTechnician ||
           (request.buttons == MessageButtons::Ok && request.icon == MessageIcon::Error);
}

ConsoleScreen::ConsoleScreen(std::istream& in, std::ostream& out, std::ostream& err, ConsoleSettings settings)
    : in_(in), out_(out), err_(err), settings_(settings) {}

// The first part of the text continues the last memo line unless the memo is empty or startNewLine
// is set; each later part starts a line of its own. E.g. memo ["Ink"] plus MemoAppend("ing\nDone")
// gives ["Inking", "Done"].
void ConsoleScreen::AddText(std::string_view text, bool startNewLine) {
    const bool red = color_ == MemoColor::Red;
    // Stays set for the screen's whole life, even after the memo is cleared or replaced.
    showedRed_ = showedRed_ || red;
    bool first = true;
    for (std::string_view part : SplitLines(text)) {
        if (lines_.empty() || startNewLine || !first) {
            lines_.push_back({std::string(part), red});
        } else {
            lines_.back().text += part;
            // A continued line stays red once any red text has joined it.
            lines_.back().red = lines_.back().red || red;
        }
        first = false;
    }
}

void ConsoleScreen::MemoReplace(std::string_view text) {
    lines_.clear();
    // Skipping an empty text keeps the memo empty; AddText would otherwise add one empty line.
    if (!text.empty()) AddText(text, true);
}

void ConsoleScreen::MemoAppend(std::string_view text) { AddText(text, false); }

void ConsoleScreen::MemoAddLine(std::string_view text) { AddText(text, true); }

void ConsoleScreen::MemoClear() { lines_.clear(); }

void ConsoleScreen::SetMemoColor(MemoColor color) { color_ = color; }

std::vector<std::string> ConsoleScreen::MemoLines() const {
    std::vector<std::string> texts;
    for (const Line& line : lines_) texts.push_back(line.text);
    return texts;
}

void ConsoleScreen::WriteMemo() const {
    for (const Line& line : lines_) {
        out_ << line.text << '\n';
        // Red lines appear on both streams, so standard error carries only the refusals and
        // failures.
        if (line.red) err_ << line.text << '\n';
    }
    out_.flush();
    err_.flush();
}

std::optional<std::string> ConsoleScreen::ReadLine() {
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
    // Drops the carriage return of CRLF input, so "ok\r" still counts as "ok".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

MessageAnswer ConsoleScreen::ShowMessage(const MessageRequest& request) {
    const std::string heading = request.caption.empty() ? std::string() : request.caption + ": ";
    out_ << heading << request.text << '\n';
    const bool question = request.buttons == MessageButtons::OkCancel;
    const bool waits = WaitsForTechnician(request);
    // A plain information box is answered OK without reading any input.
    if (!question && !waits) return MessageAnswer::Ok;  // information only

    if (settings_.interactive) {
        out_ << (question ? "OK or Cancel? [ok/cancel] " : "Press Enter when done. ") << std::flush;
        const std::optional<std::string> answer = ReadLine();
        // At end of input, a waiting box stops the function, while a question is taken as Cancel.
        if (!answer) {
            if (waits) throw ConsoleStop("no answer to \"" + request.text + "\" (end of input)");
            return MessageAnswer::Cancel;
        }
        // For a waiting box, any line, even an empty one, stands for Enter.
        if (!question) return MessageAnswer::Ok;
        const std::string word = Lowered(*answer);
        // Only ok, o, y or yes, in any case, mean OK; anything else, including an empty line,
        // cancels.
        return word == "ok" || word == "o" || word == "y" || word == "yes" ? MessageAnswer::Ok
                                                                           : MessageAnswer::Cancel;
    }
    // With no terminal and no --yes, questions cancel and waiting boxes stop the function.
    if (!settings_.assumeYes) {
        if (waits) {
            throw ConsoleStop("\"" + request.text + "\" waits for the technician; run at a terminal or with --yes");
        }
        out_ << "(Cancel: no terminal and no --yes)\n";
        return MessageAnswer::Cancel;
    }
    // The count covers every waiting box answered by --yes on this screen and is never reset;
    // questions do not count. With a limit of 20, the 21st such box throws.
    if (waits && ++unattendedPrompts_ > kUnattendedPromptLimit) {
        throw ConsoleStop("\"" + request.text + "\" came back " + std::to_string(kUnattendedPromptLimit) +
                          " times with --yes; nobody seems to be at the printer");
    }
    out_ << "(OK: --yes)\n";
    return MessageAnswer::Ok;
}

std::optional<std::string> ConsoleScreen::AskSaveFileName(const SaveFileRequest& request) {
    // std::exchange hands the preset name out and empties it, so the next dialog asks;
    // saveFileUsed_ only changes the ConsoleStop wording below.
    if (saveFileName_) {
        saveFileUsed_ = true;
        return std::exchange(saveFileName_, std::nullopt);
    }
    // With nobody at a terminal, --yes cancels the dialog; without --yes the function stops.
    if (!settings_.interactive) {
        if (settings_.assumeYes) {
            out_ << request.caption << ": (Cancel: no other file to choose)\n";
            return std::nullopt;
        }
        throw ConsoleStop("\"" + request.caption + "\" " +
                          (saveFileUsed_ ? "came back for another file" : "needs a file name") +
                          "; run at a terminal or with --yes");
    }
    out_ << request.caption << " (file name, empty to cancel): " << std::flush;
    std::optional<std::string> name = ReadLine();
    // End of input stops the function, while an empty line is a deliberate Cancel.
    if (!name) throw ConsoleStop("no file name for \"" + request.caption + "\" (end of input)");
    if (name->empty()) return std::nullopt;
    return name;
}

}  // namespace dazeze::service
