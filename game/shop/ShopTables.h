#pragma once
// The shop's fixed numbers in one place: what rifles cost, the stats the rifle screens show,
// what part levels cost and where the close-up camera looks, and the gear icons shown for the
// next campaign mission. Everything else on these screens is scene content.
#include "engine/math/Math.h"
#include "game/state/Keys.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

namespace veltrane::shop {

inline constexpr int rifle_count = 7;
inline constexpr int max_part_level = 3;

// One stat row: the bar's fill amount and the value text, written exactly so.
struct StatCell {
    float bar;
    std::string_view text;
};

// Damage, range, max zoom, stability: the order of the stat rows.
struct RifleStats {
    StatCell damage, range, max_zoom, stability;
};

// Price in coins of rifles 1 to 6 (rifle 0 is owned from the start and has no price).
inline constexpr std::array<int32_t, rifle_count> rifle_price = {0,      300000, 300000, 300000,
                                                                 600000, 600000, 600000};

// Stats of rifles 1 to 6; entry 0 is unused, rifle 0's stats follow its part levels.
inline constexpr std::array<RifleStats, rifle_count> rifle_stats = {{
    {},
    {{0.63f, "60%"}, {0.7f, "90ft"}, {0.6f, "5X"}, {0.8f, "4"}},
    {{0.8f, "75%"}, {0.5f, "95ft"}, {0.6f, "7X"}, {0.9f, "6"}},
    {{0.4f, "65%"}, {0.55f, "50ft"}, {0.8f, "5X"}, {0.9f, "5"}},
    {{0.56f, "78%"}, {0.89f, "79ft"}, {0.76f, "4X"}, {0.55f, "7"}},
    {{0.58f, "85%"}, {0.85f, "79ft"}, {0.76f, "6X"}, {0.6f, "7"}},
    {{0.5f, "65%"}, {0.8f, "100ft"}, {0.79f, "5X"}, {0.9f, "5"}},
}};

// Rifle 0 by part level (0 to 3): damage by ammunition, range by muzzle, max zoom by scope,
// stability by magazine.
inline constexpr std::array<StatCell, 4> rifle0_damage = {
    {{0.3f, "45%"}, {0.35f, "60%"}, {0.4f, "60%"}, {0.55f, "90%"}}};
inline constexpr std::array<StatCell, 4> rifle0_range = {
    {{0.35f, "25 ft"}, {0.48f, "50 ft"}, {0.58f, "75 ft"}, {0.78f, "90 ft"}}};
inline constexpr std::array<StatCell, 4> rifle0_max_zoom = {
    {{0.5f, "1x"}, {0.6f, "3x"}, {0.7f, "4x"}, {0.8f, "5x"}}};
inline constexpr std::array<StatCell, 4> rifle0_stability = {
    {{0.2f, "2"}, {0.3f, "3"}, {0.4f, "4"}, {0.5f, "4"}}};

// The four rifle parts, in the order of the variant lists.
enum class Part { Scope, Muzzle, Magazine, Ammo };
inline constexpr int part_count = 4;

struct PartInfo {
    std::string_view name;        // the part's group on a model, its button, and `Dummy`
    std::string_view level_key;   // shared by all rifles
    std::array<int32_t, 4> price; // of levels 1 to 3 at 1..3; entry 0 unused
    std::string_view camera_tag;
    Vec3 camera_offset;
    std::string_view highlight_field; // the selection screen's mark on this part's button
};

inline constexpr std::array<PartInfo, part_count> parts = {{
    {"Scope",
     keys::GunScope1,
     {0, 4000, 9000, 14000},
     "DorvanScope",
     {0, 0.05f, -0.2f},
     "HighlightedScope"},
    {"Muzzle",
     keys::GunMuzzle1,
     {0, 7000, 14000, 21000},
     "DorvanMuzzle",
     {-0.23f, -0.08f, -0.64f},
     "HighlightedMuzzle"},
    {"Magazine",
     keys::GunMagazine1,
     {0, 5000, 10000, 15000},
     "DorvanMagazine",
     {0, 0, -0.3f},
     "HighlightedMagazine"},
    {"Ammo",
     keys::GunAmmo1,
     {0, 8000, 16000, 24000},
     "DorvanAmmo",
     {0.05f, 0.25f, -0.36f},
     "HighlightedAmmo"},
}};

// Camera offsets of the rifle screens.
inline constexpr Vec3 framing_offset_selected{0.18f, 0.31f, -0.7f};
inline constexpr Vec3 framing_offset_browse{0, 0.3f, -1};

// Gear icons for the next campaign mission, by `level_complete` while rifle 0 is equipped.
// Icon order: zoom, magazine, range, damage. A mark change is -1 keep, 0 hide, 1 show.
inline constexpr int icon_count = 4;

struct MarkChange {
    int8_t mark1 = -1;
    int8_t mark2 = -1;
};

// Applies when the part level under `key` lies in [lo, hi]; an empty key skips the level test,
// and lo above hi never applies (a cell's unused second case).
struct MarkCase {
    std::string_view key;
    int lo = INT_MIN, hi = INT_MAX;
    MarkChange change;
};

enum class IconAction { Keep, Hide, Show };

// Shown icons move to slot `slot` (1 to 4); the first case that applies changes the marks.
struct IconCell {
    IconAction action = IconAction::Keep;
    int slot = 0;
    std::array<MarkCase, 2> cases{};
};

using IconRow = std::array<IconCell, icon_count>;

namespace icon_cells {
inline constexpr MarkChange m1{1, -1};
inline constexpr MarkChange m2{-1, 1};
inline constexpr IconCell hide{IconAction::Hide, 0, {}};
inline constexpr IconCell keep{IconAction::Keep, 0, {}};
inline constexpr IconCell show(int slot, MarkChange change) {
    return {IconAction::Show, slot, {{{"", INT_MIN, INT_MAX, change}, {"", 1, 0, {}}}}};
}
inline constexpr IconCell show_if(int slot, MarkCase first, MarkCase second = {"", 1, 0, {}}) {
    return {IconAction::Show, slot, {{first, second}}};
}
} // namespace icon_cells

// `gun` 1: every icon with mark 1 at a fixed slot.
inline constexpr IconRow icons_rifle1 = {
    icon_cells::show(1, icon_cells::m1), icon_cells::show(2, icon_cells::m1),
    icon_cells::show(3, icon_cells::m1), icon_cells::show(4, icon_cells::m1)};

// `gun` 0, row = `level_complete` 0 to 16 (zoom, magazine, range, damage).
inline constexpr std::array<IconRow, 17> icons_rifle0 = [] {
    using namespace icon_cells;
    constexpr MarkChange show1_hide2{1, 0};
    constexpr MarkChange hide2{-1, 0};
    constexpr MarkChange both{1, 1};
    return std::array<IconRow, 17>{{
        /*0*/ {hide, hide, show(2, m1), show(1, m1)},
        /*1*/ {show(3, m1), show(2, m1), hide, show(1, m1)},
        /*2*/ {show(2, m1), hide, hide, show(1, m1)},
        /*3*/ {hide, show(2, m1), hide, show(1, m1)},
        /*4*/ {hide, show_if(1, {keys::GunMagazine1, 0, 1, hide2}), show(2, m2), hide},
        /*5*/ {show(2, m2), hide, hide, show(1, m2)},
        /*6*/
        {show(1, m2), hide,
         show_if(2, {keys::GunMuzzle1, 1, 1, hide2}, {keys::GunMuzzle1, 0, 0, m2}), hide},
        /*7*/ {hide, hide, show(2, m2), show(1, m2)},
        /*8*/
        {show(2, m1), show(3, m1), hide,
         show_if(1, {keys::GunAmmo1, 1, 1, show1_hide2}, {keys::GunAmmo1, 0, 0, m2})},
        /*9*/ {hide, show(2, m1), show(3, m1), show(1, m1)},
        /*10*/
        {show_if(1, {keys::GunScope1, 2, INT_MAX, show1_hide2}, {keys::GunMuzzle1, INT_MIN, 1, m2}),
         hide, show(2, m1), hide},
        /*11*/ {show(2, m1), hide, hide, show(1, m1)},
        /*12*/
        {hide,
         show_if(1, {keys::GunMagazine1, 2, INT_MAX, show1_hide2}, {"", INT_MIN, INT_MAX, m2}),
         show(2, m1), hide},
        /*13*/ {hide, show(2, m1), hide, show(1, m1)},
        /*14*/
        {show(1, m1), hide,
         show_if(2, {keys::GunMuzzle1, 2, INT_MAX, show1_hide2}, {"", INT_MIN, INT_MAX, m2}), hide},
        /*15*/ {show(2, m1), show(1, m1), hide, keep},
        /*16*/
        {show(2, m1), hide, show(3, m1),
         show_if(1, {keys::GunAmmo1, 2, INT_MAX, both}, {"", INT_MIN, INT_MAX, m2})},
    }};
}();

} // namespace veltrane::shop
