#include "game/weapon/MyZoomScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"
#include "game/weapon/CameraZoominEffect.h"
#include "game/weapon/Gun.h"
#include "game/weapon/level_loading.h"

namespace veltrane {

void MyZoomScript::describe(TypeBuilder<MyZoomScript>& t) {
    t.field("MyGuns", &MyZoomScript::MyGuns)
        .field("Gun", &MyZoomScript::Gun)
        .field("ZoomImage", &MyZoomScript::ZoomImage)
        .field("Scr", &MyZoomScript::Scr)
        .field("Scr1", &MyZoomScript::Scr1)
        .field("Dummy", &MyZoomScript::Dummy)
        .field("FireButton", &MyZoomScript::FireButton)
        .op("disable_glide", &MyZoomScript::disable_glide);
}

void MyZoomScript::start() {
    if (const Ref<SceneObject>* rifle = mission::at(MyGuns, Prefs::get_int(keys::gun)); rifle && *rifle)
        Gun = (*rifle)->get_component<veltrane::Gun>();
}

void MyZoomScript::disable_glide() {
    if (Scr1) Scr1->set_enabled(false);
}

VELTRANE_REGISTER(MyZoomScript)

} // namespace veltrane
