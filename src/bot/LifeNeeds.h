#pragma once

namespace narik {

class Engine;

// What the autopilot sees of its life between orders, as a player reads it off the screen and the
// places' panels: the stamina bar, the clock, the wallet, the landlady's paid line, the
// motorcycle's condition at the workshop, the bank's bill and the fuel gauge.
struct LifeNeeds {
    enum class Errand { None, PayRent, Sleep, Eat, Workshop, RepayBill, Borrow };

    float stamina = -1.f;        // -1: no stamina in the scene
    int hour = 12;               // the clock's hour of the day
    float staminaToNight = 0.f;  // what the bar loses from now until the night (0 at night)
    int money = 0;
    bool rentDue = false;
    int rentTotal = 0;
    bool rentFined = false;
    int lowestCondition = 100;  // the lowest of engine, oil and battery, 0..100
    int repairPrice = 0;        // the price of repairing that one
    int bill = 0;               // the bank's outstanding bill
    float fuelShare = 1.f;      // the tank's share of full
    int litrePrice = 0;
    int tankPrice = 0;  // a full tank's litres: the wallet keeps that for fuel when buying food
    int mealPrice = 0;  // the price of the dish that gives the most stamina for its rupiah

    // Stamina the bot eats below in the day, and goes home to sleep below at night or any time;
    // a night's sleep (eight hours) fills the bar from empty, eating stops at 80.
    static constexpr float kEatBelow = 50.f;
    static constexpr float kSleepAtNightBelow = 70.f;
    static constexpr float kSleepBelow = 30.f;
    static constexpr int kNightFrom = 21;
    static constexpr int kNightUntil = 5;
    // A condition value the workshop is visited below.
    static constexpr int kServiceBelow = 30;
    // The wallet keeps this much for fuel when buying anything else; a bill is repaid once it holds
    // this much beyond it.
    static constexpr int kBillReserve = 50000;
    // The bank only when the tank is this low and the wallet cannot buy a litre: enough left to
    // ride across the town to the bank and on to the pumps.
    static constexpr float kBorrowBelowFuel = 0.4f;
    // No errand below this share of a full tank while the wallet buys a litre: the pumps come
    // first (the riding code fills up below the same share between orders).
    static constexpr float kFuelFirstBelow = 0.75f;

    // A meal is eaten up to what lasts until the night with this much to spare, and never past this
    // (a dish never lifts the stamina past 80): a careful player eats what the day needs. The spare
    // is a long order's ride (five clock hours go by in one) and the way home after it.
    static constexpr float kEatSpare = 45.f;
    static constexpr float kEatAtMost = 75.f;

    static LifeNeeds Read(Engine& engine);
    float EatTo() const;
    // An errand that an order may not wait for: food and sleep, the rent already fined, a condition
    // value nearly gone, the tank low with no money.
    bool Pressing(Errand errand) const;
    // The tank is filled before the errand while the wallet can pay for it: an errand across the
    // town takes half of it.
    bool FuelFirst(Errand errand) const;
    bool Night() const { return hour >= kNightFrom || hour < kNightUntil; }
    // The errand due now, the most pressing first: the rent before it is fined, then rest, then
    // the motorcycle, then the bank.
    Errand Next() const;
};

}  // namespace narik
