#include "game/menus/SplashScript.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void SplashScript::describe(TypeBuilder<SplashScript>& t) {
    t.field("SplashImage", &SplashScript::SplashImage)
        .op("MyFun", &SplashScript::MyFun)
        .op("MyFun2", &SplashScript::MyFun2);
}

void SplashScript::start() {
    invoke("MyFun2", 2);
}

// Kept for the scenes that bind it; the picture needs no step of its own.
void SplashScript::MyFun() {}

void SplashScript::MyFun2() {
    Runtime::load_scene("Menu Scene");
}

VELTRANE_REGISTER(SplashScript)

} // namespace veltrane
