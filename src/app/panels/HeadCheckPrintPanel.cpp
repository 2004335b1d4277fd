/*
 * Builds the head ID print page: fixed instructions, Print and Paper feed buttons, and a button
 * back to the input page. Print and feed go to head ID handlers through the context. The last
 * button only emits PanelRequested with the input panel's name, leaving the window to swap the
 * panels.
 */
#include "app/panels/HeadCheckPrintPanel.h"

#include <QPushButton>

#include "adjust/Dazezeheadid.h"
#include "link/ControlNames.h"
#include "link/HandlerSteps.h"
#include "print/DazezeAdjustPattern.h"

namespace dazeze::app {

HeadCheckPrintPanel::HeadCheckPrintPanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                                         const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Click the [Print] button to print the head check pattern."), {20, 40, 373, 22});
    AddText(QStringLiteral("Use Normal Paper (A4/Letter size)"), {20, 68, 373, 22});
    AddText(QStringLiteral("- Nozzle Colum Shift"), {40, 104, 280, 20});
    AddText(QStringLiteral("- VSD2 Variable Dot"), {40, 126, 280, 20});
    AddText(QStringLiteral("- Dot mis-alignment(Horizontal)/BendLine"), {40, 148, 280, 20});

    QPushButton* print = AddButton(Name(head_id::kHeadCheckPrintBtn), QStringLiteral("Print"), {300, 190, 90, 28});
    QPushButton* feed =
        AddButton(Name(head_id::kHeadCheckPaperFeedBtn), QStringLiteral("Paper feed"), {300, 226, 90, 28});
    QPushButton* toInput =
        AddButton(Name(head_id::kHeadIDInputShowBtn), QStringLiteral("Go to input page"), {253, 318, 140, 28});

    connect(print, &QPushButton::clicked, this, [this] { HeadCheckPrintBtnClick(Context()); });
    // The feed button has its own row in the line feed table (the same count
    // as the head angular panel's feed).
    connect(feed, &QPushButton::clicked, this,
            [this] { PaperFeedButtonClick(Context(), head_id::kHeadCheckPaperFeedBtn); });
    // No printer call here: the window hides every panel and shows the head ID input page, the
    // counterpart of that page's "Go to print page" button.
    connect(toInput, &QPushButton::clicked, this, [this] { ShowPanel(names::kHeadIDInputPnl); });
}

}  // namespace dazeze::app
