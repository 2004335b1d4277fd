/*
 * Builds the main window's function panels from two tables. Each kPanels row becomes a hidden
 * raised frame at the shared place, with a bold, enlarged navy title label named after the panel.
 * kFrameControls then adds the edits, check boxes and buttons the frame touches, each on the panel
 * that its row names. The panels are looked up by object name, so they have to exist before the
 * control rows are applied. PanelResetOrder hands out a fixed list of panel names.
 */
#include "app/FunctionPanels.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "app/FormWidgets.h"

namespace dazeze::app {
namespace {

// One function panel: the object name of its frame and the text of its title label.
struct PanelRow {
    const char* name;
    const char* title;
};

// Every panel gets the same geometry, so they all lie on top of each other. Both Bi-D rows carry
// the same title.
constexpr PanelRow kPanels[] = {
    {"DefaultSetPnl", "Market setting "},
    {"HeadCheckPrintPnl", "Print the head check pattern"},
    {"HeadIDInputPnl", "Head ID input "},
    {"CRHeatProtectOffsetPnl", "Offset input for CR motor calorific limitation "},
    {"HeadAngAdjustPnl", "Head angular adjustment "},
    {"BidPrintPnl", "Bi-D adjustment "},
    {"BidInputPnl", "Bi-D adjustment "},
    {"PWSensorAdjustPnl", "PW sensor adjustment "},
    {"USBIDInputPnl", "USB ID input "},
    {"LandMarginAdjustPnl", "First dot adjustment "},
    {"TopMarginMainPnl", "Top margin adjustment "},
    {"CleaningPnl", "Head cleaning "},
    {"InkChargePnl", "Ink charge "},
    {"ExchangePnl1", "Refurbishment for DOA "},
    {"ProCounterMaintePnl", "Waste ink pad counter "},
    {"EepromDataCopyPnl", "EEPROM data copy"},
    {"G0SCheckPrintPnl", "A4 normal paper print "},
    {"A4CheckPrintPnl", "A4 photo quality ink jet paper print "},
    {"A4PhotoCheckPrintPnl", "A4 photo paper/glossy photo paper print "},
    {"NozzleCheckPatternPrintPnl", "Nozzle check pattern print "},
    {"EepromReadOutPnl", "Save all EEPROM data "},
    {"APGCheckPnl", "APG check "},
    {"CDRPrintPnl", "CD-R print "},
    {"ContrastPnl", "Liquid crystal contrast standard value adjustment "},
};

// Starts with CanvasPnl, which kPanels does not build, and then lists the panels in kPanels order.
constexpr const char* kResetOrder[] = {
    "CanvasPnl",         "DefaultSetPnl",        "HeadCheckPrintPnl",
    "HeadIDInputPnl",    "CRHeatProtectOffsetPnl", "HeadAngAdjustPnl",
    "BidPrintPnl",       "BidInputPnl",          "PWSensorAdjustPnl",
    "USBIDInputPnl",     "LandMarginAdjustPnl",  "TopMarginMainPnl",
    "CleaningPnl",       "InkChargePnl",         "ExchangePnl1",
    "ProCounterMaintePnl", "EepromDataCopyPnl",  "G0SCheckPrintPnl",
    "A4CheckPrintPnl",   "A4PhotoCheckPrintPnl", "NozzleCheckPatternPrintPnl",
    "EepromReadOutPnl",  "APGCheckPnl",          "CDRPrintPnl",
    "ContrastPnl",
};

// Controls the frame itself empties, clears or focuses when a panel opens.
struct NamedControl {
    const char* panel;
    const char* name;
    // Chooses the class that AddFrameControl creates: QLineEdit, QCheckBox or QPushButton.
    enum Kind { Edit, CheckBox, Button } kind;
    // Starting text of an edit, or the caption of a check box or button. An empty string gives an
    // empty edit.
    const char* text;
    // Position and size in the panel's own coordinates.
    QRect place;
};

// Rows are applied in order, so controls of one panel are created in the listed order. Only
// ProCounterEdit and ContrastEdit start with text.
constexpr NamedControl kFrameControls[] = {
    {"USBIDInputPnl", "USBIDInputEdit", NamedControl::Edit, "", {20, 120, 160, 24}},
    {"HeadIDInputPnl", "HeadIDInputEdit", NamedControl::Edit, "", {80, 120, 200, 24}},
    {"HeadAngAdjustPnl", "HeadAngularInputEdit", NamedControl::Edit, "", {20, 240, 40, 24}},
    {"PWSensorAdjustPnl", "PWSensorHMYUCheckBox", NamedControl::CheckBox, "Top", {20, 80, 80, 20}},
    {"PWSensorAdjustPnl", "PWSensorHMYDCheckBox", NamedControl::CheckBox, "Bottom", {20, 110, 80, 20}},
    {"PWSensorAdjustPnl", "PWSensorHMXUCheckBox", NamedControl::CheckBox, "Right", {20, 140, 80, 20}},
    {"PWSensorAdjustPnl", "PWSensorHMXDCheckBox", NamedControl::CheckBox, "Left", {20, 170, 80, 20}},
    {"PWSensorAdjustPnl", "PWSensorHMYUEdit", NamedControl::Edit, "", {110, 78, 50, 24}},
    {"PWSensorAdjustPnl", "PWSensorHMYDEdit", NamedControl::Edit, "", {110, 108, 50, 24}},
    {"PWSensorAdjustPnl", "PWSensorHMXUEdit", NamedControl::Edit, "", {110, 138, 50, 24}},
    {"PWSensorAdjustPnl", "PWSensorHMXDEdit", NamedControl::Edit, "", {110, 168, 50, 24}},
    {"CRHeatProtectOffsetPnl", "ReplaceMainBoardCheckBox", NamedControl::CheckBox, "Main board", {20, 80, 150, 20}},
    {"CRHeatProtectOffsetPnl", "ReplaceCRMotorCheckBox", NamedControl::CheckBox, "CR motor", {20, 104, 150, 20}},
    {"CRHeatProtectOffsetPnl", "ReplacePSBoardCheckBox", NamedControl::CheckBox, "PS board", {20, 128, 150, 20}},
    {"CRHeatProtectOffsetPnl", "ReplaceCRMainShaftCheckBox", NamedControl::CheckBox, "CR guide shaft",
     {20, 152, 150, 20}},
    {"CRHeatProtectOffsetPnl", "CRHeatProtectOffsetOKBtn", NamedControl::Button, "OK", {300, 150, 90, 28}},
    {"ProCounterMaintePnl", "ProCounterEdit", NamedControl::Edit, "46750", {150, 80, 70, 24}},
    {"A4CheckPrintPnl", "HowToCheckA4Pat", NamedControl::Button, "How to check", {20, 300, 120, 28}},
    {"A4PhotoCheckPrintPnl", "HowToPhotoPaperPrint", NamedControl::Button, "How to check", {20, 300, 120, 28}},
    {"ContrastPnl", "ContrastEdit", NamedControl::Edit, "0", {150, 140, 50, 24}},
    {"ContrastPnl", "ContrastReadBtn", NamedControl::Button, "Read", {300, 180, 90, 28}},
};

void AddFrameControl(QWidget* panel, const NamedControl& control) {
    const QString name = QString::fromLatin1(control.name);
    const QString text = QString::fromLatin1(control.text);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case NamedControl::Edit: {
        auto* edit = new QLineEdit(text, panel);
        widget = edit;
        break;
    }
    // Every Kind has a case, so widget is set before it is named and placed.
    case NamedControl::CheckBox: widget = new QCheckBox(text, panel); break;
    case NamedControl::Button: widget = new QPushButton(text, panel); break;
    }
    widget->setObjectName(name);
    widget->setGeometry(control.place);
}

QString TitleLabelName(const QString& panelName) {
    QString base = panelName;
    // Example: HeadCheckPrintPnl becomes HeadCheckPrintTitleLbl, while ExchangePnl1 does not end
    // in Pnl and becomes ExchangePnl1TitleLbl.
    if (base.endsWith(QStringLiteral("Pnl"))) base.chop(3);
    return base + QStringLiteral("TitleLbl");
}

}  // namespace

void BuildFunctionPanels(QWidget* window, const QRect& place) {
    for (const PanelRow& row : kPanels) {
        const QString name = QString::fromLatin1(row.name);
        QFrame* panel = AddPanel(window, name, place);
        // The title spans the panel's width less 8 pixels on each side, e.g. 384 pixels for a
        // place 400 pixels wide.
        QLabel* title = AddLabel(panel, TitleLabelName(name), QString::fromLatin1(row.title),
                                 {8, 6, place.width() - 16, 22});
        QFont font = title->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 2);
        title->setFont(font);
        title->setStyleSheet(QStringLiteral("color: navy;"));
        panel->hide();
    }
    for (const NamedControl& control : kFrameControls) {
        // findChild searches the window's whole subtree by object name. A row whose panel is not
        // found adds nothing.
        if (auto* panel = window->findChild<QFrame*>(QString::fromLatin1(control.panel))) {
            AddFrameControl(panel, control);
        }
    }
}

// The span views an array with static storage, so it stays valid for the program's whole run.
std::span<const char* const> PanelResetOrder() { return kResetOrder; }

}  // namespace dazeze::app
