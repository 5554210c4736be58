/*
 * Drives the rifle shop screen through selection, purchase, equipping and stat display, and checks
 * the panels, texts, stored keys and camera that result. A test writes coins, owned rifles and
 * part levels into Prefs first, then calls open(), which builds the screen and runs its first
 * frame, since the opening reads the store. After that it calls the component's operations
 * directly, or through a button bound by name in the last test. Values changed in Prefs later show
 * up on the stat rows and buttons at the next selection.
 */
#include "game/shop/GunSelection.h"

#include "engine/ui/Button.h"
#include "game/missions/MyCameraFollow.h"
#include "game/state/Keys.h"
#include "tests/game/shop/ShopFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

// A rifle's index and its key differ by one: rifle 3 is owned when Gun4 is 1, and rifle 6 when
// Gun7 is 1. The tests move between the two numberings, so check which one a line uses before
// changing it.
class GunSelectionTest : public ShopFixture {
protected:
    // The rifle screen as the menu scene lays it out, opened after `setup` has written the store.
    void open() {
        make_rifles();
        central = make("Dorvan's Script");
        gs = central->add_component<GunSelection>();
        gs->GunSelectionPanel = ref(make("Gun selection panel"));
        gs->LevelPanel = ref(make("Level panel", nullptr, false));
        gs->BuyConfirmPanel = ref(make("Confirm panel", nullptr, false));
        gs->SorryPanel = ref(make("Sorry panel", nullptr, false));
        for (auto& r : rifles)
            gs->Guns.push_back(r.root);
        for (int i = 0; i < 7; ++i) {
            SceneObject* btn = make("Name " + std::to_string(i));
            // The buttons stand 100 apart, so the position of the highlight tells which rifle is
            // marked: {300, 20, 0} is rifle 3.
            btn->transform().set_position({float(i) * 100, 20, 0});
            gs->guns_name_btns.emplace_back(btn);
        }
        give_stat_rows(*gs);
        gs->EquipButton = ref(make("Equip"));
        gs->EquippedText = ref(make("Equipped"));
        gs->UpgradeButton = ref(make("Upgrade"));
        gs->BuyButtonPrize = ref(make("Buy"));
        // The price text is not assigned to any field of the component. It hangs below the buy
        // button, under Face and after Label, and the tests expect the price to appear there, so
        // this nesting has to stay as it is.
        SceneObject* face = make("Face", gs->BuyButtonPrize.get());
        make("Label", face);
        price = make_text("Price", face);
        gs->SorryGunNameText = make_text("Sorry name");
        gs->ConfirmGunNameText = make_text("Confirm name");
        gs->GunName = make_text("Gun name");
        gs->gunnames = {"Ranger", "Falcon", "Viper", "Hawk", "Lynx", "Bison", "Orca"};
        // There are six prices for seven rifles because rifle 0 has none. The price of rifle r is
        // at index r - 1, so rifle 4 reads index 3, which is "600000".
        gs->guns_coins_prizes = {"300000", "300000", "300000", "600000", "600000", "600000"};
        give_variants(*gs, 1);
        gs->Highlighted_img = ref(make("Highlight"));
        SceneObject* cam = make("Camera");
        follow = cam->add_component<MyCameraFollow>();
        gs->gun_lookat_cam = ref(cam);
        // This frame must come after all the wiring above, because it is the one in which the
        // component starts and reads its fields.
        frames(1); // start: the opening
    }

    bool rifle_shown(int i) const { return rifles[static_cast<size_t>(i)].root->active_self(); }

    // These are null until open() has run, so a test that starts over has to open the screen again
    // before it uses them.
    SceneObject* central = nullptr;
    GunSelection* gs = nullptr;
    Ref<Text> price;
    MyCameraFollow* follow = nullptr;
};

TEST_F(GunSelectionTest, OpensOnTheEquippedRifle) {
    Prefs::set_int(keys::gun, 3);
    Prefs::set_int(keys::Gun4, 1);
    open();
    EXPECT_TRUE(rifle_shown(3));
    EXPECT_EQ(gs->active_gun_val, 3);
    EXPECT_EQ(gs->Highlighted_img->transform().position(), (Vec3{300, 20, 0}));
    EXPECT_EQ(gs->GunName->text, "Hawk");
    EXPECT_EQ(GunSelection::instance.get(), gs);
}

