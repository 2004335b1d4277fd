// The command line's operator screen: how it keeps the memo, what it answers
// when nobody is at a terminal, and what it asks when somebody is.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "TestBench.h"
#include "link/DazezeStatusControl.h"
#include "service/ConsoleScreen.h"

namespace dazeze::service {
namespace {

// An OK/Cancel question. Unattended it is cancelled. --yes, or a typed ok or yes in any case,
// gives Ok. Any other answer, end of input included, cancels.
const MessageRequest kQuestion{MessageOwner::MainWindow, "Do you write?", "Confirm", MessageIcon::Question,
                               MessageButtons::OkCancel};
// An Ok-only error box with the paper text. The cases below show that, unlike the question, it
// stops a function that nobody answers.
const MessageRequest kPaperPrompt{MessageOwner::MainWindow, std::string(kPaperNotLoadedText), "Error",
                                  MessageIcon::Error, MessageButtons::Ok};
// An Ok-only information box, answered Ok whoever is there and without reading any input.
const MessageRequest kInformation{MessageOwner::MainWindow, "Restart the printer and click the [Get Status] button.",
                                  "Information", MessageIcon::Information, MessageButtons::Ok};

struct Console {
    // The members are built in declaration order, so the three streams exist before screen is
    // handed them.
    explicit Console(ConsoleSettings settings, std::string input = {})
        : in(std::move(input)), screen(in, out, err, settings) {}
    // The technician's typing for a terminal case; empty means end of input at the first read.
    std::istringstream in;
    // Everything the screen prints, which each case searches for the box's text.
    std::ostringstream out;
    std::ostringstream err;
    ConsoleScreen screen;
};

// One row of the answer table; name is also the generated test name and what PrintTo shows.
struct AnswerCase {
    const char* name;
    MessageRequest request;
    ConsoleSettings settings;
    std::string input;
    std::optional<MessageAnswer> answer;  // nothing: the function is stopped
};
// PrintTo lets gtest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ConsoleAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConsoleAnswers, AnswerOrStop) {
    const AnswerCase& c = GetParam();
    Console console(c.settings, c.input);
    // A case with an answer must get exactly that; a case without one must end in ConsoleStop, the
    // exception that ends the function.
    if (c.answer) {
        EXPECT_EQ(console.screen.ShowMessage(c.request), *c.answer);
    } else {
        EXPECT_THROW(console.screen.ShowMessage(c.request), ConsoleStop);
    }
    // The technician always sees the box's text.
    EXPECT_NE(console.out.str().find(c.request.text), std::string::npos) << console.out.str();
}

// No terminal and no --yes: what a script run gives.
constexpr ConsoleSettings kNobody{.interactive = false, .assumeYes = false};
constexpr ConsoleSettings kYes{.interactive = false, .assumeYes = true};
// Someone at a terminal, whose answers are the case's input lines.
constexpr ConsoleSettings kTerminal{.interactive = true, .assumeYes = false};

// With empty input the terminal cases reach end of input at once: the question is then cancelled
// while the prompt stops the function.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleAnswers,
    ::testing::Values(AnswerCase{"QuestionUnattendedStops", kQuestion, kNobody, "", MessageAnswer::Cancel},
                      AnswerCase{"QuestionWithYesGoesOn", kQuestion, kYes, "", MessageAnswer::Ok},
                      AnswerCase{"QuestionAnsweredOk", kQuestion, kTerminal, "ok\n", MessageAnswer::Ok},
                      AnswerCase{"QuestionAnsweredYes", kQuestion, kTerminal, "YES\n", MessageAnswer::Ok},
                      AnswerCase{"QuestionAnsweredOther", kQuestion, kTerminal, "no\n", MessageAnswer::Cancel},
                      AnswerCase{"QuestionAtEndOfInput", kQuestion, kTerminal, "", MessageAnswer::Cancel},
                      AnswerCase{"PromptUnattendedStops", kPaperPrompt, kNobody, "", std::nullopt},
                      AnswerCase{"PromptWithYesGoesOn", kPaperPrompt, kYes, "", MessageAnswer::Ok},
                      AnswerCase{"PromptConfirmedAtTerminal", kPaperPrompt, kTerminal, "\n", MessageAnswer::Ok},
                      AnswerCase{"PromptAtEndOfInputStops", kPaperPrompt, kTerminal, "", std::nullopt},
                      AnswerCase{"InformationUnattended", kInformation, kNobody, "", MessageAnswer::Ok},
                      AnswerCase{"InformationReadsNothing", kInformation, kTerminal, "", MessageAnswer::Ok}),
    [](const auto& info) { return std::string(info.param.name); });

