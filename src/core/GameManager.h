#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace narik {

class BankManager;
class BengkelManager;
class KosManager;
class MotorStatus;
class KeyValueStore;
class Routine;
class Engine;

// The player's wallet for the running scene, and the scene's way to the city's services. Money is
// loaded from the store on the first frame (with the one-time starting bonus of a fresh install)
// and written back on every change; every change refreshes the money texts.
class GameManager : public Component {
  public:
    static inline GameManager* Instance = nullptr;

  private:
    int money = 0;

  public:
    // While set, the world clock stands still and stamina stays at 80.
    bool isTesting = false;
    BankManager* bankManager = nullptr;
    BengkelManager* bengkelManager = nullptr;
    KosManager* kosManager = nullptr;
    MotorStatus* motorStatus = nullptr;

    static constexpr int kStartingBonus = 50000;
    // The interstitial advert: first after half a minute of play, then every 120 to 299 seconds.
    static constexpr float kFirstAdvertSeconds = 30.f;
    static constexpr int kAdvertGapMinSeconds = 120;
    static constexpr int kAdvertGapEndSeconds = 300;  // exclusive

    // The money property: every change of the player's money goes through SetMoney, which stores
    // it under "saldo" and refreshes every money text. No bounds: the services check first.
    int Money() const { return money; }
    void SetMoney(int value);
    // Money = Money + amount (negative to take), held at the 32-bit limits instead of wrapping.
    void AddMoney(std::int64_t amount);

    // "Rp." and the amount grouped the Indonesian way: 50000 -> "Rp.50.000".
    static std::string ConvertStringMoney(int value);
    std::string GetStringMoney() const { return ConvertStringMoney(money); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Game seconds until the next interstitial, one whole number of seconds per draw.
    static int NextAdvertGap(Engine& engine);

  private:
    KeyValueStore* store() const;
    void RefreshMoneyTexts();
    Routine ShowAdRoutine();
};

}  // namespace narik
