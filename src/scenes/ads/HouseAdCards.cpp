/*
 * Holds the game's own advert texts and shows one of them full screen on a canvas made for the
 * occasion. The provider receives a HouseAdCardView through AttachHouseAdCards and drives it from
 * there: Open builds the widgets, Refresh updates the countdown and reward parts from a
 * HouseAdScreen, and Close destroys the canvas. The view keeps pointers to the changing widgets in
 * parts_, which are valid only as long as the canvas in root_ exists. Taps go back through the
 * callbacks passed to Open.
 */
#include "scenes/ads/HouseAdCards.h"

#include <string>

#include "platform/ads/HouseAdProvider.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

const std::vector<HouseAdCard>& HouseAdCards() {
    // Built on the first call and kept until the program ends, so the references handed out, and
    // the icon pointers in them, stay usable.
    static const std::vector<HouseAdCard> cards = {
        {"Kopi Senja Mampir", "Kopi susu gula aren, dingin sampai tegukan terakhir",
         "Mampir ke gerobak kami di tiap perempatan. Driver ojol dapat potongan Rp.3.000 setiap hari "
         "sebelum jam sembilan pagi.",
         "Pesan Sekarang", icons::kIconCoffee, Color::Hex(0x5B3A29), Color::Hex(0xF2B56B)},
        {"Sambal Bu Ratna", "Pedasnya nendang, bikin nasi putih habis dua piring",
         "Sambal bawang dan sambal ijo dalam botol, tanpa pengawet. Cocok buat bekal makan siang di "
         "pangkalan.",
         "Beli di Warung", icons::kIconCutlery, Color::Hex(0xA3261E), Color::Hex(0xFFD166)},
        {"Bengkel Keliling Gaspol", "Ban bocor di jalan? Montir datang ke tempatmu",
         "Tambal ban, ganti oli dan setel rantai di mana saja dalam kota. Buka dari subuh sampai "
         "tengah malam.",
         "Panggil Montir", icons::kIconWrench, Color::Hex(0x1D3557), Color::Hex(0xF4A261)},
        {"Helm Adem Jaya", "Helm berventilasi, kepala tetap sejuk walau macet",
         "Busa bisa dicuci, kaca anti-embun, dan sudah lulus uji standar nasional. Garansi satu tahun.",
         "Lihat Koleksi", icons::kIconShield, Color::Hex(0x14532D), Color::Hex(0x86EFAC)},
        {"Paket Data Kilat", "Sinyal kencang dari ujung gang sampai jalan raya",
         "Kuota 30 GB sebulan, aplikasi ojol tidak memotong kuota utama. Isi ulang di konter terdekat.",
         "Isi Sekarang", icons::kIconSignal, Color::Hex(0x3B1F6B), Color::Hex(0xC4B5FD)},
    };
    return cards;
}

namespace {

// The parts of the card on screen that change while it runs.
struct CardParts {
    // These pointers do not own anything: the objects belong to the engine and go when the canvas
    // is destroyed.
    GameObject* root = nullptr;
    GameObject* closeButton = nullptr;
    GameObject* countdown = nullptr;
    Text* countdownText = nullptr;
    // This and rewardBar are set only for rewarded adverts; null here tells Refresh that there is
    // no reward strip.
    Text* rewardText = nullptr;
    Image* rewardBar = nullptr;
};

// Shows at most one card at a time. The engine is held by reference and is used by the destructor
// too, so it must outlive the view.
class HouseAdCardView : public HouseAdView {
  public:
    explicit HouseAdCardView(Engine& engine) : engine_(engine) {}
    ~HouseAdCardView() override { Close(); }

    int CardCount() const override { return static_cast<int>(HouseAdCards().size()); }

    bool Open(const HouseAdScreen& screen, HouseAdTaps taps) override {
        // Removes a card that is still up, so that two canvases never stand under this view.
        Close();
        const auto& cards = HouseAdCards();
        // Also guards the remainder below, which would divide by zero with no cards.
        if (cards.empty()) return false;
        // The index wraps round the list: with five cards, screen.card = 7 shows the card at index
        // 2.
        const HouseAdCard& card = cards[static_cast<std::size_t>(screen.card) % cards.size()];
        parts_ = Build(card, screen.format == AdFormat::Rewarded, std::move(taps));
        // Fills in the texts and picks between close button and countdown at once; Build leaves
        // the texts empty and both of those active.
        Refresh(screen);
        return true;
    }

