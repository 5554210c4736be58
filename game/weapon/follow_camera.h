#pragma once
// Close-up camera of the rifle parts on the second upgrade screen: each part button sends it
// easing toward that part of the rifle tagged `GUN`; Back returns it.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <string_view>

namespace veltrane {

class follow_camera : public Behaviour {
    VELTRANE_COMPONENT(follow_camera, Behaviour)
public:
    float smoothSpeed = 0.125f;
    Vec3 offset{0, 0, 0};

    // Shared with the second upgrade screen.
    static inline bool stop_cam = false;
    static inline bool temp = false;
    // Which rifle part the second upgrade screen shows.
    static inline bool scope_bool = false;
    static inline bool muzzle_bool = false;
    static inline bool magazine_bool = false;
    static inline bool ammo_bool = false;
    static inline bool rot_gun = false;

    // The last one created; null once its scene is gone.
    static inline Ref<follow_camera> instance;

    static void describe(TypeBuilder<follow_camera>& t);

    void awake() override;
    void start() override;
    void fixed_update() override;

    void wait();
    void scope_follow() { follow("scope", scope_bool); }
    void muzzle_follow() { follow("muzzle", muzzle_bool); }
    void magazine_follow() { follow("magazine", magazine_bool); }
    void bullet_follow() { follow("ammo", ammo_bool); }
    void Back();
    void Start_gun_Rotation() { rot_gun = false; }

private:
    void follow(std::string_view part_tag, bool& part_flag);

    Ref<SceneObject> target;
    Vec3 cam_pos1{0, 0, 0};
    Quat cam_pos2{1, 0, 0, 0};
    Vec3 gun_pos{0, 0, 0}, gun_rot{0, 0, 0};
};

} // namespace veltrane
