#pragma once

#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/render/Mesh.h"

namespace narik::scenes {

// One limb's share of a clothing option: the mesh hung on the figure's joint of that name.
struct OutfitPiece {
    std::string joint;
    MeshPtr mesh;
};

// A wardrobe option: its name (what the wardrobe shows) and its pieces. Helmets have one piece, on
// the head, made as a template of their own.
struct OutfitOption {
    std::string name;
    std::vector<OutfitPiece> pieces;
};

// The driver's build: the player's figure is a 1.65 m jointed figure in this skin.
inline constexpr Color kDriverSkin = Color::Hex(0xb07a52);

// The wardrobe's options, category by category, the first of each what a new driver wears: the
// app's helmet, its jacket, dark trousers and black shoes. Every option is visibly different on the
// rider. Shirts cover the torso and upper arms, trousers the hips and legs down to the ankle, shoes
// the feet: their own pieces on the lower legs ("Sepatu"), and for a foot placed on its own (the
// seated rider's, "KakiIK") the same shoe with its sole at the foot's origin.
std::vector<OutfitOption> HelmetOptions();
std::vector<OutfitOption> ShirtOptions();
std::vector<OutfitOption> TrouserOptions();
std::vector<OutfitOption> ShoeOptions();

// The joints each category dresses on the player's figure.
std::vector<std::string> ShirtJoints();
std::vector<std::string> TrouserJoints();
// The shoe pieces hang on these joints, as children named "Sepatu".
std::vector<std::string> ShoeJoints();

}  // namespace narik::scenes
