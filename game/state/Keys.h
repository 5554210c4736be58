#pragma once
// Every key of the progress store, named after the key itself. Reads always pass the default
// (0, 0.0 or ""), so a key that was never written reads as that default. Keys built from a
// prefix and a number are the prefix followed by the number in decimal, nothing else.
#include <string>
#include <string_view>

namespace veltrane::keys {

// The identifier is the key: a constant cannot drift from the spelling it is named after.
#define VELTRANE_KEY(name) inline constexpr std::string_view name = #name

// Mission progress (int). Selected mission index and completion counter of each mode.
VELTRANE_KEY(level_num);
VELTRANE_KEY(level_num_arcade);
VELTRANE_KEY(level_num_brave);
VELTRANE_KEY(level_complete);
VELTRANE_KEY(level_complete_arcade);
VELTRANE_KEY(level_complete_brave);
// 1 means the mode is open, whatever the name says.
VELTRANE_KEY(mode_brave_heart_lock);
VELTRANE_KEY(mode_arcade_lock);
// 0 nothing to say, 1 show the migration prompt, 2 shown.
VELTRANE_KEY(modes_unlocked_prompt);
VELTRANE_KEY(MissionCheck);

// Tutorial and first run (int).
VELTRANE_KEY(user);
VELTRANE_KEY(Tutorial_lvl1);
VELTRANE_KEY(Tutorial_lvl2);
VELTRANE_KEY(Tutorial_lvl3);
VELTRANE_KEY(Tutorial);
VELTRANE_KEY(tutorial_level);
VELTRANE_KEY(tutorial_level_restart_btn);
VELTRANE_KEY(level_tutorial_comp_check);
VELTRANE_KEY(Upgrade_Tutorial);
VELTRANE_KEY(user_first_time);

// Economy and loadout (int).
VELTRANE_KEY(coins);
VELTRANE_KEY(gun);
VELTRANE_KEY(Gun2);
VELTRANE_KEY(Gun3);
VELTRANE_KEY(Gun4);
VELTRANE_KEY(Gun5);
VELTRANE_KEY(Gun6);
VELTRANE_KEY(Gun7);
VELTRANE_KEY(GunScope1);
VELTRANE_KEY(GunMuzzle1);
VELTRANE_KEY(GunMagazine1);
VELTRANE_KEY(GunAmmo1);
VELTRANE_KEY(ad_lvlsec_val);

// Mission score (int, except `person`: string).
VELTRANE_KEY(total_score);
VELTRANE_KEY(head_shot_score);
VELTRANE_KEY(body_shot_score);
VELTRANE_KEY(person);

// Level result channel: `level_failed_complete` is a string ("complete", "failed", "null").
VELTRANE_KEY(level_failed_complete);
VELTRANE_KEY(try_counter);

// Ammunition display (int).
VELTRANE_KEY(ammo);
VELTRANE_KEY(ammo_pack);
VELTRANE_KEY(NumOfBullets);

// Settings (float) and prompts (int).
VELTRANE_KEY(music);
VELTRANE_KEY(sound);
VELTRANE_KEY(sounds_firsttime);
VELTRANE_KEY(rate_us);
VELTRANE_KEY(FirstRate);
VELTRANE_KEY(youtubeClicked);
VELTRANE_KEY(FacebookClicked);
VELTRANE_KEY(SHARECLICKED);

// Read but never written by the game: they always read as 0 (int).
VELTRANE_KEY(Level);
VELTRANE_KEY(Scope_purchased);
VELTRANE_KEY(Muzzle_purchased);
VELTRANE_KEY(Magazine_purchased);
VELTRANE_KEY(Ammo_purchased);
VELTRANE_KEY(gun_1_scope);
VELTRANE_KEY(gun_1_muzzle);
VELTRANE_KEY(gun_1_magazine);
VELTRANE_KEY(gun_2_scope);
VELTRANE_KEY(gun_2_muzzle);
VELTRANE_KEY(gun_2_magazine);

#undef VELTRANE_KEY

// A prefix followed by the decimal form of n (no separator, no leading zeros).
inline std::string numbered(std::string_view prefix, int n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

// Second upgrade screen, rifle g (int): owned there, and its price there.
inline std::string gun_purchase(int g) {
    return numbered("gun_purchase_", g);
}
inline std::string Gun_money(int g) {
    return numbered("Gun_money_", g);
}

// Second upgrade screen, read but never written (int).
inline std::string gun_scope(int g) {
    return numbered("gun_scope_", g);
}
inline std::string gun_muzzle(int g) {
    return numbered("gun_muzzle_", g);
}
inline std::string gun_magazine(int g) {
    return numbered("gun_magazine_", g);
}
inline std::string gun_ammo(int g) {
    return numbered("gun_ammo_", g);
}
inline std::string gun_scope_purchase(int g) {
    return numbered("gun_scope_purchase", g);
}
inline std::string gun_muzzle_purchase(int g) {
    return numbered("gun_muzzle_purchase", g);
}
inline std::string gun_magazine_purchase(int g) {
    return numbered("gun_magazine_purchase", g);
}
inline std::string gun_ammo_purchase(int g) {
    return numbered("gun_ammo_purchase", g);
}

// Ownership of the rifle with catalogue index 1 to 6 (`Gun2` to `Gun7`, int). Rifle 0 is owned
// from the start and has no key: for any index outside 1..6 this is empty, a key nothing uses.
inline std::string gun_owned(int index) {
    if (index < 1 || index > 6) return {};
    return numbered("Gun", index + 1);
}

} // namespace veltrane::keys
