#pragma once

namespace narik {

class CanvasManager;
class Engine;
class RectTransform;
class WartegManager;

// One dish of the stall's menu.
struct WartegDish {
    const char* name;
    int price;    // rupiah
    int stamina;  // points
};

// The stall's menu: everyday warteg dishes, priced against the fares (a short ride pays for a meal,
// a long one for several), the bigger plates giving a little more stamina for the money.
inline constexpr WartegDish kWartegMenu[] = {
    {"Es Teh Manis", 3000, 5}, {"Nasi Telur", 10000, 20}, {"Gado-Gado", 12000, 22},
    {"Soto Ayam", 15000, 28},  {"Nasi Ayam", 18000, 32},  {"Nasi Rames", 22000, 40},
};

// Builds the stall's menu panel and its not-enough-money notice on `hudRoot`, registers both with
// the canvas registry and gives `warteg` its items, one per dish.
void BuildWartegUi(Engine& engine, RectTransform& hudRoot, CanvasManager& canvas, WartegManager& warteg);

}  // namespace narik
