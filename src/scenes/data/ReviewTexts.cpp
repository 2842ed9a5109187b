/*
 * Supplies the passengers' written reviews as fixed Indonesian sentences grouped by rating.
 * Position alone ties a set to its stars, so the order of the five blocks carries the meaning: a
 * four-star ride reads index 4 - 1 = 3. The tone climbs from angry complaints to open praise, and
 * nothing inside a set names its rating, so swapped blocks would go unnoticed by the compiler. The
 * sentences have no placeholders, so each must make sense without details of the ride.
 */
#include "scenes/data/ReviewTexts.h"

namespace narik::scenes {

// Builds a new array on each call and returns it by value. The sets differ in length, with 9, 8,
// 8, 8 and 9 sentences, so a random pick must be bounded by the chosen set's own size.
std::array<ReviewScriptable, 5> ReviewTexts() {
    return {{
        {{
            "Ngebut banget, saya hampir jatuh. Kapok!",
            "Motornya nabrak-nabrak terus, saya takut sekali.",
            "Lama banget sampainya, saya jadi telat masuk kerja.",
            "Bang, ini antar penumpang atau main balapan?",
            "Helmnya bau, jalannya ugal-ugalan. Tidak rekomen.",
            "Saya sampai gemetar turun dari motor. Tolong hati-hati, Pak.",
            "Muter-muter nggak jelas, argo jalan terus.",
            "Udah lama, ngebut, pakai nabrak segala. Parah.",
            "Nggak lagi-lagi deh naik sama abang ini.",
        }},
        {{
            "Telat lumayan lama, untung masih sempat.",
            "Bawanya kurang hati-hati, sempat nyenggol.",
            "Sampai sih, tapi lewat jalan yang jauh.",
            "Tolong lebih pelan di tikungan ya, Mas.",
            "Agak grasak-grusuk, saya deg-degan terus.",
            "Lumayan lah, tapi jangan diulangi nabraknya.",
            "Maaf ya Bang, tadi bikin saya jantungan.",
            "Kelamaan di jalan, saya sampai ditelepon bos.",
        }},
        {{
            "Biasa saja, yang penting sampai.",
            "Oke, cuma agak lama di jalan.",
            "Lumayan, tapi sempat kaget waktu ngerem mendadak.",
            "Cukup, lain kali lebih cepat ya.",
            "Standar ojol, tidak ada yang istimewa.",
            "Sampai dengan selamat, walau agak muter.",
            "Ya lumayan, tapi tadi sempat oleng dikit.",
            "Sampai juga akhirnya. Makasih.",
        }},
        {{
            "Mantap, cepat dan aman. Makasih, Bang!",
            "Driver ramah, perjalanan nyaman.",
            "Tepat waktu, motornya bersih. Sip!",
            "Bawanya santai tapi cepat, suka.",
            "Terima kasih, sudah diantar sampai depan rumah.",
            "Enak diajak ngobrol, jalannya halus.",
            "Cepet juga, makasih ya Mas.",
            "Aman dan nyaman, cuma agak lama di lampu merah.",
        }},
        {{
            "Luar biasa! Cepat, aman, ramah. Bintang lima!",
            "Driver terbaik, saya sampai lebih cepat dari perkiraan.",
            "Nyaman banget, kayak diantar saudara sendiri.",
            "Sopan, hati-hati, dan tahu jalan tikus. Top!",
            "Makasih banyak, Pak. Semoga rezekinya lancar!",
            "Pelayanan mantap jiwa, pasti order lagi.",
            "Wangi, rapi, tepat waktu. Sempurna!",
            "Cepet banget, nggak kerasa udah sampai. Makasih, Bang!",
            "Bawanya halus, saya sampai ngantuk di belakang. Mantap!",
        }},
    }};
}

}  // namespace narik::scenes
