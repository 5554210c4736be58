/*
 * Runs the rifle shop screen: browsing models, showing their stats and price, buying with coins
 * and equipping. The shared state is active_gun_val, the index of the rifle on view, which the
 * label, highlight, stat and purchase code all read. Browsing first switches the model and the
 * index, then refreshes the panel through gun_stats, which depends on that order. Buying goes from
 * BuyGun through a confirm panel to ConfirmGunBuy, and ownership, coins and the equipped rifle
 * live in Prefs. Equip stores the choice and hands over to the level panel.
 */
#include "game/shop/GunSelection.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/menus/MainMenu.h"
#include "game/shop/MyLevelSelection.h"
#include "game/shop/ShopLinks.h"
#include "game/shop/ShopTables.h"
#include "game/state/Keys.h"
#include "game/state/Progress.h"

namespace veltrane {

using shop::is_shown;
using shop::set_shown;

namespace {

// Variants on rifle 0's model for a stored level: the level's variant replaces the lower ones.
// At level 3 the model stays as the scene left it.
void show_variants(const GunSelection::Objects& variants, int level) {
    switch (level) {
    case 0:
        set_shown(ref(shop::at(variants, 0)), true);
        set_shown(ref(shop::at(variants, 1)), false);
        break;
    case 1:
        set_shown(ref(shop::at(variants, 0)), false);
        set_shown(ref(shop::at(variants, 1)), true);
        break;
    case 2:
        set_shown(ref(shop::at(variants, 0)), false);
        set_shown(ref(shop::at(variants, 1)), false);
        set_shown(ref(shop::at(variants, 2)), true);
        break;
    default:
        break;
    }
}

// Rifle 0 is left out because it is never bought. The check also keeps an index within the
// catalogue before it is used on the price table, so callers test it first.
bool is_rifle_for_sale(int index) {
    return index >= 1 && index < shop::rifle_count;
}

// Finds the menu through the scene object's name, so renaming that object makes this return null
// and Equip then skips setting BackString.
MainMenu* main_menu_on_central_object() {
    SceneObject* central = find("Dorvan's Script");
    return central ? central->get_component<MainMenu>() : nullptr;
}

} // namespace

// The quoted names are what lookups by name go through. "SetScrollBar" and "SetScrollBar_arcade"
// must stay equal to the texts Equip gives to invoke.
void GunSelection::describe(TypeBuilder<GunSelection>& t) {
    t.field("GunSelectionPanel", &GunSelection::GunSelectionPanel)
        .field("LevelPanel", &GunSelection::LevelPanel)
        .field("MainPanel", &GunSelection::MainPanel)
        .field("BuyConfirmPanel", &GunSelection::BuyConfirmPanel)
        .field("SorryPanel", &GunSelection::SorryPanel)
        .field("Guns", &GunSelection::Guns)
        .field("guns_name_btns", &GunSelection::guns_name_btns)
        .field("Damage", &GunSelection::Damage)
        .field("Range", &GunSelection::Range)
        .field("MaxZoom", &GunSelection::MaxZoom)
        .field("Stability", &GunSelection::Stability)
        .field("ClickSound", &GunSelection::ClickSound)
        .field("EquipButton", &GunSelection::EquipButton)
        .field("EquippedText", &GunSelection::EquippedText)
        .field("UpgradeButton", &GunSelection::UpgradeButton)
        .field("BuyButtonPrize", &GunSelection::BuyButtonPrize)
        .field("SorryGunNameText", &GunSelection::SorryGunNameText)
        .field("ConfirmGunNameText", &GunSelection::ConfirmGunNameText)
        .field("GunName", &GunSelection::GunName)
        .field("gun_lookat_cam", &GunSelection::gun_lookat_cam)
        .field("gunnames", &GunSelection::gunnames)
        .field("guns_coins_prizes", &GunSelection::guns_coins_prizes);
    describe_variants(t);
    t.field("active_gun_val", &GunSelection::active_gun_val)
        .field("Highlighted_img", &GunSelection::Highlighted_img)
        .field("guns_prizes_int_val", &GunSelection::guns_prizes_int_val)
        .op("start_changed", &GunSelection::start_changed)
        .op("select_gun_fun", &GunSelection::select_gun_fun)
        .op("Left", &GunSelection::Left)
        .op("Right", &GunSelection::Right)
        .op("gun_stats", &GunSelection::gun_stats)
        .op("BuyGun", &GunSelection::BuyGun)
        .op("ConfirmGunBuy", &GunSelection::ConfirmGunBuy)
        .op("CancelBuy", &GunSelection::CancelBuy)
        .op("SorryGetCoins", &GunSelection::SorryGetCoins)
        .op("SorryCancel", &GunSelection::SorryCancel)
        .op("Equip", &GunSelection::Equip)
        .op("SetScrollBar", &GunSelection::SetScrollBar)
        .op("SetScrollBar_arcade", &GunSelection::SetScrollBar_arcade);
}

void GunSelection::awake() {
    instance = ref(this);
}

void GunSelection::start() {
    start_changed();
}

void GunSelection::click() {
    shop::play_copy(ClickSound);
}

// An index outside gunnames gives an empty text, so a label goes blank instead of reading past the
// list: with five names, index 4 gives the last one and 5 gives "".
std::string GunSelection::name_of(int index) const {
    return index >= 0 && static_cast<size_t>(index) < gunnames.size()
               ? gunnames[static_cast<size_t>(index)]
               : std::string();
}

// Aims the camera at the object tagged "GUN", not at an entry of Guns, so callers switch the
// models before calling it. Without a camera nothing happens.
void GunSelection::frame_rifle(Vec3 offset) {
    SceneObject* cam = gun_lookat_cam.get();
    if (!cam) return;
    shop::aim_follow_camera(cam, find_with_tag("GUN"), offset);
}

void GunSelection::move_highlight() {
    SceneObject* btn = shop::at(guns_name_btns, active_gun_val);
    if (btn && Highlighted_img) shop::move_to(*Highlighted_img, *btn);
}

// Undoes any turn left on the model, which is the first child of the Guns entry; the entry's own
// rotation is not touched.
void GunSelection::reset_model_angles() {
    if (SceneObject* gun = shop::at(Guns, active_gun_val))
        if (SceneObject* model = gun->child(0))
            model->transform().set_local_euler_angles({0, 0, 0});
}

void GunSelection::start_changed() {
    // A hand-edited `gun` outside the catalogue opens on rifle 0, the one always owned.
    int equipped = Prefs::get_int(keys::gun);
    // Only the local value is corrected; the stored key keeps its bad value until Equip writes a
    // rifle.
    if (equipped < 0 || equipped >= shop::rifle_count) equipped = 0;
    // Must come before gun_stats, which returns early for rifles above 0 whose model is not shown.
    set_shown(ref(shop::at(Guns, equipped)), true);
    active_gun_val = equipped;
    move_highlight();
    reset_model_angles();
    frame_rifle(shop::framing_offset_selected);
    gun_stats();
}

// Jumps straight to one rifle. The loop covers the whole list, so it also clears up when several
// models are on. A val that matches no entry hides them all, and gun_stats then leaves the labels
// and buttons as they were.
void GunSelection::select_gun_fun(int val) {
    for (int i = 0; i < static_cast<int>(Guns.size()); ++i)
        set_shown(Guns[static_cast<size_t>(i)], i == val);
    active_gun_val = val;
    move_highlight();
    reset_model_angles();
    gun_stats();
    frame_rifle(shop::framing_offset_selected);
}

void GunSelection::Left() {
    // At rifle 0 there is no step and no click, but the camera is still framed again below. From
    // rifle 2 the step hides model 2, shows model 1 and refreshes the panel for index 1.
    if (active_gun_val > 0 && active_gun_val < shop::rifle_count) {
        set_shown(ref(shop::at(Guns, active_gun_val)), false);
        --active_gun_val;
        set_shown(ref(shop::at(Guns, active_gun_val)), true);
        click();
        show_browsed();
    }
    frame_rifle(shop::framing_offset_browse);
}

void GunSelection::Right() {
    // The last index that may step is rifle_count - 2, so the increment ends at most on
    // rifle_count - 1.
    if (active_gun_val >= 0 && active_gun_val < shop::rifle_count - 1) {
        set_shown(ref(shop::at(Guns, active_gun_val)), false);
        ++active_gun_val;
        set_shown(ref(shop::at(Guns, active_gun_val)), true);
        click();
        show_browsed();
    }
    frame_rifle(shop::framing_offset_browse);
}

void GunSelection::show_browsed() {
    // The name, price and buttons follow the model, so the price shown is the one Buy charges.
    move_highlight();
    gun_stats();
}

// Each part has its own stored level, so the four lists change independently: scope level 1 with
// muzzle level 0 shows the second scope and the first muzzle.
void GunSelection::show_rifle0_variants() {
    show_variants(Gun1Scopes, shop::stored_part_level(keys::GunScope1));
    show_variants(Gun1Muzzles, shop::stored_part_level(keys::GunMuzzle1));
    show_variants(Gun1Magazines, shop::stored_part_level(keys::GunMagazine1));
    show_variants(Gun1Ammos, shop::stored_part_level(keys::GunAmmo1));
}

// Redraws the panel for active_gun_val. Rifle 0 takes its own branch because it needs no ownership
// check or price and is the one with part variants; the others switch between the price button and
// the equip and upgrade buttons by ownership.
void GunSelection::gun_stats() {
    const int index = active_gun_val;
    if (index == 0) {
        set_shown(BuyButtonPrize, false);
        set_shown(EquipButton, true);
        set_shown(UpgradeButton, true);
        set_shown(EquippedText, true);
        if (GunName) GunName->text = name_of(0);
        show_rifle0_variants();
        shop::fill_stat_rows(Damage, Range, MaxZoom, Stability, 0);
        return;
    }
    // An index outside the catalogue or a hidden model leaves the panel unchanged, so the model
    // has to be shown before this is called.
    if (!is_rifle_for_sale(index) || !is_shown(ref(shop::at(Guns, index)))) return;
    const bool owned = progress::rifle_owned(index);
    set_shown(BuyButtonPrize, !owned);
    set_shown(EquipButton, owned);
    set_shown(UpgradeButton, owned);
    if (!owned && BuyButtonPrize) {
        // The price texts have no entry for rifle 0, so rifle 1 reads entry 0 and rifle 3 reads
        // entry 2. The numeric table rifle_price is indexed by the rifle itself, without this
        // shift. The label is the second child of the button's first child; if a link in that
        // chain is absent, the old text stays.
        const size_t price_text = static_cast<size_t>(index - 1);
        if (SceneObject* holder = BuyButtonPrize->child(0))
            if (SceneObject* label = holder->child(1))
                if (auto* text = label->get_component<Text>();
                    text && price_text < guns_coins_prizes.size())
                    text->text = guns_coins_prizes[price_text];
    }
    if (GunName) GunName->text = name_of(index);
    set_shown(EquippedText, owned && index <= 2);
    shop::fill_stat_rows(Damage, Range, MaxZoom, Stability, index);
}

void GunSelection::show_sorry(int index) {
    set_shown(SorryPanel, true);
    if (SorryGunNameText) SorryGunNameText->text = name_of(index);
}

// Spends nothing: it only picks the panel to open. Coins are taken in ConfirmGunBuy, after the
// player agrees.
void GunSelection::BuyGun() {
    click();
    const int index = active_gun_val;
    if (!is_rifle_for_sale(index) || progress::rifle_owned(index)) return;
    // A balance equal to the price is enough: with a price of 500, 499 coins bring up the sorry
    // panel and 500 the confirm panel.
    if (Prefs::get_int(keys::coins) < shop::rifle_price[static_cast<size_t>(index)]) {
        show_sorry(index);
        return;
    }
    set_shown(BuyConfirmPanel, true);
    if (ConfirmGunNameText) ConfirmGunNameText->text = name_of(index);
}

void GunSelection::ConfirmGunBuy() {
    click();
    const int index = active_gun_val;
    if (!is_rifle_for_sale(index)) return;
    // Closed before the remaining checks, so the panel goes away whether the purchase succeeds,
    // fails or was already made. The ownership test that follows keeps a repeated confirm from
    // charging twice.
    set_shown(BuyConfirmPanel, false);
    if (progress::rifle_owned(index)) return;
    // The balance may have changed since the panel opened.
    if (!shop::try_spend_coins(shop::rifle_price[static_cast<size_t>(index)])) {
        show_sorry(index);
        return;
    }
    // Written only once the coins have been taken, and before gun_stats, which reads ownership to
    // replace the price button with the equip and upgrade buttons.
    Prefs::set_int(keys::gun_owned(index), 1);
    gun_stats();
}

// Nothing was stored when the panel opened, so hiding it is all that cancelling takes; the same
// rifle stays on view.
void GunSelection::CancelBuy() {
    click();
    set_shown(BuyConfirmPanel, false);
}

void GunSelection::SorryGetCoins() {
    click();
    set_shown(SorryPanel, false);
}

void GunSelection::SorryCancel() {
    click();
    set_shown(SorryPanel, false);
}

void GunSelection::Equip() {
    // The stored flag makes this branch run on the first Equip only: it brings up the level
    // screen's advert and hides the menu's banner object. Later calls find 1 and go to the menu's
    // promotion instead.
    if (Prefs::get_int(keys::ad_lvlsec_val) == 0) {
        Prefs::set_int(keys::ad_lvlsec_val, 1);
        if (MyLevelSelection* selection = MyLevelSelection::instance.get())
            selection->show_ad_lvlsec_fun();
        if (MainMenu* menu = MainMenu::instance.get())
            if (menu->banner_ads_object) menu->banner_ads_object->set_active(false);
    } else if (MainMenu* menu = MainMenu::instance.get()) {
        menu->promo_ban_fun_show();
    }

    // The last shown model wins; a rifle the player does not own is never stored.
    int shown = -1;
    // Reads which models are visible, so it has to run before the loop below hides them all. If
    // none is shown, shown stays -1 and the stored rifle is kept; the same happens when the rifle
    // on view is not owned.
    for (int i = 0; i < shop::rifle_count; ++i)
        if (is_shown(ref(shop::at(Guns, i)))) shown = i;
    if (shown >= 0 && progress::rifle_owned(shown)) Prefs::set_int(keys::gun, shown);

    if (MainMenu* menu = main_menu_on_central_object()) menu->BackString = "LevelSelection";

    for (const auto& gun : Guns)
        set_shown(gun, false);
    // Both calls are delayed by 0.05 so that they run after the level panel has been switched on
    // below.
    invoke("SetScrollBar", 0.05f);
    invoke("SetScrollBar_arcade", 0.05f);

    set_shown(LevelPanel, true);
    set_enabled(true);
    set_shown(GunSelectionPanel, false);

    if (MyLevelSelection* selection = MyLevelSelection::instance.get())
        selection->modes_locking_check();
}

// Target of the delayed call from Equip; it passes the work to the level screen and does nothing
// if that screen has no instance.
void GunSelection::SetScrollBar() {
    if (MyLevelSelection* selection = MyLevelSelection::instance.get()) selection->SetScrollBar();
}

void GunSelection::SetScrollBar_arcade() {
    if (MyLevelSelection* selection = MyLevelSelection::instance.get())
        selection->SetScrollBar_arcade();
}

VELTRANE_REGISTER(GunSelection)

} // namespace veltrane
