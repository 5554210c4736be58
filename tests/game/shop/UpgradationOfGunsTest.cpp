/*
 * Drives the part upgrade screen through a built scene and an in-memory store: it opens a part,
 * steps through variants, buys and confirms, then checks panels, stored levels, coins, stats and
 * camera. Tests write levels and coins to Prefs, call open() to build and start the screen, and
 * then call its button methods directly. Purchases take two calls, BuyPart to choose a panel and
 * ConfirmBuyPart to charge. Checks on the buy button also need a frame to run, because its
 * visibility is settled there.
 */
#include "game/shop/UpgradationOfGuns.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/missions/MyCameraFollow.h"
#include "game/shop/GunSelection.h"
#include "game/state/Keys.h"
#include "tests/game/shop/ShopFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

// The order matches the part groups in ShopFixture and the entries of level_keys, so one value
// indexes both. It is unscoped so that it converts to an index without a cast.
enum PartIndex { Scope, Muzzle, Magazine, Ammo };

class UpgradationOfGunsTest : public ShopFixture {
protected:
    // Stored levels and coins that the opening should see must be written before this call, since
    // it runs the first frame.
    void open() {
        make_rifles();
        for (Rifle& r : rifles)
            r.model->add_component<BoxCollider>();
        central = make("Dorvan's Script");
        up = central->add_component<UpgradationOfGuns>();
        // The order of Guns and gunnames must agree with rifles, because a rifle number picks from
        // each: number 5 is "Bison".
        for (auto& r : rifles)
            up->Guns.push_back(r.root);
        up->Gun_Selection = ref(make("Gun selection panel"));
        up->UpgradePanel = ref(make("Upgrade panel", nullptr, false));
        up->BuyButton = ref(make("Buy"));
        up->EquipButton = ref(make("Equip"));
        up->ConfirmPanel = ref(make("Confirm panel", nullptr, false));
        up->SorryPanel = ref(make("Sorry panel", nullptr, false));
        up->TutorialTopImage = ref(make("Tutorial top image"));
        up->PriceOfPart = make_text("Price of part");
        give_stat_rows(*up);
        up->GunName = make_text("Gun name");
        up->gunnames = {"Ranger", "Falcon", "Viper", "Hawk", "Lynx", "Bison", "Orca"};
        // Each button carries the name of its part, which the tint test uses to find the one that
        // should look pressed.
        for (const char* name : {"Scope", "Muzzle", "Magazine", "Ammo"}) {
            SceneObject* btn = make(name);
            btn->add_component<Image>();
            up->upgrade_btns.emplace_back(btn);
        }
        SceneObject* cam = make("Close-up camera");
        follow = cam->add_component<MyCameraFollow>();
        up->gun_lookat_cam = ref(cam);
        up->pressed_color = {1, 0, 0, 1};
        up->normal_color = {1, 1, 1, 1};
        // Only rifles 0 to 3 get variant lists here; 4 to 6 are left without.
        give_variants(*up, 4);
        frames(1); // start: the opening
        // The panel starts hidden and is shown only after the opening, because the buy button is
        // not updated while the panel is off.
        up->UpgradePanel->set_active(true);
    }

    void open_part(int part) {
        switch (part) {
        case Scope:
            up->ScopeOpen();
            break;
        case Muzzle:
            up->MuzzleOpen();
            break;
        case Magazine:
            up->MagazineOpen();
            break;
        default:
            up->AmmoOpen();
            break;
        }
    }
    // Reads rifle 0, the only one make_rifle leaves shown. Tests that switch rifles go to the
    // rifles array instead.
    const Objects& variants(int part) const {
        return rifles[0].variants[static_cast<size_t>(part)];
    }
    // Looks at each variant's own active flag, not its parents', and lists them in ascending
    // order, so {1, 2} matches whichever was shown first.
    std::vector<int> shown_variants(int part) const {
        std::vector<int> out;
        for (int v = 0; v < 4; ++v)
            if (shown(variants(part)[static_cast<size_t>(v)])) out.push_back(v);
        return out;
    }

    // These point into the scene of the latest open(). After start_over() they are stale until
    // open() runs again.
    SceneObject* central = nullptr;
    UpgradationOfGuns* up = nullptr;
    MyCameraFollow* follow = nullptr;
};

const std::string_view level_keys[4] = {keys::GunScope1, keys::GunMuzzle1, keys::GunMagazine1,
                                        keys::GunAmmo1};

