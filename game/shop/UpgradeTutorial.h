#pragma once
// The first-time guide on the upgrade screen: arrows and images lead the player through one
// purchase, and the cancel buttons do nothing meanwhile. It guides only until the player first
// leaves the upgrade screen (`Upgrade_Tutorial`).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace veltrane {

class UpgradeTutorial : public Behaviour {
    VELTRANE_COMPONENT(UpgradeTutorial, Behaviour)
public:
    Ref<SceneObject> IgonreButton; // not read
    Ref<SceneObject> UpgradeTopTutorialImage, BottomPanelBG;
    Ref<SceneObject> RecommendedArrow, RecommendedImage;
    Ref<Button> RecommendedImage_cancel;
    Ref<SceneObject> BuyArrow, BuyImage;
    Ref<SceneObject> ConfirmBuyArrow, ConfirmBuyImage;
    Ref<Button> ConfirmCancelButton;
    Ref<SceneObject> ConfirmPanel;
    bool flag = false; // the confirm panel has been seen

    static void describe(TypeBuilder<UpgradeTutorial>& t);

    void start() override;
    void update() override;
};

} // namespace veltrane