// --yes answers a prompt Ok only kUnattendedPromptLimit times in a row, and the next time it comes
// back the function is stopped instead of looping.
TEST(ConsoleScreen, WithYesAPromptThatKeepsComingBackStops) {
    Console console(kYes);
    // Every answer up to the limit is Ok, and << i names the round that failed.
    for (int i = 0; i < ConsoleScreen::kUnattendedPromptLimit; ++i) {
        ASSERT_EQ(console.screen.ShowMessage(kPaperPrompt), MessageAnswer::Ok) << i;
    }
    EXPECT_THROW(console.screen.ShowMessage(kPaperPrompt), ConsoleStop);
}

// The save dialog: the file the command was given answers it once; when it
// comes back (the file refused or not to be replaced) the terminal is asked,
// --yes cancels, and with nobody to answer the function is stopped rather
// than shown the dialog for ever.
struct SaveDialogCase {
    const char* name;
    ConsoleSettings settings;
    std::optional<std::string> given;
    std::string input;
    std::optional<std::string> first;
    // The second dialog's answer; nothing: the function is stopped.
    std::optional<std::optional<std::string>> second;
};
void PrintTo(const SaveDialogCase& c, std::ostream* os) { *os << c.name; }

class ConsoleSaveDialog : public ::testing::TestWithParam<SaveDialogCase> {};

TEST_P(ConsoleSaveDialog, AnswersOnceThenAsksCancelsOrStops) {
    const SaveDialogCase& c = GetParam();
    Console console(c.settings, c.input);
    // The file from the command line, or nullopt when none was given; it must be set before the
    // first ask.
    console.screen.SetSaveFileName(c.given);
    const SaveFileRequest request{"Save all EEPROM data", "EEP files(*.eep)|*.eep", "eep"};
    // With no file given, the only ask goes straight to the settings' rule, so just the second
    // check runs.
    if (c.given) {
        EXPECT_EQ(console.screen.AskSaveFileName(request), c.first);
    }
    // An engaged outer optional is an answer, with an empty inner one meaning cancel. An empty
    // outer optional means the ask must throw ConsoleStop.
    if (c.second) {
        EXPECT_EQ(console.screen.AskSaveFileName(request), *c.second);
    } else {
        EXPECT_THROW(console.screen.AskSaveFileName(request), ConsoleStop);
    }
}

using Name = std::optional<std::string>;