// Stored level and coins: the variant and price shown when the part opens, the panel the buy
// opens, and what the confirm leaves.
TEST_F(UpgradationOfGunsTest, BuyingTheNextLevelNeedsItsWholePrice) {
    // The level is the one stored before buying, and the price is for the step to level + 1.
    struct Row {
        int part;
        int level;
        int coins;
        const char* price;
        bool affordable;
    };
    // Rows sit at the price or one coin below it: 3999 fails against 4000, while exactly 4000 is
    // enough. Level 3 is left out because level + 1 would index past the four variants.
    const Row rows[] = {
        {Scope, 0, 3999, "4000", false},     {Scope, 0, 4000, "4000", true},
        {Scope, 1, 9000, "9000", true},      {Scope, 2, 13999, "14000", false},
        {Muzzle, 0, 6999, "7000", false},    {Muzzle, 0, 7000, "7000", true},
        {Muzzle, 2, 21000, "21000", true},   {Magazine, 0, 5000, "5000", true},
        {Magazine, 1, 9999, "10000", false}, {Magazine, 2, 15000, "15000", true},
        {Ammo, 1, 16000, "16000", true},     {Ammo, 2, 24000, "24000", true},
        {Ammo, 2, 23999, "24000", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("part " + std::to_string(row.part) + " level " + std::to_string(row.level) +
                     " coins " + std::to_string(row.coins));
        // Must come before the Prefs writes, as it replaces the store; otherwise they would be
        // lost.
        start_over();
        Prefs::set_int(level_keys[row.part], row.level);
        Prefs::set_int(keys::coins, row.coins);
        open();
        open_part(row.part);
        // With level 1 stored, variant 2 is on show and variants 0 and 1 are hidden. A fresh model
        // shows variant 0, so opening the part has to hide it.
        EXPECT_TRUE(shown(variants(row.part)[static_cast<size_t>(row.level + 1)]));
        for (int v = 0; v <= row.level; ++v)
            EXPECT_FALSE(shown(variants(row.part)[static_cast<size_t>(v)])) << v;
        EXPECT_EQ(up->PriceOfPart->text, row.price);

        up->BuyPart();
        EXPECT_EQ(shown(up->ConfirmPanel), row.affordable);
        EXPECT_EQ(shown(up->SorryPanel), !row.affordable);
        if (!row.affordable) {
            up->CancelBuyPart();
            EXPECT_FALSE(shown(up->SorryPanel));
            EXPECT_EQ(Prefs::get_int(level_keys[row.part]), row.level);
            EXPECT_EQ(coins(), row.coins);
            continue;
        }
        up->ConfirmBuyPart();
        EXPECT_FALSE(shown(up->ConfirmPanel));
        EXPECT_FALSE(shown(up->TutorialTopImage));
        EXPECT_EQ(Prefs::get_int(level_keys[row.part]), row.level + 1);
        // Each affordable row holds exactly its price, so the balance ends at 0, for example 21000
        // - 21000.
        EXPECT_EQ(coins(), row.coins - std::stoi(row.price));
    }
}

TEST_F(UpgradationOfGunsTest, TheStatsShowTheLevelJustBought) {
    Prefs::set_int(keys::coins, 4000);
    open();
    up->UpgradeButtonWork();
    EXPECT_EQ(zoom.value->text, "1x");
    up->ScopeOpen();
    up->BuyPart();
    up->ConfirmBuyPart();
    // UpgradeButtonWork is not called again, so the confirm itself has to refresh the row.
    EXPECT_EQ(zoom.value->text, "3x");
    EXPECT_FLOAT_EQ(zoom.bar->fill_amount, 0.6f);
}

TEST_F(UpgradationOfGunsTest, APartAtTheTopLevelHasNothingToBuy) {
    Prefs::set_int(keys::GunMuzzle1, 3);
    Prefs::set_int(keys::coins, 100000);
    open();
    // A fresh model shows variant 0, so the owned top variant is put on show by hand before
    // checking that MuzzleOpen leaves it alone.
    rifles[0].variants[Muzzle][0]->set_active(false);
    rifles[0].variants[Muzzle][3]->set_active(true);
    // A marker text that no price could equal, so any rewrite would show.
    up->PriceOfPart->text = "before";
    up->MuzzleOpen();
    EXPECT_EQ(shown_variants(Muzzle), (std::vector<int>{3}));
    EXPECT_EQ(up->PriceOfPart->text, "before");
    // Forced on so that the next frame has to hide it; it is already hidden after the opening.
    up->BuyButton->set_active(true);
    frames(1);
    EXPECT_FALSE(shown(up->BuyButton));
    up->BuyPart();
    up->ConfirmBuyPart();
    EXPECT_FALSE(shown(up->ConfirmPanel));
    EXPECT_EQ(coins(), 100000);
    EXPECT_EQ(Prefs::get_int(keys::GunMuzzle1), 3);
}

TEST_F(UpgradationOfGunsTest, RightTwiceThenBuyBuysTheVariantThenShown) {
    Prefs::set_int(keys::coins, 100000);
    open();
    up->ScopeOpen();
    // Browsing counts from variant 0, although ScopeOpen has just shown variant 1. Two steps
    // therefore end at variant 2, not 3.
    up->Right();
    up->Right();
    EXPECT_EQ(up->k, 2);
    EXPECT_EQ(shown_variants(Scope), (std::vector<int>{2}));
    up->BuyPart();
    ASSERT_TRUE(shown(up->ConfirmPanel));
    up->ConfirmBuyPart();
    EXPECT_EQ(Prefs::get_int(keys::GunScope1), 2);
    // Only the price of the variant shown is taken, even though the level jumps from 0 to 2:
    // 100000 - 9000 leaves 91000.
    EXPECT_EQ(coins(), 100000 - 9000);
}

TEST_F(UpgradationOfGunsTest, OneConfirmChargesOnceAndNeverLowersALevel) {
    Prefs::set_int(keys::GunScope1, 1);
    Prefs::set_int(keys::coins, 100000);
    open();
    up->ScopeOpen(); // shows variant 2
    up->Right();     // shows variant 1 too: the one shown last is already owned
    EXPECT_EQ(shown_variants(Scope), (std::vector<int>{1, 2}));
    up->BuyPart();
    EXPECT_FALSE(shown(up->ConfirmPanel));
    // With no purchase pending, a confirm changes neither level nor coins.
    up->ConfirmBuyPart();
    EXPECT_EQ(Prefs::get_int(keys::GunScope1), 1);
    EXPECT_EQ(coins(), 100000);

    up->Right(); // variant 2, above the stored level
    up->BuyPart();
    ASSERT_TRUE(shown(up->ConfirmPanel));
    up->ConfirmBuyPart();
    // The second confirm finds nothing left to buy, so 9000 is taken once.
    up->ConfirmBuyPart();
    EXPECT_EQ(Prefs::get_int(keys::GunScope1), 2);
    EXPECT_EQ(coins(), 100000 - 9000);

    up->Left(); // back to variant 1: a lower level is not sold
    up->BuyPart();
    up->ConfirmBuyPart();
    EXPECT_EQ(Prefs::get_int(keys::GunScope1), 2);
    EXPECT_EQ(coins(), 100000 - 9000);
}

TEST_F(UpgradationOfGunsTest, TheConfirmTestsTheBalanceAgain) {
    Prefs::set_int(keys::coins, 8000);
    open();
    up->AmmoOpen();
    up->BuyPart();
    ASSERT_TRUE(shown(up->ConfirmPanel));
    // The balance falls one coin below the 8000 price after the confirm panel has opened, so a
    // check made only in BuyPart would miss it.
    Prefs::set_int(keys::coins, 7999);
    up->ConfirmBuyPart();
    EXPECT_EQ(Prefs::get_int(keys::GunAmmo1), 0);
    EXPECT_EQ(coins(), 7999);
    EXPECT_TRUE(shown(up->SorryPanel));
}

TEST_F(UpgradationOfGunsTest, AHandEditedLevelBuysNothing) {
    // Valid levels run from 0 to 3; these are the nearest values outside each end. The coins would
    // cover any price, so the level alone blocks the purchase.
    for (int stored : {4, -1}) {
        SCOPED_TRACE(stored);
        start_over();
        Prefs::set_int(keys::GunMagazine1, stored);
        Prefs::set_int(keys::coins, 100000);
        open();
        up->MagazineOpen();
        up->Right();
        up->BuyPart();
        up->ConfirmBuyPart();
        EXPECT_EQ(Prefs::get_int(keys::GunMagazine1), stored);
        EXPECT_EQ(coins(), 100000);
    }
}

TEST_F(UpgradationOfGunsTest, BuyButtonFollowsTheVariantShown) {
    Prefs::set_int(keys::GunScope1, 1);
    open();
    EXPECT_FALSE(shown(up->BuyButton)); // hidden at the opening
    up->ScopeOpen();
    // The button changes during a frame, not inside ScopeOpen.
    frames(1);
    EXPECT_TRUE(shown(up->BuyButton));
    EXPECT_FALSE(shown(up->EquipButton));

    // Only variant 1 (owned) left shown: nothing to buy.
    rifles[0].variants[Scope][2]->set_active(false);
    rifles[0].variants[Scope][1]->set_active(true);
    frames(1);
    EXPECT_FALSE(shown(up->BuyButton));

    // A level below the stored one is not for sale either.
    Prefs::set_int(keys::GunScope1, 2);
    frames(1);
    EXPECT_FALSE(shown(up->BuyButton));

    // Off the screen nothing changes.
    up->UpgradePanel->set_active(false);
    rifles[0].variants[Scope][2]->set_active(true);
    frames(1);
    EXPECT_FALSE(shown(up->BuyButton));
}

TEST_F(UpgradationOfGunsTest, OpeningAPartFramesItAndTintsItsButton) {
    open();
    // Turned away first, so that the reset to no rotation checked below is a real change.
    rifles[0].model->transform().set_local_euler_angles({0, 45, 0});
    SceneObject* magazine = make("Magazine target");
    // The camera target is found by this tag, not by the object's name.
    magazine->tag = "DorvanMagazine";
    up->MagazineOpen();
    EXPECT_EQ(up->Dummy, "Magazine");
    EXPECT_EQ(follow->target, magazine);
    EXPECT_EQ(follow->offset, (Vec3{0, 0, -0.3f}));
    for (int r = 0; r < 4; ++r)
        EXPECT_FALSE(rifles[static_cast<size_t>(r)].model->get_component<BoxCollider>()->enabled())
            << r;
    // Rifle 4 lies beyond the four that have variant lists, and its collider stays on.
    EXPECT_TRUE(rifles[4].model->get_component<BoxCollider>()->enabled());
    EXPECT_EQ(rifles[0].model->transform().local_rotation(), (Quat{1, 0, 0, 0}));
    for (const auto& btn : up->upgrade_btns) {
        const Color expected = btn->name == "Magazine" ? up->pressed_color : up->normal_color;
        EXPECT_EQ(btn->get_component<Image>()->color, expected) << btn->name;
    }
    up->butons_normal_color();
    for (const auto& btn : up->upgrade_btns)
        EXPECT_EQ(btn->get_component<Image>()->color, up->normal_color);

    // Done: back to the whole rifle, as the rifle screen frames it.
    up->Equip();
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(rifles[static_cast<size_t>(r)].model->get_component<BoxCollider>()->enabled())
            << r;
    EXPECT_EQ(follow->target, rifles[0].model.get());
    EXPECT_EQ(follow->offset, (Vec3{0.18f, 0.31f, -0.7f}));
}

TEST_F(UpgradationOfGunsTest, BrowsingWalksTheGroupOfTheShownModel) {
    open();
    // The shown root decides which rifle is browsed, so Muzzles must now hold rifle 2's objects.
    rifles[0].root->set_active(false);
    rifles[2].root->set_active(true);
    up->MuzzleOpen();
    ASSERT_EQ(up->Muzzles.size(), 4u);
    for (size_t v = 0; v < 4; ++v)
        EXPECT_EQ(up->Muzzles[v], rifles[2].variants[Muzzle][v]);
    up->Right();
    up->Right();
    up->Right();
    up->Right(); // stops at the last variant
    EXPECT_EQ(up->l, 3);
    EXPECT_TRUE(shown(rifles[2].variants[Muzzle][3]));
    EXPECT_FALSE(shown(rifles[2].variants[Muzzle][2]));
    // Three steps reach variant 0 from 3; the two extra ones check that the index stops there.
    for (int i = 0; i < 5; ++i)
        up->Left();
    EXPECT_EQ(up->l, 0);
    EXPECT_TRUE(shown(rifles[2].variants[Muzzle][0]));
}

TEST_F(UpgradationOfGunsTest, TheUpgradeButtonShowsTheRifleOfTheRifleScreen) {
    Prefs::set_int(keys::GunAmmo1, 2);
    open();
    // Created after the opening and never linked to the upgrade screen, so UpgradeButtonWork has
    // to look it up when pressed.
    auto* screen = make("Rifle screen")->add_component<GunSelection>();
    screen->active_gun_val = 0;
    // open() leaves this panel shown, so it is hidden to prove the button brings it back.
    up->UpgradePanel->set_active(false);
    up->UpgradeButtonWork();
    EXPECT_FALSE(shown(up->Gun_Selection));
    EXPECT_TRUE(shown(up->UpgradePanel));
    EXPECT_EQ(up->GunName->text, "Ranger");
    EXPECT_EQ(follow->target, rifles[0].model);
    EXPECT_EQ(follow->offset, (Vec3{0, 0.3f, -1}));
    EXPECT_EQ(damage.value->text, "60%");
    // The bar fill is separate from the text: 60% is written beside a fill of 0.4.
    EXPECT_FLOAT_EQ(damage.bar->fill_amount, 0.4f);
    EXPECT_EQ(range.value->text, "25 ft");

    // A second press must read the rifle number afresh rather than keep the 0 from the first.
    screen->active_gun_val = 5;
    up->UpgradeButtonWork();
    EXPECT_EQ(up->active_gun_val, 5);
    EXPECT_EQ(up->GunName->text, "Bison");
    EXPECT_EQ(damage.value->text, "85%");
}

} // namespace
} // namespace veltrane::test
