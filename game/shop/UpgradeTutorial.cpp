/*
 * Switches on the hints of the first-purchase guide at the start and blocks two cancel buttons,
 * then hides the buy arrow when the confirm panel opens. It only reads the stored
 * `Upgrade_Tutorial` value, and any value other than 0 skips the setup.
 */
#include "game/shop/UpgradeTutorial.h"

#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/state/Keys.h"

namespace veltrane {

void UpgradeTutorial::describe(TypeBuilder<UpgradeTutorial>& t) {
    t.field("IgonreButton", &UpgradeTutorial::IgonreButton)
        .field("UpgradeTopTutorialImage", &UpgradeTutorial::UpgradeTopTutorialImage)
        .field("BottomPanelBG", &UpgradeTutorial::BottomPanelBG)
        .field("RecommendedArrow", &UpgradeTutorial::RecommendedArrow)
        .field("RecommendedImage", &UpgradeTutorial::RecommendedImage)
        .field("RecommendedImage_cancel", &UpgradeTutorial::RecommendedImage_cancel)
        .field("BuyArrow", &UpgradeTutorial::BuyArrow)
        .field("BuyImage", &UpgradeTutorial::BuyImage)
        .field("ConfirmBuyArrow", &UpgradeTutorial::ConfirmBuyArrow)
        .field("ConfirmBuyImage", &UpgradeTutorial::ConfirmBuyImage)
        .field("ConfirmCancelButton", &UpgradeTutorial::ConfirmCancelButton)
        .field("ConfirmPanel", &UpgradeTutorial::ConfirmPanel)
        .field("flag", &UpgradeTutorial::flag);
}

void UpgradeTutorial::start() {
    // Once the player has left the upgrade screen the guide is over: its hints stay as the scene
    // has them and the cancel buttons work.
    if (Prefs::get_int(keys::Upgrade_Tutorial) != 0) return;
    // The list holds pointers to the members, so the references are not copied. One that is not
    // set is skipped.
    for (const Ref<SceneObject>* o :
         {&UpgradeTopTutorialImage, &BottomPanelBG, &RecommendedArrow, &RecommendedImage, &BuyArrow,
          &BuyImage, &ConfirmBuyArrow, &ConfirmBuyImage})
        if (*o) (*o)->set_active(true);
    // The guided purchase cannot be cancelled.
    if (ConfirmCancelButton) ConfirmCancelButton->interactable = false;
    if (RecommendedImage_cancel) RecommendedImage_cancel->interactable = false;
}

// Waits until the confirm panel is active, hides the buy arrow and sets `flag`. Later updates then
// return at once, so closing and reopening the panel does not touch the arrow again.
void UpgradeTutorial::update() {
    if (flag || !ConfirmPanel || !ConfirmPanel->active_self()) return;
    if (BuyArrow) BuyArrow->set_active(false);
    flag = true;
}

VELTRANE_REGISTER(UpgradeTutorial)

} // namespace veltrane