TEST_F(GunSelectionTest, AnEquippedValueOutsideTheCatalogueOpensOnRifleZero) {
    // The valid indexes are 0 to 6. 7 is the first value past the end, -1 the first below, and
    // 1000 is far outside.
    for (int stored : {7, -1, 1000}) {
        SCOPED_TRACE(stored);
        start_over();
        Prefs::set_int(keys::gun, stored);
        open();
        EXPECT_EQ(gs->active_gun_val, 0);
        EXPECT_TRUE(rifle_shown(0));
    }
}

// Rifle chosen, coins held: which panel the buy opens, and what a confirm leaves.
TEST_F(GunSelectionTest, PurchaseNeedsTheWholePrice) {
    struct Row {
        int rifle;
        int coins;
        bool affordable;
        int coins_after;
    };
    // The rows sit on the edges of the price test: one coin short, the exact price, and one coin
    // over. The last row holds the largest 32-bit signed value, where the comparison and the
    // subtraction must still come out right.
    const Row rows[] = {
        {1, 299999, false, 299999}, {1, 300000, true, 0},
        {3, 300001, true, 1},       {4, 599999, false, 599999},
        {4, 600000, true, 0},       {6, 2147483647, true, 2147483647 - 600000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("rifle " + std::to_string(row.rifle) + " with " + std::to_string(row.coins));
        // A bought rifle stays owned in the store, so without a new start the second row for rifle
        // 1 or 4 could depend on the one before it.
        start_over();
        Prefs::set_int(keys::coins, row.coins);
        open();
        gs->select_gun_fun(row.rifle);
        EXPECT_TRUE(shown(gs->BuyButtonPrize));
        EXPECT_FALSE(shown(gs->EquipButton));
        EXPECT_EQ(price->text, gs->guns_coins_prizes[static_cast<size_t>(row.rifle - 1)]);

        gs->BuyGun();
        EXPECT_EQ(shown(gs->BuyConfirmPanel), row.affordable);
        EXPECT_EQ(shown(gs->SorryPanel), !row.affordable);
        const std::string& name = gs->gunnames[static_cast<size_t>(row.rifle)];
        EXPECT_EQ((row.affordable ? gs->ConfirmGunNameText : gs->SorryGunNameText)->text, name);

        // The confirm is called even when the sorry panel is up. In those rows it must take no
        // coins and leave the rifle unowned, so the buy button is still shown afterwards.
        gs->ConfirmGunBuy();
        EXPECT_EQ(coins(), row.coins_after);
        EXPECT_EQ(Prefs::get_int(keys::gun_owned(row.rifle)), row.affordable ? 1 : 0);
        EXPECT_FALSE(shown(gs->BuyConfirmPanel));
        EXPECT_EQ(shown(gs->EquipButton), row.affordable);
        EXPECT_EQ(shown(gs->UpgradeButton), row.affordable);
        EXPECT_EQ(shown(gs->BuyButtonPrize), !row.affordable);
    }
}

TEST_F(GunSelectionTest, AnOwnedRifleIsNeverChargedAgain) {
    // 900000 would easily cover the price of 300000, so a balance that stays the same shows that
    // ownership stopped the charge and not a lack of coins.
    Prefs::set_int(keys::coins, 900000);
    Prefs::set_int(keys::Gun2, 1);
    open();
    gs->select_gun_fun(1);
    gs->BuyGun();
    EXPECT_FALSE(shown(gs->BuyConfirmPanel));
    EXPECT_FALSE(shown(gs->SorryPanel));
    gs->ConfirmGunBuy();
    EXPECT_EQ(coins(), 900000);

    // A confirm twice in a row pays once.
    gs->select_gun_fun(2);
    gs->BuyGun();
    gs->ConfirmGunBuy();
    gs->ConfirmGunBuy();
    // 900000 - 300000 leaves 600000. A second charge would have left 300000.
    EXPECT_EQ(coins(), 600000);
    EXPECT_EQ(Prefs::get_int(keys::Gun3), 1);
}

TEST_F(GunSelectionTest, TheConfirmTestsTheBalanceAgain) {
    Prefs::set_int(keys::coins, 300000);
    open();
    gs->select_gun_fun(1);
    gs->BuyGun();
    ASSERT_TRUE(shown(gs->BuyConfirmPanel));
    Prefs::set_int(keys::coins, 100); // spent elsewhere while the panel was open
    gs->ConfirmGunBuy();
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(Prefs::get_int(keys::Gun2), 0);
    // BuyGun accepted 300000 coins, but the confirm reads the balance again, finds 100 against a
    // price of 300000 and turns to the sorry panel without charging.
    EXPECT_TRUE(shown(gs->SorryPanel));
}

TEST_F(GunSelectionTest, ArrowsRefreshTheScreenAsANameButtonDoes) {
    Prefs::set_int(keys::Gun3, 1);
    open();
    gs->Right();
    EXPECT_TRUE(rifle_shown(1));
    EXPECT_FALSE(rifle_shown(0));
    EXPECT_EQ(gs->active_gun_val, 1);
    EXPECT_EQ(gs->GunName->text, "Falcon");
    EXPECT_EQ(damage.value->text, "60%");
    EXPECT_TRUE(shown(gs->BuyButtonPrize)) << "rifle 1 is not owned";
    EXPECT_EQ(price->text, "300000");
    EXPECT_FALSE(shown(gs->EquipButton));
    EXPECT_EQ(gs->Highlighted_img->transform().position(), (Vec3{100, 20, 0}));

    gs->Right(); // rifle 2, owned
    EXPECT_EQ(gs->GunName->text, "Viper");
    EXPECT_FALSE(shown(gs->BuyButtonPrize));
    EXPECT_TRUE(shown(gs->EquipButton));
    EXPECT_EQ(gs->Highlighted_img->transform().position(), (Vec3{200, 20, 0}));

    gs->Left();
    gs->Left();
    gs->Left(); // at 0: nothing moves
    EXPECT_EQ(gs->active_gun_val, 0);
    EXPECT_TRUE(rifle_shown(0));
    EXPECT_EQ(gs->GunName->text, "Ranger");
    EXPECT_EQ(damage.value->text, "45%");
    // Rifle 0 can be equipped although this test has set no owned key for it.
    EXPECT_TRUE(shown(gs->EquipButton));
    // Nine steps from rifle 0 are three more than it takes to reach rifle 6, so the last three run
    // against the end of the list.
    for (int i = 0; i < 9; ++i)
        gs->Right(); // stops at 6
    EXPECT_EQ(gs->active_gun_val, 6);
    EXPECT_TRUE(rifle_shown(6));
    EXPECT_EQ(price->text, "600000");
    EXPECT_EQ(gs->Highlighted_img->transform().position(), (Vec3{600, 20, 0}));
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(rifle_shown(i)) << i;
}

TEST_F(GunSelectionTest, TheCameraFramesTheShownRifle) {
    open();
    // Two camera offsets are in use. Rifles 0 and 4 are expected with the first one, and rifles 1
    // and 6, reached with the arrow, with the second.
    EXPECT_EQ(follow->target, rifles[0].model);
    EXPECT_EQ(follow->offset, (Vec3{0.18f, 0.31f, -0.7f}));
    gs->Right();
    EXPECT_EQ(follow->target, rifles[1].model);
    EXPECT_EQ(follow->offset, (Vec3{0, 0.3f, -1}));
    gs->select_gun_fun(4);
    EXPECT_EQ(follow->target, rifles[4].model);
    EXPECT_EQ(follow->offset, (Vec3{0.18f, 0.31f, -0.7f}));
    // Two of these steps go from rifle 4 to rifle 6 and the third is already at the end. The last
    // Right below, made after selecting 6 directly, must keep the index and still leave the
    // arrow's offset.
    for (int i = 0; i < 3; ++i)
        gs->Right(); // at 6 only the offset changes
    gs->select_gun_fun(6);
    gs->Right();
    EXPECT_EQ(gs->active_gun_val, 6);
    EXPECT_EQ(follow->offset, (Vec3{0, 0.3f, -1}));
}

TEST_F(GunSelectionTest, EquipStoresOnlyAnOwnedRifle) {
    Prefs::set_int(keys::gun, 2);
    // Gun3 and Gun5 make rifles 2 and 4 owned. Rifle 3 between them stays unowned, which is what
    // the stray Equip relies on.
    Prefs::set_int(keys::Gun3, 1);
    Prefs::set_int(keys::Gun5, 1);
    open();
    gs->Right(); // rifle 3, not owned: its equip button hides, and a stray Equip keeps rifle 2
    EXPECT_FALSE(shown(gs->EquipButton));
    gs->Equip();
    EXPECT_EQ(Prefs::get_int(keys::gun), 2);

    gs->select_gun_fun(4);
    gs->Equip();
    EXPECT_EQ(Prefs::get_int(keys::gun), 4);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(rifle_shown(i)) << i;
    EXPECT_TRUE(shown(gs->LevelPanel));
    EXPECT_FALSE(shown(gs->GunSelectionPanel));
    // Equipping hides the rifles and swaps the panels, but the component itself stays enabled, and
    // the next selection below is made on that same screen.
    EXPECT_TRUE(gs->enabled());

    gs->select_gun_fun(0);
    gs->Equip();
    EXPECT_EQ(Prefs::get_int(keys::gun), 0);
}

TEST_F(GunSelectionTest, TheFirstEquipMarksThePromotionShown) {
    open();
    // Opening alone leaves the key at 0. The first Equip sets it to 1, and a second one does not
    // count it up to 2.
    EXPECT_EQ(Prefs::get_int(keys::ad_lvlsec_val), 0);
    gs->Equip();
    EXPECT_EQ(Prefs::get_int(keys::ad_lvlsec_val), 1);
    gs->Equip();
    EXPECT_EQ(Prefs::get_int(keys::ad_lvlsec_val), 1);
}

// Rifle 0's stats follow the stored part levels: damage by ammunition, range by muzzle, max zoom
// by scope, stability by magazine.
TEST_F(GunSelectionTest, RifleZeroStatsByPartLevel) {
    struct Row {
        int level;
        float damage_bar;
        const char* damage;
        float range_bar;
        const char* range;
        float zoom_bar;
        const char* zoom;
        float stability_bar;
        const char* stability;
    };
    // A bar and its text do not change in step. Damage reads "60%" at levels 1 and 2 while the bar
    // goes from 0.35 to 0.4, and stability reads "4" at levels 2 and 3, so both are compared.
    const Row rows[] = {
        {0, 0.3f, "45%", 0.35f, "25 ft", 0.5f, "1x", 0.2f, "2"},
        {1, 0.35f, "60%", 0.48f, "50 ft", 0.6f, "3x", 0.3f, "3"},
        {2, 0.4f, "60%", 0.58f, "75 ft", 0.7f, "4x", 0.4f, "4"},
        {3, 0.55f, "90%", 0.78f, "90 ft", 0.8f, "5x", 0.5f, "4"},
    };
    open();
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        // All four parts get the same level here, which cannot show a row reading the wrong part.
        // The mixed levels after the loop cover that.
        for (auto key : {keys::GunScope1, keys::GunMuzzle1, keys::GunMagazine1, keys::GunAmmo1})
            Prefs::set_int(key, row.level);
        // Rifle 0 is already shown, but selecting it again makes the rows read the new levels.
        gs->select_gun_fun(0);
        EXPECT_FLOAT_EQ(damage.bar->fill_amount, row.damage_bar);
        EXPECT_EQ(damage.value->text, row.damage);
        EXPECT_FLOAT_EQ(range.bar->fill_amount, row.range_bar);
        EXPECT_EQ(range.value->text, row.range);
        EXPECT_FLOAT_EQ(zoom.bar->fill_amount, row.zoom_bar);
        EXPECT_EQ(zoom.value->text, row.zoom);
        EXPECT_FLOAT_EQ(stability.bar->fill_amount, row.stability_bar);
        EXPECT_EQ(stability.value->text, row.stability);
    }

    // Each row reads its own part.
    Prefs::set_int(keys::GunAmmo1, 3);
    Prefs::set_int(keys::GunMuzzle1, 0);
    Prefs::set_int(keys::GunScope1, 1);
    Prefs::set_int(keys::GunMagazine1, 2);
    gs->select_gun_fun(0);
    EXPECT_EQ(damage.value->text, "90%");
    EXPECT_EQ(range.value->text, "25 ft");
    EXPECT_EQ(zoom.value->text, "3x");
    EXPECT_EQ(stability.value->text, "4");

    // A hand-edited level outside 0..3 leaves its row alone, the others still fill.
    Prefs::set_int(keys::GunAmmo1, 9);
    Prefs::set_int(keys::GunScope1, 0);
    gs->select_gun_fun(0);
    // Level 9 has no entry, so the damage text is still the "90%" written for level 3 above. Zoom
    // going from "3x" to "1x" shows that the refresh did run.
    EXPECT_EQ(damage.value->text, "90%");
    EXPECT_EQ(zoom.value->text, "1x");
}

