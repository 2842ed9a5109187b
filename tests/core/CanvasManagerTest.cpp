/*
 * Checks how CanvasManager switches registered panels and buttons on and off, by looking at the
 * active flag of the objects behind them. Panels are looked up by the pair of icon type and panel
 * kind, while the refresh callback hangs on the icon type alone. Lookups that find nothing are
 * checked through the captured log, and the last test goes the whole way from a button press
 * through ButtonInteract to the panel.
 */
#include <gtest/gtest.h>

#include "core/ButtonInteract.h"
#include "core/CanvasManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

namespace narik {
namespace {

// The engine is declared before the canvas because members initialise in that order and the canvas
// is created inside it. Panel() hides each object before registering it, so a panel found active
// later was shown by the code under test.
struct Registry {
    Engine engine;
    CanvasManager& canvas = engine.CreateObject("CanvasManager").AddComponent<CanvasManager>();
    GameObject& Panel(const char* name, EnumIconType icon, EnumPanelUI kind) {
        GameObject& o = engine.CreateObject(name);
        o.SetActive(false);
        canvas.arrayPanel.push_back({icon, kind, &o});
        return o;
    }
};

TEST(CanvasManager, shows_and_hides_the_first_matching_panel_and_refreshes_only_on_show) {
    Registry r;
    GameObject& kos = r.Panel("KosUtama", EnumIconType::BuKos, EnumPanelUI::Utama);
    // Same icon and kind as the one before, so only the order of registration decides which of the
    // two SetPanel shows.
    GameObject& duplicate = r.Panel("KosUtama2", EnumIconType::BuKos, EnumPanelUI::Utama);
    GameObject& low = r.Panel("KosKurang", EnumIconType::BuKos, EnumPanelUI::SaldoKurang);
    int refreshes = 0;
    r.canvas.SetRefreshOnOpen(EnumIconType::BuKos, [&] { ++refreshes; });

    r.canvas.SetPanel(EnumIconType::BuKos, EnumPanelUI::Utama, true);
    EXPECT_TRUE(kos.activeSelf());
    EXPECT_FALSE(duplicate.activeSelf());
    EXPECT_FALSE(low.activeSelf());
    EXPECT_EQ(refreshes, 1);

    r.canvas.SetPanel(EnumIconType::BuKos, EnumPanelUI::Utama, false);
    EXPECT_FALSE(kos.activeSelf());
    EXPECT_EQ(refreshes, 1) << "hiding never refreshes";

    r.canvas.SetPanel(EnumIconType::BuKos, EnumPanelUI::SaldoKurang, true);
    EXPECT_TRUE(low.activeSelf());
    EXPECT_EQ(refreshes, 2) << "any kind of panel refreshes its service";
}

TEST(CanvasManager, an_unregistered_panel_or_button_is_logged_and_left_alone) {
    Registry r;
    GameObject& fuel = r.Panel("MiniFuel", EnumIconType::MiniFuel, EnumPanelUI::Utama);
    int refreshes = 0;
    // The callback is set for Bank, which has no panel here: the count staying at 0 shows that a
    // failed lookup returns no refresh either.
    r.canvas.SetRefreshOnOpen(EnumIconType::Bank, [&] { ++refreshes; });
    LogCapture log;
    r.canvas.SetPanel(EnumIconType::Bank, EnumPanelUI::SaldoKurang, true);
    r.canvas.SetButton(EnumButtonUI::ButtonBank, true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no panel SaldoKurang registered for Bank"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no button ButtonBank registered"));
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(fuel.activeSelf());
}

TEST(CanvasManager, interaction_buttons_and_the_interact_component) {
    Registry r;
    GameObject& warteg = r.engine.CreateObject("TombolWarteg");
    warteg.SetActive(false);
    r.canvas.arrayButton.push_back({EnumButtonUI::ButtonWarteg, &warteg});
    r.canvas.SetButton(EnumButtonUI::ButtonWarteg, true);
    EXPECT_TRUE(warteg.activeSelf());

    GameObject& panel = r.Panel("WartegUtama", EnumIconType::Warteg, EnumPanelUI::Utama);
    GameObject& open = r.engine.CreateObject("Buka");
    auto& openButton = open.AddComponent<Button>();
    // enumPanelUI takes an icon type, not a panel kind; isOpenPanel keeps its default here, which
    // opens the panel.
    open.AddComponent<ButtonInteract>().enumPanelUI = EnumIconType::Warteg;
    GameObject& close = r.engine.CreateObject("Tutup");
    auto& closeButton = close.AddComponent<Button>();
    auto& closer = close.AddComponent<ButtonInteract>();
    closer.enumPanelUI = EnumIconType::Warteg;
    closer.isOpenPanel = false;
    r.engine.Frame(1.f / 60);  // the components register their clicks on their first frame
    openButton.Press();
    EXPECT_TRUE(panel.activeSelf());
    closeButton.Press();
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace narik
