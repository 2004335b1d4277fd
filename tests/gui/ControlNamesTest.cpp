// Every control name in every table the window works from names a real
// widget of the built window: the item table's panels and focus targets,
// the panels the reset hides, the panel classes, the "How to" buttons, the
// covering memos, the "Adjusted items" fields and the frame controls a
// failure enables again. A name that finds nothing would otherwise fail
// quietly: a bare panel built instead of its class, a focus that goes nowhere.

#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QPushButton>

#include "GuiBench.h"
#include "app/HowToOpeners.h"
#include "app/panels/FunctionPanel.h"
#include "app/panels/PanelFactory.h"
#include "link/AdjustItems.h"
#include "link/AdjustedFields.h"
#include "link/ControlNames.h"

namespace dazeze {
namespace {

using test::GuiBench;

QString Q(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

class ControlNamesTest : public ::testing::Test {
protected:
    template <typename T = QWidget>
    T* Named(std::string_view name, QWidget* within = nullptr) {
        return (within ? within : &bench.Main())->findChild<T*>(Q(name));
    }

    GuiBench bench;
};

TEST_F(ControlNamesTest, EveryItemNamesItsPanelAndAFocusTargetOnIt) {
    for (const items::Item& item : items::Items()) {
        SCOPED_TRACE(std::string(item.panel.name));
        auto* panel = Named<app::FunctionPanel>(item.panel.name);
        ASSERT_NE(panel, nullptr);
        if (!item.focus.empty()) EXPECT_NE(Named(item.focus, panel), nullptr) << item.focus;
        if (!item.memo.name.empty()) EXPECT_NE(Named(item.memo.name), nullptr) << item.memo.name;
        if (!item.memo.focus.empty()) EXPECT_NE(Named(item.memo.focus, panel), nullptr) << item.memo.focus;
        EXPECT_NE(Named(item.tab->group), nullptr) << item.tab->group;
    }
}

TEST_F(ControlNamesTest, EveryPanelTheResetHidesExists) {
    for (std::string_view name : items::PanelResetOrder()) EXPECT_NE(Named(name), nullptr) << name;
    for (const items::Panel& panel : items::OtherPanels()) EXPECT_NE(Named(panel.name), nullptr) << panel.name;
}

TEST_F(ControlNamesTest, EveryPanelClassBuildsAPanelOfTheItemTable) {
    for (std::string_view name : app::PanelsWithClasses()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_NE(items::FindPanel(name), nullptr);
        auto* panel = Named<app::FunctionPanel>(name);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->metaObject(), &app::FunctionPanel::staticMetaObject) << "built as a bare panel";
    }
}

// Every function is built now: no item and no second page may fall back to
// the bare frame.
TEST_F(ControlNamesTest, EveryPanelHasAClassOfItsOwn) {
    const auto panels = app::PanelsWithClasses();
    for (std::string_view name : items::PanelResetOrder()) {
        if (name == names::kCanvasPnl) continue;  // the window's own background
        EXPECT_NE(std::find(panels.begin(), panels.end(), name), panels.end()) << name;
    }
}

TEST_F(ControlNamesTest, EveryHowToButtonSitsOnItsPanel) {
    for (const app::HowToOpeners::Row& row : app::HowToOpeners::Table()) {
        auto* panel = Named(row.panel);
        ASSERT_NE(panel, nullptr) << row.panel;
        EXPECT_NE(Named<QPushButton>(row.button, panel), nullptr) << row.panel << "/" << row.button;
    }
}

TEST_F(ControlNamesTest, EveryAdjustedItemsFieldIsALabelOfTheColumn) {
    QWidget* column = Named("AdjustedItemsPnl");
    ASSERT_NE(column, nullptr);
    for (const AdjustedFieldRow& row : AdjustedFields()) {
        EXPECT_NE(Named<QLabel>(row.control, column), nullptr) << row.control;
    }
}

TEST_F(ControlNamesTest, TheFrameControlsAFailureEnablesExist) {
    for (std::string_view name : {names::kAdjustmentTab, names::kMainteRdoGrp, names::kAdjustQuitBtn,
                                  names::kGetStatusBtn, names::kCanvasPnl}) {
        EXPECT_NE(Named(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace dazeze