// Name() is a cancelled dialog, answered with no file. It differs from the std::nullopt in the
// last field, which stands for a stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleSaveDialog,
    ::testing::Values(SaveDialogCase{"GivenThenNobodyStops", kNobody, "a.eep", "", "a.eep", std::nullopt},
                      SaveDialogCase{"GivenThenYesCancels", kYes, "a.eep", "", "a.eep", Name()},
                      SaveDialogCase{"GivenThenTheTerminalAsks", kTerminal, "a.eep", "b.eep\n", "a.eep", Name("b.eep")},
                      SaveDialogCase{"EmptyLineAtTheTerminalCancels", kTerminal, std::nullopt, "\n", Name(), Name()},
                      SaveDialogCase{"EndOfInputStops", kTerminal, std::nullopt, "", Name(), std::nullopt},
                      SaveDialogCase{"NothingGivenAndNobodyStops", kNobody, std::nullopt, "", Name(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleScreen, KeepsTheMemoAsTheWindowShowsIt) {
    Console console(kNobody);
    ConsoleScreen& screen = console.screen;
    screen.MemoReplace("old text");
    // Replace drops all earlier text, the old line included.
    screen.MemoReplace("Printer is ready.");
    // AddLine starts a new line and Append joins the current last line, so " Black:", "82" and "%"
    // end up as one line.
    screen.MemoAddLine(" Black:");
    screen.MemoAppend("82");
    screen.MemoAppend("%");
    // A CR LF inside the text splits it into two memo lines.
    screen.MemoAddLine("two\r\nlines");
    EXPECT_EQ(screen.MemoLines(), (std::vector<std::string>{"Printer is ready.", " Black:82%", "two", "lines"}));
    screen.MemoClear();
    // Append on an empty memo starts its first line.
    screen.MemoAppend("first");
    EXPECT_EQ(screen.MemoLines(), std::vector<std::string>{"first"});
    // Replacing with an empty text leaves no line at all, not one empty line.
    screen.MemoReplace("");
    EXPECT_TRUE(screen.MemoLines().empty());
}

// The core's status display and failure report, written to the console.
class ConsoleStatus : public ::testing::Test {
protected:
    // The members are declared bench, console, context, so the printer, screen and clock that
    // context takes already exist.
    ConsoleStatus() : context(bench.printer, console.screen, bench.clock) {
        bench.Connect();
        // Connect selected the printer on the bench's own context. Copying that selection lets
        // this context talk to the same connected printer without connecting a second time.
        context.selection = bench.context.selection;
    }
    test::TestBench bench;
    Console console{kNobody};
    AdjustContext context;
};

TEST_F(ConsoleStatus, AReadyPrinterGivesFourLinesOnStandardOutputOnly) {
    GetStatusBtnClick(context);
    // The memo reaches the streams through WriteMemo, once the handler has built it.
    console.screen.WriteMemo();
    EXPECT_EQ(console.out.str(),
              "Printer is ready.\nInk remaining amount;\n Black:82%, Cyan:74%, Magenta:66%, Yellow:70%,\n"
              " Light Cyan:91%, Light Magenta:88%\n");
    EXPECT_EQ(console.err.str(), "");
    EXPECT_FALSE(console.screen.ShowedRedText());
}

TEST_F(ConsoleStatus, RedTextsGoToStandardErrorAsWell) {
    // Puts the virtual printer into the error state whose report is the paper-out text below.
    bench.printer.SetState("USB001", printer_state::kError, 6);
    GetStatusBtnClick(context);
    console.screen.WriteMemo();
    const std::string report = "Paper out error.\nClear the error and click the [Get Status] button.\n";
    EXPECT_EQ(console.out.str(), report);
    EXPECT_EQ(console.err.str(), report);
    EXPECT_TRUE(console.screen.ShowedRedText());
}

TEST_F(ConsoleStatus, OnlyTheRedLinesGoToStandardError) {
    // kDone replaces the memo, so at the next kDone the red line and its continuation are gone;
    // only the memo at WriteMemo time is printed.
    ShowStatus(context, MemoMode::kDone, "black line");
    ShowStatus(context, MemoMode::kRefused, "red line");
    // kAppend carries on the current line, which the second screen below shows staying red.
    ShowStatus(context, MemoMode::kAppend, " continued");
    ShowStatus(context, MemoMode::kDone, "black again");
    ShowStatus(context, MemoMode::kAddLine, "still black");
    console.screen.WriteMemo();
    EXPECT_EQ(console.out.str(), "black again\nstill black\n");
    EXPECT_EQ(console.err.str(), "");
    EXPECT_TRUE(console.screen.ShowedRedText());  // it was shown, if replaced since

    // A second console and context on the same printer, where no kDone follows the red line.
    Console other(kNobody);
    AdjustContext otherContext(bench.printer, other.screen, bench.clock);
    ShowStatus(otherContext, MemoMode::kDone, "black line");
    ShowStatus(otherContext, MemoMode::kRefused, "red line");
    ShowStatus(otherContext, MemoMode::kAppend, " continued");
    other.screen.WriteMemo();
    // The appended text belongs to the red line, so the whole line goes to both streams.
    EXPECT_EQ(other.out.str(), "red line continued\n");
    EXPECT_EQ(other.err.str(), "red line continued\n");
}

}  // namespace
}  // namespace dazeze::service
