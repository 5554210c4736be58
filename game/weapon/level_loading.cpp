#include "game/weapon/level_loading.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"

namespace veltrane {

void level_loading::describe(TypeBuilder<level_loading>& t) {
    using L = level_loading;
    t.field("player", &L::player)
        .field("action_Camera", &L::action_Camera)
        .field("ammo_white", &L::ammo_white)
        .field("num", &L::num)
        .field("bullet_count", &L::bullet_count)
        .field("FireButton", &L::FireButton)
        .field("MyScope", &L::MyScope)
        .field("ReloadFlag", &L::ReloadFlag)
        .field("ReloadSound", &L::ReloadSound)
        .field("pause_btn", &L::pause_btn)
        .field("level17_text", &L::level17_text)
        .static_field("failed", &L::failed);
}

void level_loading::awake() {
    instance = this;
    // The white fade (2 s in, 1 s hold, 2 s out, on real time) comes with images.
    const int user = Prefs::get_int(keys::user);
    if (user == 1) mission::show(pause_btn, true);
    if (user == 0) mission::show(pause_btn, false);
}

void level_loading::start() {
    // The listener volume follows `sound` here with sound.
    failed = false;
    temp = false;
    bullet_count = 0;
    mission::show(action_Camera, false);
    ReloadFlag = true;
    WhiteBullets = Prefs::get_int(keys::NumOfBullets);
}

bool level_loading::budget_spent() const {
    // Nothing writes NumOfBullets, so 0 (or less) must mean no budget rather than a lock in
    // the first frame.
    const int budget = Prefs::get_int(keys::NumOfBullets);
    return budget > 0 && bullet_count >= budget && !temp && Prefs::get_string(keys::level_failed_complete) == "null";
}

void level_loading::update() {
    if (budget_spent()) {
        temp = true;
        mission::show(FireButton, false);
        // The zoom slider stops taking input and the rifle plays "Reload", with the interface
        // and animation.
        mission::show(ReloadSound, true);
        mission::show(MyScope, false);
        ReloadFlag = false;
    }
    // `ammos` reads ammo + 1, " / ", ammo_pack, with texts.
}

VELTRANE_REGISTER(level_loading)

} // namespace veltrane
