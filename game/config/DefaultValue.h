// The default values of the player record that a new player starts with: switches, currencies,
// the first fighter, weapon and armour, the tool stock and the first unlocked level.
#pragma once

#include <cstdint>
#include <string_view>

namespace DefaultValue {
constexpr bool isPlaySound = true;
constexpr bool isPlayEffect = true;
constexpr std::int64_t gold = 1000;
constexpr std::int64_t jewel = 99999;
constexpr int power = 60;
constexpr std::string_view curRole = "40006";
constexpr std::string_view curWeapon = "710001";
constexpr std::string_view curProtect = "810001";
constexpr int killStock = 1;     // toolOwnedList "kill"
constexpr int protectStock = 1;  // toolOwnedList "protect"
constexpr int unlockLevel = 1;
}  // namespace DefaultValue
