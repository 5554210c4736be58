#include "game/state/ProcessValues.h"

#include "engine/core/Reflection.h"
#include "game/characters/PlayerCube.h"
#include "game/characters/ReturnFire.h"
#include "game/levels/Level22Work.h"
#include "game/levels/Level27Work.h"
#include "game/levels/Level28Work.h"
#include "game/levels/Level3Work.h"
#include "game/levels/Level50Work.h"
#include "game/levels/Level53Work.h"
#include "game/levels/level_failed_complete.h"
#include "game/menus/MainMenu.h"
#include "game/menus/pause_game.h"
#include "game/missions/DecreaseCounter.h"
#include "game/outcome/GameStat.h"
#include "game/shop/MyLevelSelection.h"
#include "game/weapon/Gun.h"
#include "game/weapon/follow_camera.h"
#include "game/weapon/level_loading.h"

namespace veltrane {

namespace {

// The instances are weak and read null once their scene is gone anyway; clearing them also
// covers a caller that starts over while a scene is still loaded.
void clear_instances() {
    MyLevelSelection::instance.reset();
    Gun::instance.reset();
    GameStat::instance.reset();
    MainMenu::instance.reset();
    pause_game::instance.reset();
    follow_camera::instance.reset();
    DecreaseCounter::instance.reset();
    level_loading::instance.reset();
    level_failed_complete::instance.reset();
    ReturnFire::current.reset();
    PlayerCube::instance.reset();
    Level27Work::instance.reset();
    Level28Work::instance.reset();
    Level22Work::instance.reset();
    Level50Work::instance.reset();
    Level53Work::instance.reset();
    Level3Work::instance.reset();
}

} // namespace

void reset_process_values() {
    TypeInfo::reset_all_statics();
    clear_instances();
}

} // namespace veltrane