TEST_F(GunSelectionTest, OtherRiflesShowTheCatalogue) {
    Prefs::set_int(keys::Gun7, 1);
    open();
    gs->select_gun_fun(6);
    EXPECT_FLOAT_EQ(range.bar->fill_amount, 0.8f);
    // The catalogue texts are spelled differently from the texts of rifle 0, "100ft" and "5X"
    // against "90 ft" and "5x", and are compared exactly.
    EXPECT_EQ(range.value->text, "100ft");
    EXPECT_EQ(zoom.value->text, "5X");
    EXPECT_FALSE(shown(gs->EquippedText)); // shown only for owned rifles 1 and 2
    gs->select_gun_fun(2);
    EXPECT_EQ(damage.value->text, "75%");
    EXPECT_FALSE(shown(gs->EquippedText));
    Prefs::set_int(keys::Gun3, 1);
    // The owned key just written takes effect on the screen with this new selection.
    gs->select_gun_fun(2);
    EXPECT_TRUE(shown(gs->EquippedText));
}

TEST_F(GunSelectionTest, RifleZeroShowsTheVariantsOfTheStoredLevels) {
    Prefs::set_int(keys::GunScope1, 2);
    Prefs::set_int(keys::GunMuzzle1, 1);
    open();
    // The first index of variants picks the part, the second its level. Scope level 2 shows
    // scopes[2] alone, and the third list, whose level was not stored, shows its entry 0.
    const Objects& scopes = rifles[0].variants[0];
    EXPECT_FALSE(shown(scopes[0]));
    EXPECT_FALSE(shown(scopes[1]));
    EXPECT_TRUE(shown(scopes[2]));
    const Objects& muzzles = rifles[0].variants[1];
    EXPECT_FALSE(shown(muzzles[0]));
    EXPECT_TRUE(shown(muzzles[1]));
    EXPECT_TRUE(shown(rifles[0].variants[2][0]));
}

