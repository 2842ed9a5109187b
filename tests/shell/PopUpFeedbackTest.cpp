/*
 * Submits feedback through the form, or straight through the database, and checks what a local
 * HTTP server stored. FeedbackScreen wires the form, its two inputs and the message pop-up on top
 * of the network rig; a test types, submits and reads the pop-up at once. Delivery goes on apart
 * from the engine's frames, so tests wait for the database's pending count to reach 0 before they
 * read the server's records. The server is declared before the screen that uses its address, and
 * so outlives it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/InputField.h"
#include "shell/PopUpFeedback.h"
#include "shell/PopUpMessage.h"
#include "tests/shell/NetShellRig.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace narik::test {
namespace {

// The address ends up as the database's root: the rig copies it from these settings into the
// database options.
BuildSettings WithDatabase(std::string url) {
    BuildSettings build;
    build.version = "1.0.3";
    build.feedbackDatabaseUrl = std::move(url);
    return build;
}

// The feedback form and its message pop-up, as the menu builds them.
struct FeedbackScreen : NetShellRig {
    PopUpFeedback* form = nullptr;
    PopUpMessage* message = nullptr;
    InputField* name = nullptr;
    InputField* suggestion = nullptr;

    // The base rig is complete before this body runs, so the canvas and services exist when the
    // widgets are made. An empty queue file path is the default; the test that restarts the game
    // passes a real one.
    explicit FeedbackScreen(std::string databaseUrl, std::filesystem::path queueFile = {})
        : NetShellRig(WithDatabase(std::move(databaseUrl)), std::move(queueFile)) {
        GameObject& messageObject = Panel("PopUpMessage");
        message = &messageObject.AddComponent<PopUpMessage>();
        message->textTitle = &Label("Judul", messageObject.GetComponent<RectTransform>());
        message->textDesc = &Label("Isi", messageObject.GetComponent<RectTransform>());
        // The form is active from the start, unlike the message panel, which stays hidden until
        // something shows it.
        RectTransform& formRect = RectTransform::Create(engine, "PopUpFeedback", root);
        name = &Field("InputNama", formRect);
        suggestion = &Field("InputSaran", formRect);
        form = &formRect.gameObject().AddComponent<PopUpFeedback>();
        form->popUpMessage = message;
        form->inputName = name;
        form->inputFeedback = suggestion;
        // The first frame runs after the form's references are set, so nothing it triggers finds
        // them null.
        Frames(1);
    }
    // Puts the text component on a child object, because the field needs one to show its text:
    // "InputNama" gets a child "InputNamaTeks".
    InputField& Field(const std::string& fieldName, RectTransform& parent) {
        RectTransform& rt = RectTransform::Create(engine, fieldName, &parent);
        InputField& field = rt.gameObject().AddComponent<InputField>();
        field.SetTextComponent(&Label(fieldName + "Teks", &rt));
        return field;
    }
    void Type(const std::string& typedName, const std::string& typedSuggestion) {
        name->SetText(typedName);
        suggestion->SetText(typedSuggestion);
    }
    // Needs the pop-up to be active as well as both texts to match exactly, so wording left in a
    // hidden pop-up does not count.
    bool MessageShows(const std::string& title, const std::string& desc) const {
        return message->gameObject().activeSelf() && message->textTitle->text == title &&
               message->textDesc->text == desc;
    }
};

// Compared character for character with the pop-up, so a change to the player's wording has to be
// made here too.
constexpr const char* kSentTitle = "Saran Terkirim";
constexpr const char* kSentText = "Terima kasih yaa buat sarannya, Nanti akan kami update lagi gamenya";

TEST(PopUpFeedback, an_empty_name_or_suggestion_is_not_sent_and_the_inputs_keep_their_text) {
    LocalHttpServer server;
    const std::pair<const char*, const char*> cases[] = {{"", "Tambah SPBU"}, {"Budi", ""}, {"", ""}};
    for (auto [typedName, typedSuggestion] : cases) {
        // A new screen per case starts with the message hidden, so one case's message cannot
        // satisfy the next. The server is shared, and the count at the end covers all three cases.
        FeedbackScreen screen(server.Url());
        screen.Type(typedName, typedSuggestion);
        screen.form->SubmitFeedback();
        EXPECT_TRUE(screen.MessageShows("Data Kosong!", "Masukan nama dan saran, jangan kosong ya."))
            << typedName << "/" << typedSuggestion;
        EXPECT_EQ(screen.name->text(), typedName);
        EXPECT_EQ(screen.suggestion->text(), typedSuggestion);
        EXPECT_EQ(screen.database->PendingCount(), 0u);
    }
    // A write that should not happen cannot be waited for, so a stray one gets 100 ms to arrive
    // before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.WritesReceived(), 0);
}

TEST(PopUpFeedback, texts_reach_the_server_exactly_as_typed_in_a_two_member_record) {
    LocalHttpServer server;
    const std::pair<std::string, std::string> cases[] = {
        {"   ", "  "},  // spaces only are not empty
        {"Budi \"Ojol\" Santoso", "Jalan\\tol \\\\ macet"},
        {"Dewi 🛵", "Ongkosnya Rp.15.000 — mantap {\"json\": [1,2]}"},
        {"</script>", "'; DROP TABLE writes; --"},
    };
    for (const auto& [typedName, typedSuggestion] : cases) {
        FeedbackScreen screen(server.Url());
        // The server keeps the records of earlier cases, so this case is judged by the growth of
        // the count: the third case goes from 2 to 3.
        const std::size_t before = server.Records().size();
        screen.Type(typedName, typedSuggestion);
        screen.form->SubmitFeedback();
        EXPECT_TRUE(screen.MessageShows(kSentTitle, kSentText));
        EXPECT_EQ(screen.name->text(), "");
        EXPECT_EQ(screen.suggestion->text(), "");
        // An empty queue means that the server has answered; reading the records sooner would race
        // with the delivery.
        ASSERT_TRUE(WaitFor([&] { return screen.database->PendingCount() == 0; })) << typedName;
        ASSERT_EQ(server.Records().size(), before + 1);
    }
    using Texts = std::vector<std::pair<std::string, std::string>>;
    Texts received;
    for (const auto& [key, body] : server.Records()) {
        EXPECT_EQ(key.size(), 20u);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. It looks at the raw body because parsing would hide extra whitespace.
        EXPECT_EQ(body.rfind("{\"name\":", 0), 0u) << body;  // name first, compact
        // The ordered type keeps members as they came in; the plain json type sorts its keys and
        // would put "feedback" before "name".
        const auto record = nlohmann::ordered_json::parse(body);
        ASSERT_EQ(record.size(), 2u);
        EXPECT_EQ(record.begin().key(), "name");
        received.emplace_back(record.at("name").get<std::string>(), record.at("feedback").get<std::string>());
    }
    // Keys sort by time, so the records come back in the order they were sent.
    EXPECT_EQ(received, Texts(std::begin(cases), std::end(cases)));
}

TEST(DataFeedback, newlines_tabs_and_control_characters_survive_the_trip_to_the_server) {
    // The form's one-line fields never hand these over, but a record carries them intact.
    LocalHttpServer server;
    NetShellRig rig(WithDatabase(server.Url()));
    const DataFeedback sent{"Sari\nBaris dua", "Baris satu\r\nBaris dua\tTab\u0001 \"kutip\" \\ akhir\n"};
    const std::string json = sent.ToJson();
    // A raw line feed could come from pretty-printing or from an unescaped text, so finding none
    // rules out both.
    EXPECT_EQ(json.find('\n'), std::string::npos) << "compact, escaped: " << json;
    ASSERT_TRUE(rig.database->RootReference().Push().SetRawJsonValueAsync(json));
    ASSERT_TRUE(WaitFor([&] { return rig.database->PendingCount() == 0; }));
    ASSERT_EQ(server.Records().size(), 1u);
    const auto record = nlohmann::ordered_json::parse(server.Records().begin()->second);
    // Equality of ordered objects includes the member order, so this checks the order as well as
    // the unescaped texts.
    EXPECT_EQ(record, (nlohmann::ordered_json{{"name", sent.name}, {"feedback", sent.feedback}}));
}

TEST(PopUpFeedback, text_that_is_not_valid_utf8_is_sent_with_replacement_characters) {
    LocalHttpServer server;
    FeedbackScreen screen(server.Url());
    // \xC3 opens a two-byte sequence that is cut off by the end of the text, and \xFF cannot occur
    // in UTF-8 at all. Each becomes U+FFFD, the bytes EF BF BD, while the characters around it
    // stay.
    screen.Type("Bud\xC3", "saran \xFF ok");
    screen.form->SubmitFeedback();
    ASSERT_TRUE(WaitFor([&] { return screen.database->PendingCount() == 0; }));
    ASSERT_EQ(server.Records().size(), 1u);
    const auto record = nlohmann::json::parse(server.Records().begin()->second);
    EXPECT_EQ(record.at("name"), "Bud\xEF\xBF\xBD");
    EXPECT_EQ(record.at("feedback"), "saran \xEF\xBF\xBD ok");
}

// Plays three starts of the game on one queue file: the first fails to send and leaves the record
// in the file, the second delivers it, and the third shows that it is not sent again.
TEST(PopUpFeedback, without_internet_the_record_is_still_handed_over_and_the_player_is_told) {
    TempDir dir;
    const auto queueFile = dir.Path() / CloudDatabase::kQueueFileName;
    // The port is chosen before a server exists, so the same address refuses connections in the
    // first start and works in the second.
    const int port = FreePort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    {
        FeedbackScreen screen(url, queueFile);
        // This sets just the answer that the reachability service gives; the send itself fails
        // because nothing listens on the port yet.
        screen.reachability->reachable = false;
        screen.Type("Rina", "Tambah warung");
        screen.form->SubmitFeedback();
        EXPECT_TRUE(screen.MessageShows("Terjadi Kesalahan", "Harap Aktifkan Data Internet"));
        EXPECT_EQ(screen.name->text(), "");
        EXPECT_EQ(screen.suggestion->text(), "");
        // The error message does not mean the record is dropped: the inputs are cleared and one
        // write stays pending.
        EXPECT_EQ(screen.database->PendingCount(), 1u);
        screen.Frames(10);
    }  // the player quits before the network is back

    LocalHttpServer server(port);
    ASSERT_TRUE(server.running());
    {
        FeedbackScreen nextStart(url, queueFile);
        ASSERT_TRUE(WaitFor([&] { return nextStart.database->PendingCount() == 0; }));
    }
    FeedbackScreen thirdStart(url, queueFile);
    // Gives a record wrongly left in the queue file time to go out a second time before the writes
    // are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(server.WritesReceived(), 1);
    ASSERT_EQ(server.Records().size(), 1u);
    EXPECT_EQ(server.Records().begin()->second, R"({"name":"Rina","feedback":"Tambah warung"})");
}

TEST(PopUpFeedback, a_server_that_stores_and_then_drops_the_reply_ends_with_one_record) {
    LocalHttpServer server;
    server.DropAfterStoringNextWrites(2);
    FeedbackScreen screen(server.Url());
    screen.Type("Agus", "Lampu merah kelamaan");
    screen.form->SubmitFeedback();
    ASSERT_TRUE(WaitFor([&] { return screen.database->PendingCount() == 0; }));
    // Two writes are stored but lose their reply, and the third is answered. One record remains,
    // since the retries write under the same key and replace it.
    EXPECT_EQ(server.WritesReceived(), 3);
    EXPECT_EQ(server.Records().size(), 1u);
}

}  // namespace
}  // namespace narik::test
