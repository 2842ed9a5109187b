#pragma once

#include <string>

#include "core/EnumIconType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace narik {

class Button;
class Image;
class KeyValueStore;
class NaikMotor;
class Rigidbody;
class Text;

// The motorcycle's fuel tank: drains while ridden, drives the gauge and the filling station's panel
// (the pump that charges as it flows, and the quick purchases of whole litres), and keeps its level
// in the store. Fuel is counted in units: a full tank is tankyMotorLiter × bensinPerLiter of them.
class BensinMotor : public Component {
  public:
    float tankyMotorLiter = 2.f;
    float bensinDecreaseRate = 1.f;  // units per second of riding
    float bensinPerLiter = 50.f;
    float currentBensin = 0.f;
    float hargaPerLiter = 5000.f;
    float speedIsiBensin = 1.f;  // units per second while the pump runs
    float bensinTerisi = 0.f;    // litres since the pump was last started
    float duitPlayer = 0.f;      // the money as the station counts it
    Rigidbody* rb = nullptr;
    NaikMotor* naikMotor = nullptr;
    Image* bensinBar = nullptr;
    Text* bensinText = nullptr;
    Button* isiButton = nullptr;
    Button* stopButton = nullptr;
    Text* terisiText = nullptr;
    Text* totalHargaText = nullptr;
    Text* saldoText = nullptr;
    Button* closeButton = nullptr;
    Button* vK = nullptr;
    Button* xK = nullptr;
    Button* xvK = nullptr;
    Image* closeButtonIcon = nullptr;
    bool isMotorActive = false;
    bool isFilling = false;
    float fillAmount = 0.f;
    float cost = 0.f;
    int totalHarga = 0;
    float timerBikeInSPBU = 0.f;
    // Rupiah this tank's station has taken since the scene began, for the run's books.
    long long d_TotalBayar = 0;

    static constexpr float kHoldSeconds = 2.f;

    float maxBensin() const { return tankyMotorLiter * bensinPerLiter; }

    void IncreaseBensin(float amount);
    void IsiBensinPerLiterInstant(int bensin);
    void StartFilling();
    void StopFilling();
    void SaveBensin();
    // The ridden motorcycle stopped in a service zone: held still, and that place's panel opens.
    void StopMotor(EnumIconType panel);

    // "{0}%" with the units rounded up, so a last drop still reads 1%.
    static std::string GaugeText(float units);

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    // Whatever takes the street away (a door, the pause menu's way out) keeps the tank's level.
    void OnDestroy() override;

  private:
    void LoadBensin();
    void UpdateBensinUI();
    void DecreaseBensin();
    void IncreaseBensinOverTime();
    void UpdateSaldoUI();
    void OpenSaldoKurang();
    void LockPanel(bool filling);
    KeyValueStore* store() const;
    Routine StopBikeInSPBU();

    bool loaded_ = false;  // nothing to save before the level was read
    int duitAtStart_ = 0;  // the money when the pump was started
};

}  // namespace narik
