#include "game/levels/Level2FailDueToLostTarget.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"

namespace veltrane {

void Level2FailDueToLostTarget::describe(TypeBuilder<Level2FailDueToLostTarget>& t) {
    using L = Level2FailDueToLostTarget;
    t.field("FailureTime", &L::FailureTime)
        .field("Target", &L::Target)
        .field("WarningImage", &L::WarningImage)
        .op("show_warning", &L::show_warning)
        .op("target_lost", &L::target_lost);
}

void Level2FailDueToLostTarget::start() {
    // A name search sees only what is shown; the mission panels keep the image hidden until
    // its moment, so it is also looked for on its panel canvas by path.
    SceneObject* image = Runtime::find("Warning Image");
    if (!image) image = Runtime::find_path("Canvas Of Panels/Warning Image");
    if (image) WarningImage = ref(image);
    invoke("show_warning", FailureTime / 3);
    invoke("target_lost", FailureTime);
}

void Level2FailDueToLostTarget::update() {
    // Left up, "going away" would sit over the bullet camera and behind the success panel of a
    // target who went nowhere.
    if (!warned_ || Gun::dummyVar == 0 || Gun::Active) return;
    warned_ = false;
    mission::show(WarningImage, false);
}

void Level2FailDueToLostTarget::show_warning() {
    const int level = Prefs::get_int(keys::level_num);
    if (level == 9 || level == 13 || level == 16) return;
    warned_ = true;
    mission::show(WarningImage, true);
    // The banner's own words are about a shot heard; this warning is about time running out.
    if (SceneObject* frame = WarningImage ? WarningImage->child(0) : nullptr)
        if (SceneObject* line = frame->child(1))
            if (auto* text = line->get_component<Text>()) text->text = "Target is going away";
}

void Level2FailDueToLostTarget::target_lost() {
    GameStat* stat = GameStat::instance.get();
    const bool panel_up = stat && stat->FailPanel && stat->FailPanel->active_self();
    if (Target && stat && !panel_up && Gun::Active) stat->FailFun2_new();
    // The tenth mission's old man falls and the man in the grey cap runs for it.
    if (Prefs::get_int(keys::level_num) == 9 && staging::no_decisive_shot()) {
        staging::set_bool(Runtime::find("Old man Level 10"), "Die", true);
        const Ref<SceneObject> cap = ref(Runtime::find("Cap Target Grey Level 10"));
        staging::set_bool(cap, "Pistol Ready", false);
        staging::set_bool(cap, "Run", true);
        if (SceneObject* paths = Runtime::find("Paths Run"); paths && paths->child_count() > 0)
            paths->child(0)->set_active(true);
    }
}

VELTRANE_REGISTER(Level2FailDueToLostTarget)

} // namespace veltrane
