#pragma once

namespace narik {

class BensinMotor;
class Button;
class CanvasManager;
class Engine;
class GameObject;
class Image;
class NaikMotor;
class RectTransform;
class Text;

// The filling station's screens and the riding gauge, for the scene's wiring and for tests.
struct FuelStationUi {
    GameObject* gauge = nullptr;  // the fuel row of the riding HUD, shown while riding
    Image* gaugeBar = nullptr;
    Text* gaugeText = nullptr;
    GameObject* panel = nullptr;  // the station: pump, quick purchases, balance
    Text* saldo = nullptr;
    Text* terisi = nullptr;
    Text* totalHarga = nullptr;
    Button* isi = nullptr;
    Button* stop = nullptr;
    Button* close = nullptr;
    Image* closeIcon = nullptr;
    Button* quick[3] = {};              // one, two and three litres
    GameObject* saldoKurang = nullptr;  // not enough money
    Button* saldoKurangOk = nullptr;
};

// The litres the three quick buttons buy: five, ten and fifteen thousand rupiah's worth at the
// standard price, as the buttons are named (5K, 10K, 15K).
inline constexpr int kQuickLitres[3] = {1, 2, 3};

// Builds the fuel row of the HUD under the stamina and the station's two panels on `hudRoot`,
// registers the panels with the canvas registry and wires them, and the gauge, to the tank and the
// mount controller.
FuelStationUi BuildFuelStationUi(Engine& engine, RectTransform& hudRoot, CanvasManager& canvas,
                                 BensinMotor& tank, NaikMotor& naikMotor);

}  // namespace narik