    void Refresh(const HouseAdScreen& screen) override {
        // Two checks: parts_.root is null before Open and after Close, while root_ tests whether
        // the canvas itself is still there, so the raw pointers below are not followed after it
        // has gone.
        if (!parts_.root || !root_) return;
        // Exactly one of the two is active: at 3 seconds the countdown reads "3", at 0 or below
        // the close button takes its place.
        const bool closable = screen.secondsToClose <= 0;
        parts_.closeButton->SetActive(closable);
        parts_.countdown->SetActive(!closable);
        parts_.countdownText->text = std::to_string(screen.secondsToClose);
        if (!parts_.rewardText) return;
        if (screen.rewardEarned) {
            parts_.rewardText->text =
                std::string(icons::kIconGift) + "  Hadiah didapat! Tutup iklan untuk lanjut.";
            // Set to full outright, so the bar agrees with the text whatever rewardProgress says.
            parts_.rewardBar->fillAmount = 1.f;
        } else {
            parts_.rewardText->text = std::string(icons::kIconClock) +
                                      "  Tonton sampai habis: " + std::to_string(screen.secondsToReward) +
                                      " detik lagi";
            parts_.rewardBar->fillAmount = screen.rewardProgress;
        }
    }

    // May be called repeatedly: Open and the destructor both call it, and without a canvas it only
    // clears members that are already empty. Clearing parts_ matters because its pointers lead
    // into the destroyed canvas.
    void Close() override {
        if (GameObject* root = root_.get()) engine_.Destroy(*root);
        root_.reset();
        parts_ = {};
    }