TEST_F(GunSelectionTest, ButtonsReachTheOperationsByName) {
    Prefs::set_int(keys::coins, 300000);
    open();
    auto* buy = make("Buy tap")->add_component<Button>();
    // The button finds component and operation by their text names, so renaming one breaks the
    // binding without a compile error. The entries depend on their order: choose rifle 1, open its
    // purchase, confirm it. One click then spends the 300000 coins.
    buy->on_click.push_back({ref(central), "GunSelection", "select_gun_fun", 1});
    buy->on_click.push_back({ref(central), "GunSelection", "BuyGun", {}});
    buy->on_click.push_back({ref(central), "GunSelection", "ConfirmGunBuy", {}});
    buy->on_pointer_click();
    EXPECT_EQ(Prefs::get_int(keys::Gun2), 1);
    EXPECT_EQ(coins(), 0);
    // These operations are looked up but not called. A null result means that a button naming the
    // operation could not reach it.
    for (const char* op :
         {"start_changed", "Left", "Right", "CancelBuy", "SorryGetCoins", "SorryCancel", "Equip",
          "gun_stats", "SetScrollBar", "SetScrollBar_arcade"})
        EXPECT_NE(GunSelection::static_type().op(op), nullptr) << op;
}

} // namespace
} // namespace veltrane::test
