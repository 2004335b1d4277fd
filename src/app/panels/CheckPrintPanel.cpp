#include "app/panels/CheckPrintPanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include "app/panels/HowToButton.h"
#include "link/ControlNames.h"
#include "maintenance/DazezeCheckPatternPrint.h"

namespace dazeze::app {
namespace {

struct PlacedText {
    const char* text;
    QRect place;
};

struct CheckPrintPage {
    std::string_view panel;
    std::span<const PlacedText> texts;
    const check_pattern::PrintButton* print;
    const char* printCaption;
    Outcome (*handler)(AdjustContext&);
    std::string_view howTo;  // empty: the sheet has no guide
    bool paperFeed;
};

// The instruction and the paper on top; what the sheet carries below, one
// item a line.
constexpr QRect kInstruction = {20, 40, 373, 36};
constexpr QRect kPaper = {20, 80, 373, 20};
constexpr QRect Content(int line) { return {40, 110 + 20 * line, 300, 20}; }

constexpr QRect kHowToPlace = {20, 300, 120, 28};
constexpr QRect kPaperFeedPlace = {187, 300, 100, 28};
constexpr QRect kPrintPlace = {293, 300, 100, 28};

constexpr PlacedText kG0SCheckTexts[] = {
    {"Click the [Print] button to print A4 normal paper check pattern.", kInstruction},
    {"Use Normal Paper (A4/Letter size)", kPaper},
    {"- Beta pattern", Content(0)},
    {"- Dot pattern", Content(1)},
    {"- PW sensor adjustment", Content(2)},
    {"- Waste ink pad counter value", Content(3)},
    {"- Head ID", Content(4)},
    {"- USB ID", Content(5)},
    {"- Market destination", Content(6)},
    {"- Ink quantity", Content(7)},
};

constexpr PlacedText kA4CheckTexts[] = {
    {"Click the [Print] button to print A4 photo quality ink jet paper check pattern.", kInstruction},
    {"Use Photo Quality Ink Jet Paper (A4/Letter size)", kPaper},
    {"- Top margin adjustment", Content(0)},
    {"- First dot adjustment", Content(1)},
    {"- Head angular adjustment", Content(2)},
    {"- Bi-D adjustment (Typ)", Content(3)},
    {"- Accumulated pitch line", Content(4)},
};

constexpr PlacedText kA4PhotoCheckTexts[] = {
    {"Click the [Print] button to print A4 photo paper/glossy photo paper check pattern.", kInstruction},
    {"Use Photo Paper/Glossy Photo Paper (A4/Letter size)", kPaper},
    {"- Top margin adjustment", Content(0)},
    {"- First dot adjustment", Content(1)},
    {"- Bi-D adjustment (PG-)", Content(2)},
    {"- Accumulated pitch line", Content(3)},
};

// A step's run of spaces is where its line breaks (see FitToBreak); the
// places give the most room a step may take.
constexpr int kStepWidth = 363;
constexpr PlacedText kCdrTexts[] = {
    {"Use Sheet CD-R Dummy ", {20, 40, 373, 20}},
    {"Print CD-R check pattern with the following procedure.", {20, 66, 373, 20}},
    {"1. Open CD/DVD Guide.", {30, 96, kStepWidth, 20}},
    {"2. Set paper (Sheet CD-R Dummy) on            CD/DVD Tray.", {30, 122, kStepWidth, 36}},
    {"3. Set CD/DVD Tray on CD/DVD Guide            with matching the triangle marker.", {30, 164, kStepWidth, 36}},
    {"4. Click the [OK] button to print CD-R         check pattern.", {30, 206, kStepWidth, 36}},
};

constexpr PlacedText kNozzleCheckTexts[] = {
    {"Click the [Print] button to print nozzle check pattern.", kInstruction},
    {"Use Normal Paper (A4/Letter size)", kPaper},
};

const CheckPrintPage kPages[] = {
    {names::kG0SCheckPrintPnl, kG0SCheckTexts, &check_pattern::kG0SCheckPrint, "Print", &G0SCheckPrintBtnClick,
     names::kHowToCheckA4PatNormal, false},
    {names::kA4CheckPrintPnl, kA4CheckTexts, &check_pattern::kA4Print, "Print", &A4PrintBtnClick,
     names::kHowToCheckA4Pat, false},
    {names::kA4PhotoCheckPrintPnl, kA4PhotoCheckTexts, &check_pattern::kA4PhotoPrint, "Print", &A4PhotoPrintBtnClick,
     names::kHowToPhotoPaperPrint, false},
    {names::kCDRPrintPnl, kCdrTexts, &check_pattern::kCDRPrint, "OK", &CDRPrintBtnClick, names::kHowToCheckCDRBtn,
     false},
    {names::kNozzleCheckPatternPrintPnl, kNozzleCheckTexts, &check_pattern::kNozzleCheckPatternPrint, "Print",
     &NozzleCheckPatternPrintBtnClick, {}, true},
};

const CheckPrintPage& PageOf(std::string_view panel) {
    const auto found = std::find_if(std::begin(kPages), std::end(kPages),
                                    [panel](const CheckPrintPage& page) { return page.panel == panel; });
    // Only the panel factory makes these panels, for the names above.
    if (found == std::end(kPages)) throw std::logic_error("no check print page for " + std::string(panel));
    return *found;
}

// A text with a run of spaces breaks its line there: the words after the run
// begin a line of their own. The label is made just wide enough for the words
// before the run, in whatever font it is shown, so that the run and the next
// word cannot fit behind them.
void FitToBreak(QLabel* label) {
    const QString text = label->text();
    const qsizetype run = text.indexOf(QStringLiteral("  "));
    if (run <= 0) return;
    const QFontMetrics metrics = label->fontMetrics();
    const QMargins margins = label->contentsMargins();
    const int width = metrics.horizontalAdvance(text.left(run)) + metrics.horizontalAdvance(QLatin1Char(' ')) +
                      margins.left() + margins.right() + 2 * label->margin();
    label->resize(std::min(width, label->width()), label->height());
}

}  // namespace

CheckPrintPanel::CheckPrintPanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                                 const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    const CheckPrintPage& page = PageOf(panel.name);
    for (const PlacedText& text : page.texts) FitToBreak(AddText(QString::fromLatin1(text.text), text.place));
    if (!page.howTo.empty()) AddHowToButton(this, Name(page.howTo), QString::fromLatin1(kHowToCheck), kHowToPlace);
    if (page.paperFeed) {
        QPushButton* feed =
            AddButton(Name(check_pattern::kNozzleCheckPaperFeedBtn), QStringLiteral("Paper feed"), kPaperFeedPlace);
        connect(feed, &QPushButton::clicked, this, [this] { NozzleCheckPaperFeedBtnClick(Context()); });
    }
    QPushButton* print = AddButton(Name(page.print->button), QString::fromLatin1(page.printCaption), kPrintPlace);
    SetDefaultButton(print);
    // The handler reports through the context; the panel has nothing to fill.
    connect(print, &QPushButton::clicked, this, [this, handler = page.handler] { handler(Context()); });
}

}  // namespace dazeze::app
