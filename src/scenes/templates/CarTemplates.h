#pragma once

#include <array>
#include <string>

#include "platform/math/Vec.h"

namespace narik {

class CarAI;
class Engine;
class GameObject;

enum class CarKind { Hatchback, Mpv, Angkot, PickUp };
inline constexpr std::array<CarKind, 4> kCarKinds{CarKind::Hatchback, CarKind::Mpv, CarKind::Angkot,
                                                  CarKind::PickUp};

// Template name of a kind of car ("Mobil_Hatchback", "Mobil_MPV", "Mobil_Angkot", "Mobil_PickUp").
std::string CarTemplateName(CarKind kind);

// A traffic car standing on the ground at the origin facing +Z: tagged "Mobil" on the "Mobil" layer,
// a body on four suspension wheels ("RodaDepanKiri" … with their visible wheels), brake lamps
// ("LampuRemKanan" and "LampuRemKiri", shown while braking) and its own night-lamp material "LampuMalam"
// (head and tail lamps that glow with "_EMISSION"). The driver comes with the traffic. Needs the physics
// world.
GameObject& BuildCar(Engine& engine, CarKind kind, Color paint);

// The same car driving itself in traffic ("MobilLalin_Hatchback" …): a CarAI wired to its body,
// wheels, brake lamps and a sensor point just ahead of the front bumper.
std::string TrafficCarTemplateName(CarKind kind);
CarAI& EquipTrafficDriver(Engine& engine, GameObject& car, CarKind kind);

// Registers one template per kind for parked cars and one for traffic, each in a colour drawn from
// the kind's palette.
void RegisterCarTemplates(Engine& engine);

}  // namespace narik
