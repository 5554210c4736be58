/*
 * Runs the shop's upgrade guide over hand-built scene objects, wired into its public references
 * before the first frame. One test follows a purchase from the hints appearing to the confirm
 * panel opening; the other stores a finished tutorial first and expects nothing to change.
 */
#include "game/shop/UpgradeTutorial.h"

#include "engine/ui/Button.h"
#include "tests/game/shop/ShopFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class UpgradeTutorialTest : public ShopFixture {};

TEST_F(UpgradeTutorialTest, GuidesOnePurchaseThatCannotBeCancelled) {
    auto* guide = make("Guide")->add_component<UpgradeTutorial>();
    // These point at the guide's own reference members, so one loop wires all eight and the later
    // check sees the same objects.
    std::vector<Ref<SceneObject>*> hints = {
        &guide->UpgradeTopTutorialImage, &guide->BottomPanelBG,  &guide->RecommendedArrow,
        &guide->RecommendedImage,        &guide->BuyArrow,       &guide->BuyImage,
        &guide->ConfirmBuyArrow,         &guide->ConfirmBuyImage};
    for (auto* hint : hints)
        *hint = ref(make("Hint", nullptr, false));
    guide->ConfirmCancelButton = ref(make("Confirm cancel")->add_component<Button>());
    guide->RecommendedImage_cancel = ref(make("Recommended cancel")->add_component<Button>());
    guide->ConfirmPanel = ref(make("Confirm panel", nullptr, false));
    frames(1);
    for (auto* hint : hints)
        EXPECT_TRUE(shown(*hint)) << (*hint)->name;
    EXPECT_FALSE(guide->ConfirmCancelButton->interactable);
    EXPECT_FALSE(guide->RecommendedImage_cancel->interactable);
    EXPECT_FALSE(guide->flag);

    // Opening the panel is the event the guide waits for: one frame later the buy arrow is gone
    // and flag is set.
    guide->ConfirmPanel->set_active(true);
    frames(1);
    EXPECT_FALSE(shown(guide->BuyArrow));
    EXPECT_TRUE(guide->flag);

    // Only the first time: the arrow shown again stays.
    guide->BuyArrow->set_active(true);
    frames(1);
    EXPECT_TRUE(shown(guide->BuyArrow));
}

TEST_F(UpgradeTutorialTest, APlayerWhoHasLeftTheUpgradeScreenIsNotGuided) {
    // This must be stored before the first frame runs, as it keeps the hints hidden and the cancel
    // button usable.
    Prefs::set_int("Upgrade_Tutorial", 1);
    auto* guide = make("Guide")->add_component<UpgradeTutorial>();
    guide->UpgradeTopTutorialImage = ref(make("Top hint", nullptr, false));
    guide->BuyArrow = ref(make("Buy arrow", nullptr, false));
    guide->ConfirmCancelButton = ref(make("Confirm cancel")->add_component<Button>());
    frames(1);
    EXPECT_FALSE(shown(guide->UpgradeTopTutorialImage));
    EXPECT_FALSE(shown(guide->BuyArrow));
    EXPECT_TRUE(guide->ConfirmCancelButton->interactable);
}

} // namespace
} // namespace veltrane::test
