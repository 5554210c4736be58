#pragma once
// The rifle as a mission configures it: the zoom limit and sway from the tutorial stage, the
// equipped rifle and its scope level; the magazine size per rifle and the magazine icons.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace veltrane {

class FPSController;
class GunHanddle;

class UpgradationWorkOnLevels : public Behaviour {
    VELTRANE_COMPONENT(UpgradationWorkOnLevels, Behaviour)
public:
    Ref<SceneObject> ZoomSlider; // holds the zoom slider, whose maximum is set here
    Ref<SceneObject> RedDot;
    std::vector<Ref<SceneObject>> bullet_images;
    Ref<FPSController> fpscontroller;
    Ref<GunHanddle> gunhanddle;
    // The per-rifle part lists and mission objects the scene also fills here are read by no
    // code and not carried.

    static inline Ref<UpgradationWorkOnLevels> instance;

    static void describe(TypeBuilder<UpgradationWorkOnLevels>& t);

    void start() override;

    void BulletCountWork();
    void gun_bullets_values_();
    // The magazine the loadout gives the rifle stored as `gun`; none for a negative value. The
    // rifles of the sniper position start a mission with this many rounds in the magazine.
    static std::optional<int> magazine_size(int gun);

    // The mission's loadout from the stored tutorial stage, rifle, scope level and campaign key.
    struct Loadout {
        std::optional<float> slider_maximum; // none: the scene's stands
        bool no_sway = false;
        bool red_dot = false;
    };
    struct Stage {
        int tutorial_lvl1 = 0, tutorial_lvl2 = 0, tutorial_lvl3 = 0;
        int gun = 0, scope = 0; // `gun` and `GunScope1`
        int level_num = 0;      // the campaign key, whatever the mode
        int mode = 0;
    };
    static Loadout loadout(const Stage& stage);
};

} // namespace veltrane
