#pragma once
// The rifle screen of the menu scene: one of seven rifle models in front of a follow camera,
// name buttons, four stat rows, and either the buy button with the price or the equip and
// upgrade buttons. Rifle 0 is owned from the start; rifles 1 to 6 are bought with coins.
//
// The arrows browse as the name buttons do (model, name, stats, price, buttons and highlight),
// keeping only their own camera framing. Buying and equipping still check the store, not what
// the screen shows: a rifle already owned is never charged again, a purchase needs the whole
// price at the confirm too, and equip stores only a rifle the player owns.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/shop/RiflePartVariants.h"

#include <string>
#include <vector>

namespace veltrane {

class GunSelection : public Behaviour, public RiflePartVariants {
    VELTRANE_COMPONENT(GunSelection, Behaviour)
public:
    using Objects = std::vector<Ref<SceneObject>>;

    // The last one created; null once its scene is gone.
    static inline Ref<GunSelection> instance;

    Ref<SceneObject> GunSelectionPanel, LevelPanel, MainPanel;
    Ref<SceneObject> BuyConfirmPanel, SorryPanel;
    Objects Guns;           // the first child of each is the turning model
    Objects guns_name_btns; // Highlighted_img moves onto the chosen one
    // Stat rows: the first child of the first child is the bar image, the second child the text.
    Ref<SceneObject> Damage, Range, MaxZoom, Stability;
    TemplateRef ClickSound;
    Ref<SceneObject> EquipButton, EquippedText, UpgradeButton;
    Ref<SceneObject> BuyButtonPrize; // the second child of its first child is the price text
    Ref<Text> SorryGunNameText, ConfirmGunNameText, GunName;
    Ref<SceneObject> gun_lookat_cam;
    std::vector<std::string> gunnames;          // 7 names
    std::vector<std::string> guns_coins_prizes; // price texts of rifles 1 to 6, at index - 1
    // The rifles' part variants (`Gun1Scopes` …) come from RiflePartVariants; this screen
    // uses rifle 0's.
    int active_gun_val = 0; // the rifle shown
    Ref<SceneObject> Highlighted_img;
    std::vector<int> guns_prizes_int_val; // not read: the prices charged are fixed in code

    static void describe(TypeBuilder<GunSelection>& t);

    void awake() override;
    void start() override;

    // Shows the equipped rifle (the main menu calls this when it comes back here).
    void start_changed();
    void select_gun_fun(int val);
    void Left();
    void Right();
    void gun_stats();
    void BuyGun();
    void ConfirmGunBuy();
    void CancelBuy();
    void SorryGetCoins();
    void SorryCancel();
    void Equip();
    // The selection screen's scroll bars, set by its own operations.
    void SetScrollBar();
    void SetScrollBar_arcade();

private:
    void click();
    void frame_rifle(Vec3 offset);
    void move_highlight();
    void show_browsed();
    void reset_model_angles();
    void show_rifle0_variants();
    void show_sorry(int index);
    std::string name_of(int index) const;
};

} // namespace veltrane
