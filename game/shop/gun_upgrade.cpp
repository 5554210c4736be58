/*
 * Drives a rifle shop in which the player browses rifles, buys them with coins and looks through
 * the parts of the one on display. The rifle on display is the stored `gun` value itself: browsing
 * overwrites it, and the model, part lists, stats and buy button are then refreshed from it. The
 * value found at the start is therefore saved and put back on leaving. Which part is being browsed
 * comes from the flags of follow_camera, while `IDii` and `parts` hold the position and the length
 * of that part's list.
 */
#include "game/shop/gun_upgrade.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/pause_game.h"
#include "game/state/Keys.h"
#include "game/weapon/follow_camera.h"

#include <string>

namespace veltrane {
namespace {

using Objects = gun_upgrade::Objects;

void show(const Ref<SceneObject>& o, bool on) {
    if (o) o->set_active(on);
}

// An index outside the list is ignored, so stored values can be passed in without a check.
void show_at(const Objects& list, int i, bool on) {
    if (i >= 0 && i < static_cast<int>(list.size())) show(list[static_cast<size_t>(i)], on);
}

int count(const Objects& list) {
    return static_cast<int>(list.size());
}

// The value text is expected on the row's child 4. A row that lacks the slider or the label still
// gets the other one set.
void set_stat(const Ref<SceneObject>& row, float value, const char* text) {
    if (!row) return;
    if (auto* slider = row->get_component<Slider>()) slider->set_value(value);
    if (SceneObject* label = row->child(4))
        if (auto* t = label->get_component<Text>()) t->text = text;
}

void upgrade_clickable(bool on) {
    if (SceneObject* upgrade = Runtime::find_with_tag("upgrade"))
        if (auto* b = upgrade->get_component<Button>()) b->interactable = on;
}

// Reads the stored value on each call, so a call made after a write already gives the new rifle.
// The browse methods depend on this.
int gun() {
    return Prefs::get_int(keys::gun);
}

} // namespace

// Indexed by rifle number; the checks for 0 to 3 and the loops up to 4 in this class rely on the
// four rows. Bar values and texts are separate entries and have to be changed together, such as
// 7.3 and "73%" in row 1.
const gun_upgrade::Rifle gun_upgrade::catalogue[4] = {
    {"HUNTING RIFLE", 1000, 6, 5, 4, 6.4f, "60%", "500ft", "4x", "64%"},
    {"DSR 50", 2000, 7.3f, 6.4f, 4, 7, "73%", "640ft", "4x", "70%"},
    {"KM50", 10000, 7.8f, 7.5f, 6, 7.8f, "78%", "750ft", "6x", "78%"},
    {"PKM", 20000, 9, 8, 9, 9.2f, "90%", "800ft", "9x", "92%"},
};

void gun_upgrade::describe(TypeBuilder<gun_upgrade>& t) {
    using G = gun_upgrade;
    t.field("guns", &G::guns)
        .field("gunn", &G::gunn)
        .field("scope", &G::scope)
        .field("muzzle", &G::muzzle)
        .field("magazine", &G::magazine)
        .field("ammo", &G::ammo)
        .field("spawn_point", &G::spawn_point)
        .field("left_btn", &G::left_btn)
        .field("right_btn", &G::right_btn)
        .field("back_btn", &G::back_btn)
        .field("buy_btn", &G::buy_btn)
        .field("parts_buy_btn", &G::parts_buy_btn)
        .field("IDi", &G::IDi)
        .field("IDii", &G::IDii)
        .field("parts", &G::parts)
        .field("foc", &G::foc)
        .field("Damage", &G::Damage)
        .field("Range", &G::Range)
        .field("Zoom", &G::Zoom)
        .field("Stability", &G::Stability)
        .field("Name", &G::Name)
        .static_field("temp", &G::temp);
    t.op("Right_gun", &G::Right_gun)
        .op("Left_gun", &G::Left_gun)
        .op("check_Gun_purchase", &G::check_Gun_purchase)
        .op("Buy_Gun", &G::Buy_Gun)
        .op("Scope_Upgrade", &G::Scope_Upgrade)
        .op("Muzzle_Upgrade", &G::Muzzle_Upgrade)
        .op("Magazine_Upgrade", &G::Magazine_Upgrade)
        .op("Ammo_Upgrade", &G::Ammo_Upgrade)
        .op("Right_Parts", &G::Right_Parts)
        .op("Left_Parts", &G::Left_Parts)
        .op("Buy_Parts", &G::Buy_Parts)
        .op("Left_Right_btns_on", &G::Left_Right_btns_on)
        .op("Left_Right_btns_off", &G::Left_Right_btns_off)
        .op("Close", &G::Close);
}

void gun_upgrade::start() {
    // Must be read before anything here browses, because `Left_gun` at the end of this method may
    // already change the stored rifle.
    equipped_before_ = gun();
    restored_ = false;
    IDi = 0;
    // `temp` is static and keeps its value from an earlier instance. Left at true, it would stop
    // `update` from loading the part position.
    temp = false;
    // Rifle 0 is marked as owned at each start, so `test_purchase` does not offer it for sale.
    Prefs::set_int(keys::gun_purchase(0), 1);
    if (SceneObject* coins = Runtime::find_with_tag("coins_text"))
        if (auto* t = coins->get_component<Text>())
            t->text = std::to_string(Prefs::get_int(keys::coins));
    fill_stats(gun());
    show_at(guns, gun(), true);
    // A stored number outside the catalogue leaves `IDi` at 0, so the name shown by `update` comes
    // from a valid row.
    if (gun() >= 0 && gun() < 4) IDi = gun();
    gunn = ref(Runtime::find_with_tag("gun_in"));
    // Buying and the price label read prices from Prefs, so the catalogue is copied there first
    // and replaces what was stored.
    for (int g = 0; g < 4; ++g)
        Prefs::set_int(keys::Gun_money(g), catalogue[g].price);
    build_part_lists();
    if (Objects* list = flagged_part()) IDii = parts = count(*list);
    if (pause_game::gun_up) {
        // Cleared before use so that the request is served once. The step to the previous rifle
        // comes last, after the lists and prices it works with have been set up.
        pause_game::gun_up = false;
        Left_gun();
    }
}

void gun_upgrade::fill_stats(int g) {
    if (g < 0 || g > 3) return;
    const Rifle& r = catalogue[g];
    set_stat(Damage, r.damage, r.damage_text);
    set_stat(Range, r.range, r.range_text);
    set_stat(Zoom, r.zoom, r.zoom_text);
    set_stat(Stability, r.stability, r.stability_text);
}

// Refills the four part lists from the groups under `gunn`, which must already belong to the
// stored rifle. Each list is cleared first, so a missing group leaves it empty instead of holding
// the previous rifle's parts.
void gun_upgrade::build_part_lists() {
    const int g = gun();
    struct Part {
        const char* group;
        Objects* list;
        std::string stored;
    };
    Part all[] = {{"scope", &scope, keys::gun_scope_purchase(g)},
                  {"muzzle", &muzzle, keys::gun_muzzle_purchase(g)},
                  {"magazine", &magazine, keys::gun_magazine_purchase(g)},
                  {"ammo", &ammo, keys::gun_ammo_purchase(g)}};
    for (Part& p : all) {
        p.list->clear();
        SceneObject* group = gunn ? gunn->find_path(p.group) : nullptr;
        if (!group) continue;
        for (size_t i = 0; i < group->child_count(); ++i)
            p.list->push_back(Ref<SceneObject>(group->child(i)));
        // All entries are hidden before the stored one is shown, so at most one variant per part
        // remains switched on.
        for (const auto& entry : *p.list)
            show(entry, false);
        show_at(*p.list, Prefs::get_int(p.stored), true);
    }
    for (int i = 0; i < count(scope); ++i)
        Prefs::set_int(keys::numbered(keys::gun_scope(g), i), i);
}

// A stored 0 means the rifle is not owned: upgrading is blocked and the buy button appears with a
// price. A stored 1 reverses both, and other values leave the buttons alone.
void gun_upgrade::test_purchase(int g) {
    if (Prefs::get_int(keys::gun_purchase(g)) == 0) {
        upgrade_clickable(false);
        show(buy_btn, true);
        if (SceneObject* label = buy_btn ? buy_btn->child(0) : nullptr)
            if (auto* t = label->get_component<Text>())
                t->text = std::to_string(Prefs::get_int(keys::Gun_money(gun())));
    } else if (Prefs::get_int(keys::gun_purchase(g)) == 1) {
        upgrade_clickable(true);
        show(buy_btn, false);
    }
}

// Expects the new rifle to be stored already. `gunn` has to be looked up before the part lists are
// rebuilt, since they are read from it.
void gun_upgrade::after_browse() {
    show_at(guns, gun(), true);
    gunn = ref(Runtime::find_with_tag("gun_in"));
    build_part_lists();
    IDi = gun();
    fill_stats(gun());
    test_purchase(IDi);
}

// Stops at the last model: with four rifles nothing happens at 3. The old model must be hidden
// before the write, because `gun()` gives the new number afterwards.
void gun_upgrade::Right_gun() {
    if (gun() >= count(guns) - 1) return;
    show_at(guns, gun(), false);
    Prefs::set_int(keys::gun, gun() + 1);
    after_browse();
}

void gun_upgrade::Left_gun() {
    if (gun() <= 0) return;
    show_at(guns, gun(), false);
    Prefs::set_int(keys::gun, gun() - 1);
    after_browse();
}

void gun_upgrade::check_Gun_purchase() {
    for (int g = 0; g < 4; ++g)
        test_purchase(g);
}

// A balance equal to the price is enough: 2000 coins for a price of 2000 leave 0. The rifle is
// only marked as owned; leaving the shop still restores the rifle that was stored at the start.
void gun_upgrade::Buy_Gun() {
    const int price = Prefs::get_int(keys::Gun_money(gun()));
    const int coins = Prefs::get_int(keys::coins);
    if (coins < price) return;
    Prefs::set_int(keys::coins, coins - price);
    upgrade_clickable(true);
    show(buy_btn, false);
    Prefs::set_int(keys::gun_purchase(gun()), 1);
}

// Tests the flags in a fixed order and the first one set wins, so scope comes before muzzle,
// magazine and ammo. `stem` is written only on a match, and it views a string literal, so it stays
// valid after the local table is gone.
gun_upgrade::Objects* gun_upgrade::flagged_part(std::string_view* stem) {
    struct Flag {
        bool set;
        Objects* list;
        std::string_view stem;
    };
    const Flag flags[] = {{follow_camera::scope_bool, &scope, "gun_scope_"},
                          {follow_camera::muzzle_bool, &muzzle, "gun_muzzle_"},
                          {follow_camera::magazine_bool, &magazine, "gun_magazine_"},
                          {follow_camera::ammo_bool, &ammo, "gun_ammo_"}};
    for (const Flag& f : flags)
        if (f.set) {
            if (stem) *stem = f.stem;
            return f.list;
        }
    return nullptr;
}

// The follow operation eases the camera in and holds the rifle still (its `temp`).
void gun_upgrade::Scope_Upgrade() {
    if (foc) foc->scope_follow();
    show_at(scope, Prefs::get_int(keys::Scope_purchased), true);
}

void gun_upgrade::Muzzle_Upgrade() {
    if (foc) foc->muzzle_follow();
    show_at(muzzle, Prefs::get_int(keys::Muzzle_purchased), true);
}

void gun_upgrade::Magazine_Upgrade() {
    if (foc) foc->magazine_follow();
    show_at(magazine, Prefs::get_int(keys::Magazine_purchased), true);
}

void gun_upgrade::Ammo_Upgrade() {
    if (foc) foc->bullet_follow();
    show_at(ammo, Prefs::get_int(keys::Ammo_purchased), true);
}

// With four parts the position stops at 3. Hiding the entries below the new position is enough
// here, because the one just left is among them.
void gun_upgrade::Right_Parts() {
    if (IDii >= parts - 1) return;
    ++IDii;
    Objects* list = flagged_part();
    if (!list) return;
    for (int i = 0; i < IDii; ++i)
        show_at(*list, i, false);
    show_at(*list, IDii, true);
}

void gun_upgrade::Left_Parts() {
    if (IDii <= 0) return;
    --IDii;
    Objects* list = flagged_part();
    if (!list) return;
    // The whole list is hidden, because the entry just left lies above the new position: going
    // from 2 to 1, entry 2 has to disappear.
    for (int i = 0; i < parts; ++i)
        show_at(*list, i, false);
    show_at(*list, IDii, true);
}

void gun_upgrade::Buy_Parts() {
    std::string_view stem;
    if (!flagged_part(&stem)) return;
    // gun_scope_ → gun_scope_purchase<g>, and so on.
    std::string key(stem);
    // Removes the trailing underscore, which would otherwise be doubled by the "_purchase" added
    // next. The stem is not empty here, because a list was found.
    key.pop_back();
    key = keys::numbered(key + "_purchase", gun());
    if (Prefs::get_int(key) > 0) show(parts_buy_btn, true);
}

void gun_upgrade::Left_Right_btns_on() {
    show(left_btn, true);
    show(right_btn, true);
    show(back_btn, true);
}

void gun_upgrade::Left_Right_btns_off() {
    show(left_btn, false);
    show(right_btn, false);
    show(back_btn, false);
}

void gun_upgrade::update() {
    if (Input::back_pressed()) Left_gun();
    std::string_view stem;
    // Loads the stored position once a part is flagged, and tries again on each update until then.
    // `temp` then blocks further loads, which would undo the steps of `Right_Parts` and
    // `Left_Parts`.
    if (!temp)
        if (Objects* list = flagged_part(&stem)) {
            IDii = Prefs::get_int(keys::numbered(stem, gun()));
            parts = count(*list);
            temp = true;
        }
    if (Name && IDi >= 0 && IDi < 4) Name->text = catalogue[IDi].name;
}

// Both `Close` and `on_destroy` come here, and `restored_` lets only the first call write. A rifle
// stored after `Close` is thus not overwritten when this object is destroyed later.
void gun_upgrade::restore_equipped() {
    if (restored_) return;
    restored_ = true;
    Prefs::set_int(keys::gun, equipped_before_);
}

void gun_upgrade::Close() {
    // The rifle is put back before the scene change is requested, so the menu scene finds the
    // restored value.
    restore_equipped();
    Runtime::load_scene("Menu Scene");
}

// Covers leaving the scene by a way other than `Close`, so a rifle that was only browsed does not
// stay stored.
void gun_upgrade::on_destroy() {
    restore_equipped();
}

VELTRANE_REGISTER(gun_upgrade)

} // namespace veltrane
