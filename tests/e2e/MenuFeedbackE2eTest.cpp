/*
 * Plays the main menu against a local HTTP server and checks the update panel and the feedback
 * form. Menu points the version file and the feedback database at that server, swaps in a recorder
 * for opened links, and loads the scene last so that the menu starts with all of these in place.
 * Tests then press buttons and type into fields by object name, and read the result from the texts
 * on screen, the recorder and the server's records. Network answers arrive in real time rather
 * than game time, so tests that need one wait for it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/net/CloudDatabase.h"
#include "platform/net/NetworkReachability.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

// The game's own main menu with the build's addresses pointing at a local server, played through its
// buttons and fields as a player would.
struct Menu {
    // Members are destroyed in reverse order, so the engine goes first, while the server and the
    // directory it uses still exist.
    test::TempDir dir{"narik-menu-net"};
    test::LocalHttpServer server;
    Engine engine{5};
    // Not owned: the engine's services hold the recorder, and this pointer is taken before
    // ownership moves to them.
    test::RecordingUrlOpener* opener = nullptr;

    explicit Menu(const std::string& versionFile) {
        server.SetVersionFile(versionFile);
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        options.build.versionFileUrl = server.Url("/version.txt");
        options.build.storePageUrl = "https://example.com/narik";
        options.build.feedbackDatabaseUrl = server.Url();
        InstallPlatformServices(engine, options);
        InstallNullRenderer(engine);
        auto recording = std::make_unique<test::RecordingUrlOpener>();
        opener = recording.get();
        engine.services().Provide<UrlOpener>(std::move(recording));
        engine.services().Provide<NetworkReachability>(std::make_unique<FixedNetworkReachability>(true));
        RegisterGameScenes(engine);
        engine.LoadScene("MainMenu");
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.f / 60.f);
    }
    // Steps frames until done() holds or ten real seconds pass. The limit is on the wall clock
    // because the server's answer does not follow game time, and the short sleep gives other
    // threads a chance to deliver it. The last done() call also catches a condition met by the
    // final frame.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            engine.Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    GameObject* Active(const std::string& name) const { return engine.Find(name); }
    // Presses the button and runs 20 frames, a third of a second, so callers can check at once
    // whether a pop-up is up or gone. A failed assert ends only this helper, not the test.
    void Press(const std::string& name) {
        GameObject* object = engine.Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_NE(object->GetComponent<Button>(), nullptr) << name;
        object->GetComponent<Button>()->Press();
        Frames(20);  // the pop-ups ease in and out
    }
    void Type(const std::string& field, const std::string& text) {
        GameObject* object = engine.Find(field);
        ASSERT_NE(object, nullptr) << field;
        InputField* input = object->GetComponent<InputField>();
        input->ActivateInputField();
        input->Insert(text);
        input->DeactivateInputField();
    }
    // The text under `name` inside the active object `within` (or anywhere when empty).
    std::string TextUnder(const std::string& name, const std::string& within = "") const {
        GameObject* scope = within.empty() ? nullptr : engine.Find(within);
        Transform* found = scope ? scope->transform().FindDeep(name) : nullptr;
        GameObject* object = within.empty() ? engine.Find(name) : (found ? &found->gameObject() : nullptr);
        Text* text = object ? object->GetComponentInChildren<Text>() : nullptr;
        // The marker keeps a missing object or text apart from a text that is present but empty.
        return text ? text->text : "<none>";
    }
};

TEST(MenuNet, a_newer_release_opens_the_update_panel_whose_button_leads_to_the_store) {
    // The file's first line is the version and the rest is the detail text, so the panel must show
    // the two lines without the version.
    Menu menu(std::string(NARIK_VERSION) + ".1\nJalan baru di utara kota\nBensin lebih irit");
    ASSERT_TRUE(menu.FramesUntil([&] { return menu.Active("PanelUpdate") != nullptr; }));
    EXPECT_EQ(menu.TextUnder("TextDetail"), "Jalan baru di utara kota\nBensin lebih irit");
    menu.Press("Perbarui");
    EXPECT_EQ(menu.Active("PanelUpdate"), nullptr);
    // Comparing the whole list also proves that the store page was opened exactly once.
    EXPECT_EQ(menu.opener->opened(), std::vector<std::string>{"https://example.com/narik"});
}

TEST(MenuNet, the_same_release_shows_no_update_panel) {
    Menu menu(NARIK_VERSION);
    menu.Frames(120);
    EXPECT_EQ(menu.Active("PanelUpdate"), nullptr);
}

TEST(MenuNet, feedback_typed_into_the_form_reaches_the_database_once) {
    Menu menu(NARIK_VERSION);
    menu.Press("TombolMasukan");
    ASSERT_NE(menu.Active("PopUpFeedback"), nullptr);
    menu.Press("KirimMasukan");  // nothing typed yet
    ASSERT_NE(menu.Active("PopUpMessage"), nullptr);
    EXPECT_EQ(menu.TextUnder("Judul", "PopUpMessage"), "Data Kosong!");
    EXPECT_EQ(menu.TextUnder("Pesan", "PopUpMessage"), "Masukan nama dan saran, jangan kosong ya.");
    // The pop-up must be gone before the second send, or the check after it could find this old
    // message.
    menu.Press("OkePesan");
    EXPECT_EQ(menu.Active("PopUpMessage"), nullptr);

    // Quotes here and backslashes below have to be escaped in the JSON sent. Sent raw, the quotes
    // would end the string early, and \K is no valid JSON escape, so parsing the record would
    // fail.
    menu.Type("InputNama", "Pak \"Joko\"");
    menu.Type("InputSaran", "Tambah SPBU di C:\\Kota \\ selatan");
    menu.Press("KirimMasukan");
    ASSERT_NE(menu.Active("PopUpMessage"), nullptr);
    EXPECT_EQ(menu.TextUnder("Judul", "PopUpMessage"), "Saran Terkirim");
    EXPECT_EQ(menu.TextUnder("Pesan", "PopUpMessage"),
              "Terima kasih yaa buat sarannya, Nanti akan kami update lagi gamenya");
    EXPECT_EQ(menu.engine.Find("InputNama")->GetComponent<InputField>()->text(), "");
    CloudDatabase* database = menu.engine.service<CloudDatabase>();
    // The thanks can appear while the record is still on its way, so the server is read only once
    // nothing is pending.
    ASSERT_TRUE(test::WaitFor([&] { return database->PendingCount() == 0; }));
    // One record in all: the press on the empty form sent nothing, and the filled form was sent
    // once.
    ASSERT_EQ(menu.server.Records().size(), 1u);
    const auto record = nlohmann::json::parse(menu.server.Records().begin()->second);
    EXPECT_EQ(record.at("name"), "Pak \"Joko\"");
    EXPECT_EQ(record.at("feedback"), "Tambah SPBU di C:\\Kota \\ selatan");
}

}  // namespace
}  // namespace narik
