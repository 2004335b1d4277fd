#pragma once
// The check pattern tab and the APG check of the appendix. The tab prints
// the sheets a technician judges after a repair: the A4 normal paper sheet
// (the inspection sheet), the two A4 photo sheets, the CD-R print and the
// printer's own nozzle check. The APG check moves the print head gap through
// its four positions, one confirmation each, so that the mechanism can be
// watched.

#include <cstdint>
#include <string_view>

#include "link/HandlerSteps.h"
#include "link/ResultCode.h"
#include "print/DazezeCheckPattern.h"

namespace dazeze {

class AdjustContext;

namespace check_pattern {

// A print button of the tab: its object name, what it sends (without the
// status steps) and the text once the printer has put the page out.
struct PrintButton {
    std::string_view button;
    ResultCode (*job)(AdjustContext&);
    std::string_view completionText;
};

// The A4 normal paper sheet is the inspection sheet.
inline constexpr PrintButton kG0SCheckPrint = {"G0SCheckPrintBtn", G0SCheckJob,
                                               "The A4 normal paper print has been completed."};
// Media table 5, then the A4 photo quality ink jet sheet.
inline constexpr PrintButton kA4Print = {"A4PrintBtn", A4PrintButtonJob,
                                         "The A4 photo quality ink jet paper print has been completed."};
// Media table 6, then the A4 photo paper sheet.
inline constexpr PrintButton kA4PhotoPrint = {"A4PhotoPrintBtn", A4PhotoPrintButtonJob,
                                              "The A4 photo paper/glossy photo paper print has been completed."};
// CD-R2.prn as it is; its button says "OK".
inline constexpr PrintButton kCDRPrint = {"CDRPrintBtn", CdrPrintJob, "The CD-R print has been completed."};
// The printer's own nozzle check, pushed out with a form feed.
inline constexpr PrintButton kNozzleCheckPatternPrint = {"NozzleCheckPatternPrintBtn", NozzleCheckPrintButtonJob,
                                                         "The nozzle check pattern print has been completed."};

// The nozzle check panel's paper feed.
inline constexpr std::string_view kNozzleCheckPaperFeedBtn = "NozzleCheckPaperFeedBtn";

// ---- APG check ---------------------------------------------------------------

inline constexpr std::string_view kAPGCheckBtn = "APGCheckBtn";
inline constexpr std::string_view kApgProgress = "Checking now...";
inline constexpr std::string_view kApgCompleted = "APG check has completed.";
inline constexpr std::string_view kApgBoxCaption = "confirm";

// One position of the head gap: the box that announces it and the step the
// factory command 0xD5 moves the head to once the box is confirmed.
struct PgPosition {
    std::string_view message;
    std::uint8_t step;
};
inline constexpr PgPosition kPgPositions[] = {
    {"Move to PG++ (4.2mm)", 4},
    {"Move to PG+ (2.35mm)", 3},
    {"Move to PG Typical (1.7mm)", 2},
    {"Move to PG- (1.2mm)", 1},
};

}  // namespace check_pattern

// The tab's print buttons: "Printing now...", the button's job, then its
// completion text once the printer is ready again. A printer in an error
// state gets nothing; every failure is reported.
Outcome G0SCheckPrintBtnClick(AdjustContext& context);
Outcome A4PrintBtnClick(AdjustContext& context);
Outcome A4PhotoPrintBtnClick(AdjustContext& context);
Outcome CDRPrintBtnClick(AdjustContext& context);
Outcome NozzleCheckPatternPrintBtnClick(AdjustContext& context);
// The nozzle check panel's "Paper feed": only a failure is shown.
Outcome NozzleCheckPaperFeedBtnClick(AdjustContext& context);

// "Checking now...", then for each head gap position its box (OK only) and,
// once confirmed, the move; "APG check has completed." once the printer is
// ready again. A failed move is reported and the positions after it are
// neither announced nor sent.
Outcome APGCheckBtnClick(AdjustContext& context);

}  // namespace dazeze
