/*
 * Takes a snapshot of the game's state and picks at most one errand from it. Read fills a fresh
 * LifeNeeds from the live scene objects; EatTo, FuelFirst, Pressing and Next then work on those
 * copied values alone, so their answers are only as current as the last Read. Whatever Read can't
 * find keeps its default, and the defaults are chosen so that a missing object raises no errand of
 * its own.
 */
#include "bot/LifeNeeds.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/MotorStatus.h"
#include "platform/engine/Engine.h"
#include "player/StaminaPlayer.h"
#include "services/BankManager.h"
#include "services/BengkelManager.h"
#include "services/EnumServisMotor.h"
#include "services/ItemBengkelServis.h"
#include "services/ItemWarteg.h"
#include "services/KosManager.h"
#include "services/WartegManager.h"
#include "world/WorldTime.h"

namespace narik {

namespace {

int ConditionOf(const MotorStatus& status, EnumServisMotor kind) {
    switch (kind) {
        case EnumServisMotor::Mesin:
            return status.statMesin;
        case EnumServisMotor::Oli:
            return static_cast<int>(std::ceil(status.statOli));  // as the workshop's row shows it
        case EnumServisMotor::Aki:
            return status.statAki;
    }
    // A row of another kind counts as perfect, so ReadWorkshop's strict comparison never picks it.
    return 100;
}

// Keeps the lowest value together with the price from the same row. On a tie the earlier row
// stays, and if every value is 100 the price remains 0.
void ReadWorkshop(const GameManager& game, LifeNeeds& needs) {
    if (!game.motorStatus || !game.bengkelManager) return;
    for (const ItemBengkelServis* row : game.bengkelManager->listItemServis) {
        const int value = ConditionOf(*game.motorStatus, row->typeServis);
        if (value < needs.lowestCondition) {
            needs.lowestCondition = value;
            needs.repairPrice = row->priceServis;
        }
    }
}

// The dish with the most stamina for its price, as the menu's price and "+n%" lines show.
void ReadMenu(const Engine& engine, LifeNeeds& needs) {
    const WartegManager* warteg = engine.FindObjectOfType<WartegManager>(true);
    if (!warteg) return;
    float bestValue = 0.f;
    for (const ItemWarteg* item : warteg->listItem) {
        if (item->price <= 0 || item->stamina <= 0) continue;
        const float value = static_cast<float>(item->stamina) / static_cast<float>(item->price);
        if (value > bestValue) bestValue = value, needs.mealPrice = item->price;
    }
}

// The stamina the bar loses from now until the night begins, at the rate it falls with play.
float StaminaToNight(const WorldTime& clock, const StaminaPlayer& stamina) {
    // Counted in minutes since midnight: at 18:30 that is 1110, so 150 clock minutes remain until
    // 21:00 (1260).
    const int minute = clock.currentTime.Hours() * 60 + clock.currentTime.Minutes();
    const int nightFrom = LifeNeeds::kNightFrom * 60;
    if (minute >= nightFrom || minute < LifeNeeds::kNightUntil * 60) return 0.f;
    return static_cast<float>(nightFrom - minute) * clock.minuteLength() * stamina.staminaDecreaseRate;
}

}  // namespace

LifeNeeds LifeNeeds::Read(Engine& engine) {
    LifeNeeds needs;
    const StaminaPlayer* stamina = engine.FindObjectOfType<StaminaPlayer>();
    const WorldTime* clock = engine.FindObjectOfType<WorldTime>();
    if (stamina) needs.stamina = stamina->currentStamina;
    if (clock) needs.hour = clock->currentTime.Hours();
    if (clock && stamina) needs.staminaToNight = StaminaToNight(*clock, *stamina);
    if (const BensinMotor* tank = engine.FindObjectOfType<BensinMotor>()) {
        // A tank without capacity reads as full, which avoids dividing by zero and keeps the fuel
        // rules quiet.
        needs.fuelShare = tank->maxBensin() > 0.f ? tank->currentBensin / tank->maxBensin() : 1.f;
        needs.litrePrice = static_cast<int>(tank->hargaPerLiter);
        needs.tankPrice = static_cast<int>(std::ceil(tank->tankyMotorLiter * tank->hargaPerLiter));
    }
    const GameManager* game = GameManager::Instance;
    // Leaving here also skips the menu, so mealPrice stays 0 and Next can't choose Eat.
    if (!game) return needs;
    needs.money = game->Money();
    if (const KosManager* kos = game->kosManager) {
        needs.rentDue = !kos->kosTelahDibayar;
        needs.rentTotal = kos->TotalBiayaKos();
        needs.rentFined = kos->kenaDenda;
    }
    if (const BankManager* bank = game->bankManager) needs.bill = bank->totalTagihan;
    ReadWorkshop(*game, needs);
    ReadMenu(engine, needs);
    return needs;
}

// If the bar will lose 20 by nightfall the target is 65; from a loss of 30 upwards the cap of 75
// holds.
float LifeNeeds::EatTo() const { return std::min(kEatAtMost, staminaToNight + kEatSpare); }

bool LifeNeeds::FuelFirst(Errand errand) const {
    return errand != Errand::Borrow && fuelShare < kFuelFirstBelow && money >= litrePrice;
}

bool LifeNeeds::Pressing(Errand errand) const {
    switch (errand) {
        case Errand::Eat:
        case Errand::Sleep:
            return true;  // an order's ride takes a third of the bar or more
        case Errand::PayRent:
            return rentFined;
        case Errand::Borrow:
            return true;
        case Errand::Workshop:
            // Half of 30 is 15, so a value of 14 is pressing while 15 can still wait for an order.
            return lowestCondition < kServiceBelow / 2;
        case Errand::RepayBill:
        case Errand::None:
            break;
    }
    return false;
}

// The first matching rule wins, so the order of the checks is the priority.
LifeNeeds::Errand LifeNeeds::Next() const {
    if (rentDue) return Errand::PayRent;  // paid from the wallet, or by the landlady's advert
    const bool canEat = mealPrice > 0 && money >= mealPrice + tankPrice;
    // The default of -1 would otherwise pass as an exhausted rider. Below 30, a rider who can't
    // afford food sleeps even by day. The daytime eating threshold shrinks as night nears: with 10
    // still to lose, EatTo is 55 and eating starts below 32.5 instead of 50.
    if (stamina >= 0.f) {
        if (stamina < kSleepBelow) return canEat && !Night() ? Errand::Eat : Errand::Sleep;
        if (Night() && stamina < kSleepAtNightBelow) return Errand::Sleep;
        // Only when the day still needs more than the bar holds.
        if (!Night() && stamina < std::min(kEatBelow, EatTo() - kEatSpare / 2) && canEat) return Errand::Eat;
    }
    if (lowestCondition < kServiceBelow && repairPrice > 0 && money >= repairPrice + litrePrice)
        return Errand::Workshop;
    if (bill > 0 && money >= bill + kBillReserve) return Errand::RepayBill;
    // An outstanding bill rules out borrowing, however low the tank and wallet are.
    if (bill == 0 && fuelShare < kBorrowBelowFuel && money < litrePrice) return Errand::Borrow;
    return Errand::None;
}

}  // namespace narik
