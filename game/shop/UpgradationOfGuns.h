#pragma once
// The part upgrade screen of the menu scene: pick a part (scope, muzzle, magazine, ammunition),
// see its next variant on the rifle model through a close-up camera, browse the variants and buy
// a level with coins. Part levels (0 to 3) are stored once and shared by all rifles.
//
// A purchase buys exactly one level, the variant shown last by opening or browsing, and only if
// it is above the stored level and the balance covers its price; it is tested again at the
// confirm, so one confirm charges once and never lowers a level.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "game/shop/RiflePartVariants.h"

#include <array>
#include <string>
#include <vector>

namespace veltrane {

class UpgradationOfGuns : public Behaviour, public RiflePartVariants {
    VELTRANE_COMPONENT(UpgradationOfGuns, Behaviour)
public:
    using Objects = std::vector<Ref<SceneObject>>;

    // Rifle models: the first child of each turns, its first child holds the groups "Scope",
    // "Muzzle", "Magazine" and "Ammo", each with the part's variants (index = level).
    Objects Guns;
    Ref<SceneObject> Gun_Selection, UpgradePanel;
    Objects Scopes, Muzzles, Magazines, Ammos; // browse lists of the open part's group
    Ref<SceneObject> BuyButton, EquipButton;
    Ref<SceneObject> ConfirmPanel, SorryPanel;
    TemplateRef ClickSound, SoundOfGunUpgrade;
    Ref<SceneObject> TutorialTopImage;
    std::string Dummy;              // the open part's name; empty until one is opened
    int k = 0, l = 0, m = 0, n = 0; // browse indices of Scopes, Muzzles, Magazines, Ammos
    int ScopePrice = 0, MuzzlePrice = 0, MagazinePrice = 0, AmmoPrice = 0; // not read
    Ref<Text> PriceOfPart;
    Ref<SceneObject> Damage, Range, MaxZoom, Stability; // stat rows as on the rifle screen
    Ref<Text> GunName;
    Objects upgrade_btns;                                             // each named like its part
    Ref<SceneObject> scope_btn, maagazine_btn, ammo_btn, muzzlee_btn; // not read
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color normal_color{1, 1, 1, 1};
    Ref<SceneObject> gun_lookat_cam;
    int active_gun_val = 0;
    std::vector<std::string> gunnames;
    // The rifles' part variants (`Gun1Scopes` …) come from RiflePartVariants.

    static void describe(TypeBuilder<UpgradationOfGuns>& t);

    void start() override;
    void update() override;

    void UpgradeButtonWork();
    void ScopeOpen();
    void MuzzleOpen();
    void MagazineOpen();
    void AmmoOpen();
    void Left();
    void Right();
    void BuyPart();
    void ConfirmBuyPart();
    void CancelBuyPart();
    void SorryGetCoins();
    void Equip();
    // Every part button back to `normal_color` (the main menu's back action calls this).
    void butons_normal_color();

private:
    void click();
    void open_part(int part);
    void browse(int step);
    void show_stats();
    void update_buttons(int part);
    bool variant_shown_on(int part, int variant, int rifles) const;
    Objects* browse_list(int part);
    int* browse_index(int part);
    // The level a purchase of the open part would buy, or -1 when there is nothing to buy.
    int level_to_buy(int part) const;

    // Variant shown last by opening or browsing, per part; -1 before any.
    std::array<int, 4> last_shown_{-1, -1, -1, -1};
};

} // namespace veltrane