  private:
    // Makes the whole widget tree, stores the canvas in root_ itself and returns the parts that
    // change. The caller must have closed the previous card first, since root_ is overwritten
    // here.
    CardParts Build(const HouseAdCard& card, bool rewarded, HouseAdTaps taps) {
        CardParts parts;
        Canvas& canvas = Canvas::Create(engine_, kHouseAdCanvas);
        canvas.sortingOrder = kHouseAdCanvasOrder;
        GameObject& root = canvas.gameObject();
        // The card stays up through a scene change instead of vanishing with the scene it was
        // opened in.
        engine_.DontDestroyOnLoad(root);
        root_ = root.ref();
        parts.root = &root;
        RectTransform& screen = *canvas.GetComponent<RectTransform>();
        RectTransform& backdrop = Stretch(engine_, "Latar", screen);
        Fill(backdrop, card.background);  // full screen: takes every touch

        // Two soft discs in the accent colour behind the product.
        for (auto [pos, size] : {std::pair{Vec2{-260, 120}, 900.f}, std::pair{Vec2{1500, -520}, 700.f}}) {
            RectTransform& disc = Place(engine_, "Hiasan", backdrop, {0, 1}, pos, {size, size});
            Color soft = card.accent;
            soft.a = 0.12f;
            // Decoration takes no raycasts, so touches on it are left to the backdrop and the
            // buttons.
            Fill(disc, soft, size / 2).raycastTarget = false;
        }

        RectTransform& badge = Place(engine_, "LabelIklan", screen, {0, 1}, {48, -44}, {150, 58});
        Fill(badge, Color{0, 0, 0, 0.35f}, 14).raycastTarget = false;
        Label(engine_, badge, "Iklan", 32, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);

        RectTransform& iconDisc = Place(engine_, "Produk", screen, {0.5f, 0.5f}, {-520, 40}, {420, 420});
        iconDisc.pivot = {0.5f, 0.5f};
        Fill(iconDisc, card.accent, 210, true).raycastTarget = false;
        Label(engine_, iconDisc, card.icon, 220, card.background, TextAnchor::MiddleCenter);

        RectTransform& brand = Place(engine_, "Merek", screen, {0.5f, 0.5f}, {270, 250}, {1000, 120});
        Label(engine_, brand, card.brand, 76, Color::White(), TextAnchor::MiddleLeft, FontStyle::Bold);
        RectTransform& tagline = Place(engine_, "Slogan", screen, {0.5f, 0.5f}, {270, 130}, {1000, 110});
        Label(engine_, tagline, card.tagline, 44, card.accent, TextAnchor::UpperLeft, FontStyle::Bold);
        RectTransform& body = Place(engine_, "Isi", screen, {0.5f, 0.5f}, {270, -45}, {1000, 170});
        Label(engine_, body, card.body, 36, Color{1, 1, 1, 0.88f}, TextAnchor::UpperLeft);

        Button& click = MakeButton(engine_, screen, kHouseAdCardButton, {0.5f, 0.5f}, {30, -190}, {520, 120},
                                   card.callToAction, card.accent);
        // The callback is copied into the listener because taps is a parameter that ends with
        // Build, while the button lives on. An empty callback makes the tap do nothing.
        click.onClick.AddListener([tap = taps.card] {
            if (tap) tap();
        });
        if (Text* caption = click.GetComponentInChildren<Text>()) {
            // The button is filled with the accent colour, so its caption takes the background
            // colour to stand out.
            caption->color = card.background;
            caption->fontSize = 42;
        }

        Button& close = RoundIconButton(engine_, screen, kHouseAdCloseButton, {1, 1}, {-48, -40},
                                        icons::kIconClose, Color{0, 0, 0, 0.55f});
        close.onClick.AddListener([tap = taps.close] {
            if (tap) tap();
        });
        parts.closeButton = &close.gameObject();
        // Same corner and offset as the close button, which is why Refresh must never leave both
        // showing.
        RectTransform& countdown = Place(engine_, "HitungMundur", screen, {1, 1}, {-48, -40}, {96, 96});
        Fill(countdown, Color{0, 0, 0, 0.35f}, 48);
        parts.countdownText =
            &Label(engine_, countdown, "", 44, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
        parts.countdown = &countdown.gameObject();

        if (rewarded) AddRewardStrip(screen, card, parts);
        return parts;
    }

    // Adds the parts only a rewarded advert has and stores them in parts, which switches on the
    // second half of Refresh.
    void AddRewardStrip(RectTransform& screen, const HouseAdCard& card, CardParts& parts) {
        RectTransform& strip = Place(engine_, "Hadiah", screen, {0.5f, 0}, {0, 60}, {1500, 130});
        Fill(strip, Color{0, 0, 0, 0.45f}, 30).raycastTarget = false;
        RectTransform& text = Place(engine_, "SisaWaktu", strip, {0.5f, 1}, {0, -14}, {1400, 60});
        parts.rewardText =
            &Label(engine_, text, "", 38, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
        RectTransform& track = Place(engine_, "Jalur", strip, {0.5f, 0}, {0, 22}, {1400, 22});
        Fill(track, Color{1, 1, 1, 0.25f}, 11).raycastTarget = false;
        RectTransform& bar = Stretch(engine_, "Isi", track);
        Image& fill = Fill(bar, card.accent, 11);
        fill.raycastTarget = false;
        // With a horizontal fill, fillAmount alone sets how much of the bar is drawn, from 0 for
        // none to 1 for all, and the rectangle keeps its size.
        fill.type = Image::Type::Filled;
        fill.fillMethod = Image::FillMethod::Horizontal;
        fill.fillAmount = 0.f;
        parts.rewardBar = &fill;
    }

    Engine& engine_;
    Ref<GameObject> root_;
    CardParts parts_;
};

}  // namespace

std::unique_ptr<HouseAdView> MakeHouseAdCardView(Engine& engine) {
    return std::make_unique<HouseAdCardView>(engine);
}

void AttachHouseAdCards(Engine& engine) {
    // Does nothing when the engine has no house provider; otherwise the provider takes ownership
    // of the new view.
    if (HouseAdProvider* house = HouseAdProvider::Of(engine)) house->SetView(MakeHouseAdCardView(engine));
}

}  // namespace narik
