/*
 * Runs the part upgrade screen, from choosing a part to storing the bought level. Opening a part
 * writes its name to `Dummy`, and browsing, buying and the per-frame button update look that name
 * up to learn which part they act on; while it names no part they leave the variants and levels
 * alone. Opening and browsing also record the shown variant in `last_shown_`, from which the
 * purchase takes the level it sells. The stored levels live in Prefs and are read afresh for each
 * decision, so no copy of them has to be kept in step here.
 */
#include "game/shop/UpgradationOfGuns.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/menus/MainMenu.h"
#include "game/shop/GunSelection.h"
#include "game/shop/MyLevelSelection.h"
#include "game/shop/ShopLinks.h"
#include "game/shop/ShopTables.h"
#include "game/state/Keys.h"

#include <string>

namespace veltrane {

using shop::is_shown;
using shop::set_shown;

namespace {

// The display covers the first four rifle models, the purchase the first three.
constexpr int shown_rifles = 4;
constexpr int buying_rifles = 3;

// Turns a part name into its index in `shop::parts`, which is also the index for `last_shown_`,
// `browse_list` and `browse_index`. The match is exact, so "Muzzle" gives 1. Text that names no
// part gives -1, which callers must test before they index with it.
int part_named(std::string_view name) {
    for (int p = 0; p < shop::part_count; ++p)
        if (shop::parts[static_cast<size_t>(p)].name == name) return p;
    return -1;
}

} // namespace

// Registers fields and operations under text names. Nothing ties a string to the member's C++
// name, so renaming a member leaves its string as it was, and unusual spellings such as
// "maagazine_btn" are part of the registered name.
void UpgradationOfGuns::describe(TypeBuilder<UpgradationOfGuns>& t) {
    t.field("Guns", &UpgradationOfGuns::Guns)
        .field("Gun_Selection", &UpgradationOfGuns::Gun_Selection)
        .field("UpgradePanel", &UpgradationOfGuns::UpgradePanel)
        .field("Scopes", &UpgradationOfGuns::Scopes)
        .field("Muzzles", &UpgradationOfGuns::Muzzles)
        .field("Magazines", &UpgradationOfGuns::Magazines)
        .field("Ammos", &UpgradationOfGuns::Ammos)
        .field("BuyButton", &UpgradationOfGuns::BuyButton)
        .field("EquipButton", &UpgradationOfGuns::EquipButton)
        .field("ConfirmPanel", &UpgradationOfGuns::ConfirmPanel)
        .field("SorryPanel", &UpgradationOfGuns::SorryPanel)
        .field("ClickSound", &UpgradationOfGuns::ClickSound)
        .field("SoundOfGunUpgrade", &UpgradationOfGuns::SoundOfGunUpgrade)
        .field("TutorialTopImage", &UpgradationOfGuns::TutorialTopImage)
        .field("Dummy", &UpgradationOfGuns::Dummy)
        .field("k", &UpgradationOfGuns::k)
        .field("l", &UpgradationOfGuns::l)
        .field("m", &UpgradationOfGuns::m)
        .field("n", &UpgradationOfGuns::n)
        .field("ScopePrice", &UpgradationOfGuns::ScopePrice)
        .field("MuzzlePrice", &UpgradationOfGuns::MuzzlePrice)
        .field("MagazinePrice", &UpgradationOfGuns::MagazinePrice)
        .field("AmmoPrice", &UpgradationOfGuns::AmmoPrice)
        .field("PriceOfPart", &UpgradationOfGuns::PriceOfPart)
        .field("Damage", &UpgradationOfGuns::Damage)
        .field("Range", &UpgradationOfGuns::Range)
        .field("MaxZoom", &UpgradationOfGuns::MaxZoom)
        .field("Stability", &UpgradationOfGuns::Stability)
        .field("GunName", &UpgradationOfGuns::GunName)
        .field("upgrade_btns", &UpgradationOfGuns::upgrade_btns)
        .field("scope_btn", &UpgradationOfGuns::scope_btn)
        .field("maagazine_btn", &UpgradationOfGuns::maagazine_btn)
        .field("ammo_btn", &UpgradationOfGuns::ammo_btn)
        .field("muzzlee_btn", &UpgradationOfGuns::muzzlee_btn)
        .field("pressed_color", &UpgradationOfGuns::pressed_color)
        .field("normal_color", &UpgradationOfGuns::normal_color)
        .field("gun_lookat_cam", &UpgradationOfGuns::gun_lookat_cam)
        .field("active_gun_val", &UpgradationOfGuns::active_gun_val)
        .field("gunnames", &UpgradationOfGuns::gunnames);
    // The per-rifle variant lists are inherited from RiflePartVariants, so they are not among the
    // fields named above.
    describe_variants(t);
    t.op("UpgradeButtonWork", &UpgradationOfGuns::UpgradeButtonWork)
        .op("ScopeOpen", &UpgradationOfGuns::ScopeOpen)
        .op("MuzzleOpen", &UpgradationOfGuns::MuzzleOpen)
        .op("MagazineOpen", &UpgradationOfGuns::MagazineOpen)
        .op("AmmoOpen", &UpgradationOfGuns::AmmoOpen)
        .op("Left", &UpgradationOfGuns::Left)
        .op("Right", &UpgradationOfGuns::Right)
        .op("BuyPart", &UpgradationOfGuns::BuyPart)
        .op("ConfirmBuyPart", &UpgradationOfGuns::ConfirmBuyPart)
        .op("CancelBuyPart", &UpgradationOfGuns::CancelBuyPart)
        .op("SorryGetCoins", &UpgradationOfGuns::SorryGetCoins)
        .op("Equip", &UpgradationOfGuns::Equip)
        .op("butons_normal_color", &UpgradationOfGuns::butons_normal_color);
}

// Looks at the first `rifles` models and stops at the first one that shows this variant. A rifle
// without a list for the part is skipped. The answer depends on what is visible in the scene, not
// on `last_shown_`.
bool UpgradationOfGuns::variant_shown_on(int part, int variant, int rifles) const {
    for (int r = 0; r < rifles; ++r)
        if (const Objects* v = variants(r, part); v && is_shown(ref(shop::at(*v, variant))))
            return true;
    return false;
}

// The case numbers follow the order of `shop::Part`. The result points at the member itself, so
// callers change the real list. Callers dereference it without a test, so the index must already
// be known to lie in 0 to 3.
UpgradationOfGuns::Objects* UpgradationOfGuns::browse_list(int part) {
    switch (part) {
    case 0:
        return &Scopes;
    case 1:
        return &Muzzles;
    case 2:
        return &Magazines;
    case 3:
        return &Ammos;
    default:
        return nullptr;
    }
}

// Must keep the same case order as `browse_list`, because `browse` uses the two results as a pair.
// It returns a pointer so that the new position is written back to the member.
int* UpgradationOfGuns::browse_index(int part) {
    switch (part) {
    case 0:
        return &k;
    case 1:
        return &l;
    case 2:
        return &m;
    case 3:
        return &n;
    default:
        return nullptr;
    }
}

void UpgradationOfGuns::click() {
    shop::play_copy(ClickSound);
}

void UpgradationOfGuns::start() {
    set_shown(BuyButton, false);
    k = l = m = n = 0;
    ScopePrice = 4000;
    MuzzlePrice = 7000;
    MagazinePrice = 5000;
    AmmoPrice = 8000;
    // While no scope level is stored, scope variant 1 is on display before any part is opened.
    // `last_shown_` stays at -1, so this display alone gives `level_to_buy` nothing to sell.
    if (Prefs::get_int(keys::GunScope1) == 0) set_shown(ref(shop::at(Gun1Scopes, 1)), true);
}

// The stat rows and the name both follow `active_gun_val`. An index outside `gunnames` leaves the
// name text as it was.
void UpgradationOfGuns::show_stats() {
    shop::fill_stat_rows(Damage, Range, MaxZoom, Stability, active_gun_val);
    if (GunName && active_gun_val >= 0 && static_cast<size_t>(active_gun_val) < gunnames.size())
        GunName->text = gunnames[static_cast<size_t>(active_gun_val)];
}

void UpgradationOfGuns::UpgradeButtonWork() {
    set_shown(Gun_Selection, false);
    set_shown(UpgradePanel, true);
    if (MainMenu* menu = MainMenu::instance.get()) menu->BackString = "GunUpgradation";
    shop::aim_follow_camera(gun_lookat_cam.get(), find_with_tag("GUN"),
                            shop::framing_offset_browse);
    // The rifle chosen on the selection screen has to be copied before `show_stats`, which reads
    // `active_gun_val`. Without a selection screen the previous value stays in use.
    if (GunSelection* screen = GunSelection::instance.get())
        active_gun_val = screen->active_gun_val;
    show_stats();
}

// Shows the next variant on rifle 0, brings the models to rest, aims the camera, then refills the
// browse list and recolours the buttons. `part` indexes `shop::parts` without a check, so it must
// be 0 to 3.
void UpgradationOfGuns::open_part(int part) {
    const shop::PartInfo& info = shop::parts[static_cast<size_t>(part)];
    const int level = shop::stored_part_level(info.level_key);
    // For a scope at stored level 1, variants 0 and 1 are hidden, variant 2 is shown, the price
    // reads 9000 and `last_shown_` becomes 2. Level 3 must stay out of this branch: level + 1
    // would be 4, past the end of the four-entry price array. A negative level instead clears the
    // remembered variant.
    if (const Objects* v = variants(0, part); v && level >= 0 && level < shop::max_part_level) {
        // The next level's variant replaces the ones up to the stored level.
        for (int i = 0; i <= level; ++i)
            set_shown(ref(shop::at(*v, i)), false);
        set_shown(ref(shop::at(*v, level + 1)), true);
        if (PriceOfPart)
            PriceOfPart->text = std::to_string(info.price[static_cast<size_t>(level + 1)]);
        last_shown_[static_cast<size_t>(part)] = level + 1;
    } else if (level < 0) {
        last_shown_[static_cast<size_t>(part)] = -1;
    }

    // The rotation is set to a fixed value as well as the spin being stopped, so a part appears in
    // the same pose whatever angle the model had reached; the camera offsets are fixed per part
    // and rely on that. The colliders stay off until `Equip` turns them on again.
    for (int r = 0; r < shown_rifles; ++r) {
        SceneObject* gun = shop::at(Guns, r);
        SceneObject* model = gun ? gun->child(0) : nullptr;
        if (!model) continue;
        shop::set_box_collider(model, false);
        shop::set_spinning(model, false);
        model->transform().set_local_rotation(Quat{1, 0, 0, 0});
    }

    click();
    shop::aim_follow_camera(gun_lookat_cam.get(), find_with_tag(info.camera_tag),
                            info.camera_offset);
    // Must be set before the button loop below, which compares each button's name with it.
    Dummy = info.name;

    Objects& list = *browse_list(part);
    // The list is refilled from the models that are active. It is cleared for each of them, so if
    // several are active the last one that has the group supplies the variants, and if none has it
    // the old list remains.
    for (int r = 0; r < shown_rifles; ++r) {
        SceneObject* gun = shop::at(Guns, r);
        if (!gun || !gun->active_self()) continue;
        SceneObject* model = gun->child(0);
        SceneObject* groups = model ? model->child(0) : nullptr;
        SceneObject* group = groups ? groups->find_child(info.name) : nullptr;
        if (!group) continue;
        list.clear();
        for (const auto& child : group->children())
            list.emplace_back(child.get());
    }

    for (const auto& btn : upgrade_btns) {
        if (!btn) continue;
        if (auto* graphic = btn->get_component<Graphic>())
            graphic->color = btn->name == Dummy ? pressed_color : normal_color;
    }
}

// The four open operations differ only in the part they pass. The enum value serves directly as
// the index into `shop::parts`, so the enum and that table must keep the same order.
void UpgradationOfGuns::ScopeOpen() {
    open_part(static_cast<int>(shop::Part::Scope));
}
void UpgradationOfGuns::MuzzleOpen() {
    open_part(static_cast<int>(shop::Part::Muzzle));
}
void UpgradationOfGuns::MagazineOpen() {
    open_part(static_cast<int>(shop::Part::Magazine));
}
void UpgradationOfGuns::AmmoOpen() {
    open_part(static_cast<int>(shop::Part::Ammo));
}

// Moves one variant along the open part's list without wrapping. With four variants, a step of -1
// from 0 or +1 from 3 is ignored and makes no click, and an empty list refuses both steps.
void UpgradationOfGuns::browse(int step) {
    const int part = part_named(Dummy);
    if (part < 0) return;
    Objects& list = *browse_list(part);
    int& index = *browse_index(part);
    const int next = index + step;
    if (next < 0 || next >= static_cast<int>(list.size())) return;
    click();
    // The old variant has to be hidden before `index` changes, since `index` is a reference to the
    // stored position and the old value is then gone.
    set_shown(ref(shop::at(list, index)), false);
    index = next;
    set_shown(ref(shop::at(list, index)), true);
    // The purchase sells this variant. With scope level 1 stored, browsing to variant 3 offers
    // level 3 for 14000, the price of that level alone.
    last_shown_[static_cast<size_t>(part)] = index;
}

void UpgradationOfGuns::Right() {
    browse(+1);
}
void UpgradationOfGuns::Left() {
    browse(-1);
}

// Sets the buttons from the variants visible on the models. Variant 0 is never for sale. If
// several variants are visible, the highest is tested last and decides on `BuyButton`: with level
// 1 stored and variant 2 visible, the buy button appears and the equip button goes.
void UpgradationOfGuns::update_buttons(int part) {
    if (variant_shown_on(part, 0, shown_rifles)) set_shown(BuyButton, false);
    const int32_t level = Prefs::get_int(shop::parts[static_cast<size_t>(part)].level_key);
    for (int j = 1; j <= shop::max_part_level; ++j) {
        if (!variant_shown_on(part, j, shown_rifles)) continue;
        // A level already owned, or below it, is not for sale.
        if (level >= j) {
            set_shown(BuyButton, false);
        } else {
            set_shown(EquipButton, false);
            set_shown(BuyButton, true);
        }
    }
}

// The buttons are worked out again on each update while the panel is shown, so opening, browsing
// and buying need not refresh them.
void UpgradationOfGuns::update() {
    if (!is_shown(UpgradePanel)) return;
    const int part = part_named(Dummy);
    if (part >= 0) update_buttons(part);
}

// With level 1 stored, a last shown variant of 2 gives 2, while 1 or 0 gives -1. The variant must
// also still be visible on a model. Once level 2 has been stored, a repeated call finds the shown
// variant no longer above it and gives -1.
int UpgradationOfGuns::level_to_buy(int part) const {
    const int level = shop::stored_part_level(shop::parts[static_cast<size_t>(part)].level_key);
    const int wanted = last_shown_[static_cast<size_t>(part)];
    if (level < 0 || wanted <= level || wanted > shop::max_part_level) return -1;
    return variant_shown_on(part, wanted, buying_rifles) ? wanted : -1;
}

void UpgradationOfGuns::BuyPart() {
    click();
    const int part = part_named(Dummy);
    if (part < 0) return;
    const int level = level_to_buy(part);
    if (level < 0) return;
    const int32_t price = shop::parts[static_cast<size_t>(part)].price[static_cast<size_t>(level)];
    // No coins move here; this only picks the panel to open. A balance equal to the price is
    // enough.
    set_shown(Prefs::get_int(keys::coins) >= price ? ConfirmPanel : SorryPanel, true);
}

// The sound plays and the panel and hints go away before the purchase is tested, so the panel
// closes even when there is nothing to buy.
void UpgradationOfGuns::ConfirmBuyPart() {
    shop::play_copy(SoundOfGunUpgrade);
    set_shown(ConfirmPanel, false);
    set_shown(TutorialTopImage, false);
    if (SceneObject* hint = find("Upgrade Image")) hint->set_active(false);
    if (SceneObject* hint = find("Tutorial BG")) hint->set_active(false);

    const int part = part_named(Dummy);
    if (part < 0) return;
    const int level = level_to_buy(part);
    if (level < 0) return;
    const shop::PartInfo& info = shop::parts[static_cast<size_t>(part)];
    // The level is stored only after the coins have been taken. If the payment fails, the stored
    // level stays as it was and the sorry panel opens.
    if (!shop::try_spend_coins(info.price[static_cast<size_t>(level)])) {
        set_shown(SorryPanel, true);
        return;
    }
    Prefs::set_int(info.level_key, level);
    // The starting rifle's figures follow its part levels; show the one just bought.
    show_stats();

    // The selection screen's mark for this part is found through the field name in the parts
    // table, so that name has to match the one registered there. A missing mark is skipped.
    if (MyLevelSelection* selection = MyLevelSelection::instance.get()) {
        SceneObject* mark = shop::object_field(selection, info.highlight_field);
        if (mark && mark->active_self()) mark->set_active(false);
    }
}

// `BuyPart` may have opened either panel, so both are closed. `last_shown_` is kept, and the same
// variant can be offered again.
void UpgradationOfGuns::CancelBuyPart() {
    click();
    set_shown(SorryPanel, false);
    set_shown(ConfirmPanel, false);
}

void UpgradationOfGuns::SorryGetCoins() {}

void UpgradationOfGuns::Equip() {
    // Reverses the switching off of the colliders in `open_part`.
    for (int r = 0; r < shown_rifles; ++r)
        if (SceneObject* gun = shop::at(Guns, r)) shop::set_box_collider(gun->child(0), true);
    // The back action only sets the close-up camera's offset; its target would stay on the part.
    shop::aim_follow_camera(gun_lookat_cam.get(), find_with_tag("GUN"),
                            shop::framing_offset_selected);
    if (MainMenu* menu = MainMenu::instance.get()) menu->Back();
}

// Only the colours are reset. `Dummy` keeps its value, so the part still counts as open for
// browsing and buying.
void UpgradationOfGuns::butons_normal_color() {
    for (const auto& btn : upgrade_btns) {
        if (!btn) continue;
        if (auto* graphic = btn->get_component<Graphic>()) graphic->color = normal_color;
    }
}

VELTRANE_REGISTER(UpgradationOfGuns)

} // namespace veltrane
