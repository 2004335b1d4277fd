#pragma once
// The adjustment patterns of the head angular, first dot and top margin
// panels and the paper feed every adjustment panel offers.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "link/EepromMap.h"
#include "link/HandlerSteps.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// ---- Paper feed ---------------------------------------------------------------

// Line feeds per paper-feed button of the adjustment and check panels.
struct PaperFeedButton {
    std::string_view button;  // the button's object name
    int lineFeeds;
};
std::span<const PaperFeedButton> PaperFeedButtons();
std::optional<int> PaperFeedLineFeeds(std::string_view button);

// `lineFeeds` text line feeds, pushed out at once.
ResultCode AdjustPaperFeed(AdjustContext& context, int lineFeeds);

// What every paper-feed button does: its line feeds from the table above,
// with no status step and only a failure shown. A button the table does not
// know is a fault of the program (internal error).
Outcome PaperFeedButtonClick(AdjustContext& context, std::string_view button);

// ---- Patterns -----------------------------------------------------------------


// Prints the reference marks and five shifted test marks with the printer's
// head angular value set to 0 for the print, then puts the stored value back.
ResultCode HeadAngularPattern(AdjustContext& context);
// One vertical line of single large dots at the first dot position; ends with
// its own form feed.
ResultCode FirstDotPattern(AdjustContext& context);
// A short bar at the top of the printable area.
ResultCode TopMarginPattern(AdjustContext& context);

// What the Print buttons of the head angular and top margin panels send: the
// panel's media table, the pattern and a form feed (status display left to
// the caller). The first dot button sends FirstDotPattern as it is.
ResultCode HeadAngularPrintButtonJob(AdjustContext& context);
ResultCode TopMarginPrintButtonJob(AdjustContext& context);

}  // namespace dazeze
