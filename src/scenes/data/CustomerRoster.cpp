/*
 * Holds the fixed cast of customers: who each one is and how the figure looks, in one table built
 * on first use. Make joins identity and look into an entry, and BuildRoster then gives each entry
 * a template name from its place in the list. The two name functions turn an index into the
 * rider's and the pedestrian's template name, so the index is what ties an entry to both figures.
 */
#include "scenes/data/CustomerRoster.h"

namespace narik::scenes {

namespace {

using K = JenisKelamin;
using A = JenisCustomer;

// Skin tones from light to deep brown, as the city's people vary.
constexpr Color kSkin[] = {Color::Hex(0xF1C9A5), Color::Hex(0xE0AC7E), Color::Hex(0xC68B59),
                           Color::Hex(0xA8704A), Color::Hex(0x8D5A3B)};
constexpr Color kBlackHair = Color::Hex(0x1E1A18);
// Every lansia entry uses this grey, and no other entry does.
constexpr Color kGreyHair = Color::Hex(0xB8B4AE);

// Fills in the name, sex, age group and look only. `npcPrefab` is left for BuildRoster, since it
// depends on the entry's place in the list, which is not known here.
RosterEntry Make(const char* name, K sex, A age, CharacterLook look) {
    RosterEntry e;
    e.character.nama = name;
    e.character.jenisKelamin = sex;
    e.character.jenisCustomer = age;
    e.look = look;
    return e;
}

// The looks are given by position, in the order of CharacterLook's fields: skin, hair, top,
// bottom, helmet, outfit, hijab, skirt, height, build. Five colours in a row and two flags side by
// side mean that reordering those fields would still compile but mix up the clothes.
std::vector<RosterEntry> BuildRoster() {
    // An entry's place is its identity: inserting or removing one in the middle renames all that
    // follow, while adding at the end leaves the others as they are. `skirt` is about the shape of
    // the lower body, so it is also set for the man in the Sarung outfit. The anak entries are
    // 1.22 to 1.30 m tall, the rest 1.50 to 1.72 m.
    std::vector<RosterEntry> r = {
        Make("Budi Santoso", K::pria, A::dewasa,
             {kSkin[2], kBlackHair, Color::Hex(0x8A3B12), Color::Hex(0x2F3540), Color::Hex(0x1F5FAA),
              Outfit::Batik, false, false, 1.70f, 1.05f}),
        Make("Siti Rahmawati", K::wanita, A::dewasa,
             {kSkin[1], kBlackHair, Color::Hex(0x2E8B7A), Color::Hex(0x3B3B58), Color::Hex(0xE85D75),
              Outfit::Gamis, true, true, 1.58f, 0.95f}),
        Make("Andi Pratama", K::pria, A::remaja,
             {kSkin[2], kBlackHair, Color::Hex(0xF2F2F2), Color::Hex(0x7D8FA3), Color::Hex(0x222222),
              Outfit::SeragamSMA, false, false, 1.66f, 0.9f}),
        Make("Dewi Lestari", K::wanita, A::remaja,
             {kSkin[0], kBlackHair, Color::Hex(0xF7F7F7), Color::Hex(0x5B6E8C), Color::Hex(0xF2C14E),
              Outfit::SeragamSMA, true, true, 1.55f, 0.9f}),
        Make("Rizky Ramadhan", K::pria, A::anak,
             {kSkin[3], kBlackHair, Color::Hex(0xFFFFFF), Color::Hex(0xB22222), Color::Hex(0x3CB371),
              Outfit::SeragamSD, false, false, 1.25f, 0.85f}),
        Make("Putri Ayu", K::wanita, A::anak,
             {kSkin[1], kBlackHair, Color::Hex(0xFFFFFF), Color::Hex(0xB22222), Color::Hex(0xFF8AB8),
              Outfit::SeragamSD, false, true, 1.22f, 0.85f}),
        Make("Pak Slamet", K::pria, A::lansia,
             {kSkin[3], kGreyHair, Color::Hex(0x5C4033), Color::Hex(0x3E5F3A), Color::Hex(0x8B8B83),
              Outfit::Sarung, false, true, 1.62f, 0.95f}),
        Make("Bu Sri Wahyuni", K::wanita, A::lansia,
             {kSkin[2], kGreyHair, Color::Hex(0x7B3F61), Color::Hex(0x5A3D2B), Color::Hex(0xC9A227),
              Outfit::Batik, true, true, 1.52f, 1.0f}),
        Make("Agus Setiawan", K::pria, A::dewasa,
             {kSkin[1], kBlackHair, Color::Hex(0xDCE6F0), Color::Hex(0x1F2A44), Color::Hex(0xC0392B),
              Outfit::Kantor, false, false, 1.72f, 1.0f}),
        Make("Rina Marlina", K::wanita, A::dewasa,
             {kSkin[0], Color::Hex(0x3B2A20), Color::Hex(0xF4A6A6), Color::Hex(0x2D2D3A),
              Color::Hex(0x6C5CE7), Outfit::Kantor, false, true, 1.60f, 0.92f}),
        Make("Yusuf Hidayat", K::pria, A::dewasa,
             {kSkin[4], kBlackHair, Color::Hex(0x2D6A4F), Color::Hex(0x4A4A4A), Color::Hex(0xF39C12),
              Outfit::Jaket, false, false, 1.68f, 1.1f}),
        Make("Nur Aisyah", K::wanita, A::remaja,
             {kSkin[2], kBlackHair, Color::Hex(0xE8B04B), Color::Hex(0x6B4E9B), Color::Hex(0x48C9B0),
              Outfit::Kaos, true, true, 1.57f, 0.9f}),
        Make("Dimas Saputra", K::pria, A::remaja,
             {kSkin[1], kBlackHair, Color::Hex(0x2E86DE), Color::Hex(0x34495E), Color::Hex(0x1ABC9C),
              Outfit::Kaos, false, false, 1.69f, 0.92f}),
        Make("Mbah Darmo", K::pria, A::lansia,
             {kSkin[4], kGreyHair, Color::Hex(0xA0522D), Color::Hex(0x556B2F), Color::Hex(0x7F8C8D),
              Outfit::Batik, false, false, 1.60f, 0.9f}),
        Make("Intan Permata", K::wanita, A::dewasa,
             {kSkin[3], kBlackHair, Color::Hex(0xC0392B), Color::Hex(0x1C2833), Color::Hex(0xF5B7B1),
              Outfit::Jaket, false, false, 1.61f, 0.95f}),
        Make("Fajar Nugroho", K::pria, A::anak,
             {kSkin[0], kBlackHair, Color::Hex(0xF1C40F), Color::Hex(0x2874A6), Color::Hex(0xE74C3C),
              Outfit::Kaos, false, false, 1.30f, 0.85f}),
        Make("Oma Lien", K::wanita, A::lansia,
             {kSkin[0], kGreyHair, Color::Hex(0x76448A), Color::Hex(0x4D5656), Color::Hex(0xAED6F1),
              Outfit::Kaos, false, true, 1.50f, 0.95f}),
        Make("Wayan Adi", K::pria, A::dewasa,
             {kSkin[3], kBlackHair, Color::Hex(0xFFFFFF), Color::Hex(0x7D6608), Color::Hex(0x17202A),
              Outfit::Batik, false, false, 1.71f, 1.0f}),
    };
    // Done after the list is complete, so names and places cannot drift apart: the first entry
    // gets "Customer_0" and the eighteenth "Customer_17".
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i].character.npcPrefab = CustomerTemplateName(static_cast<int>(i));
    return r;
}

}  // namespace

const std::vector<RosterEntry>& CustomerRoster() {
    // Built at the first call and kept until the program ends, so references to it and to its
    // entries stay valid. The list is const: a caller that wants to change an entry has to work on
    // a copy.
    static const std::vector<RosterEntry> roster = BuildRoster();
    return roster;
}

// Only formats the number and does not check it against the roster, so a name can be made for an
// index that has no entry. Whatever registers or looks up a template should use these functions
// instead of spelling the prefix again.
std::string CustomerTemplateName(int index) { return "Customer_" + std::to_string(index); }
std::string PedestrianTemplateName(int index) { return "Pejalan_" + std::to_string(index); }

}  // namespace narik::scenes
