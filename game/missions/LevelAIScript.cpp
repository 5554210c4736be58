/*
 * Plays out what happens when the player has given himself away. start() turns the stored mission
 * index into a number, schedules the reaction of that number by name and, half a second later,
 * Warn; the reaction thus writes the banner's text before Warn shows it. The reactions drive
 * mission_initial_work and the scripts of single levels, and some schedule Fail, Fail2 or
 * Level9_2, which report to GameStat. Gun::dummyVar and Gun::Var1 decide whether parts of this
 * still take place.
 */
#include "game/missions/LevelAIScript.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/levels/Level22Work.h"
#include "game/levels/Level27Work.h"
#include "game/levels/Level28Work.h"
#include "game/levels/Level3Work.h"
#include "game/levels/level_16.h"
#include "game/levels/level_20.h"
#include "game/levels/level_6.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/GameStat.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"

#include <string>

namespace veltrane {

namespace {
constexpr std::string_view spotted = "You are Spotted";
constexpr std::string_view aware = "Target is aware of your Presence";
} // namespace

void LevelAIScript::describe(TypeBuilder<LevelAIScript>& t) {
    using L = LevelAIScript;
    t.field("WarningImage", &L::WarningImage)
        .field("Player", &L::Player)
        .field("FireButton", &L::FireButton)
        .field("a", &L::a);
    // These names are what start() builds from "Level" and the number, so a new reaction needs its
    // op here as well as its case in react().
    t.op("Level1", &L::Level1).op("Level2", &L::Level2).op("Level3", &L::Level3);
    // Numbers 31, 34, 35 and 36 have no reaction: scheduling them does nothing.
    t.op("Level4", &L::Level<4>)
        .op("Level5", &L::Level<5>)
        .op("Level6", &L::Level<6>)
        .op("Level7", &L::Level<7>)
        .op("Level8", &L::Level<8>)
        .op("Level9", &L::Level<9>)
        .op("Level10", &L::Level<10>)
        .op("Level11", &L::Level<11>)
        .op("Level12", &L::Level<12>)
        .op("Level13", &L::Level<13>)
        .op("Level14", &L::Level<14>)
        .op("Level15", &L::Level<15>)
        .op("Level16", &L::Level<16>)
        .op("Level17", &L::Level<17>)
        .op("Level18", &L::Level<18>)
        .op("Level19", &L::Level<19>)
        .op("Level20", &L::Level<20>)
        .op("Level21", &L::Level<21>)
        .op("Level22", &L::Level<22>)
        .op("Level23", &L::Level<23>)
        .op("Level24", &L::Level<24>)
        .op("Level25", &L::Level<25>)
        .op("Level26", &L::Level<26>)
        .op("Level27", &L::Level<27>)
        .op("Level28", &L::Level<28>)
        .op("Level29", &L::Level<29>)
        .op("Level30", &L::Level<30>)
        .op("Level32", &L::Level<32>)
        .op("Level33", &L::Level<33>)
        .op("Level37", &L::Level<37>);
    // Brave heart has reactions for 1 and 4, the same two numbers that banner_for gives a text.
    t.op("Level_brave1", &L::Level_brave<1>).op("Level_brave4", &L::Level_brave<4>);
    t.op("Warn", &L::Warn).op("Fail", &L::Fail).op("Fail2", &L::Fail2).op("Level9_2", &L::Level9_2);
}

void LevelAIScript::start() {
    // Published before the mode is looked at, so lookups find it in the other modes too, where
    // nothing is scheduled.
    instance = ref(this);
    const int mode = mission::game_mode();
    if (mode == campaign_mode) {
        // The stored index counts from 0 and the reactions from 1: index 4 gives a = 5 and
        // schedules "Level5".
        a = Prefs::get_int(keys::level_num) + 1;
        Player = ref(Runtime::find_with_tag("PlayerCube"));
        // 1 to 3 are called by the shot resolution itself.
        if (a > 3) invoke("Level" + std::to_string(a), 0.01f);
        invoke("Warn", 0.5f);
    } else if (mode == brave_heart_mode) {
        a = Prefs::get_int(keys::level_num_brave) + 1;
        Player = ref(Runtime::find_with_tag("PlayerCube"));
        invoke("Level_brave" + std::to_string(a), 0.01f);
        invoke("Warn", 0.5f);
    }
}

void LevelAIScript::update() {
    // A warning has nothing more to say once the shot is decided; left up it would sit over the
    // bullet camera and behind the result panels. A banner scheduled after that still shows.
    if (handed_over_ || Gun::dummyVar == 0 || Gun::Active) return;
    handed_over_ = true;
    mission::show(WarningImage, false);
}

// An empty text means that write_banner changes nothing. A false red leaves the line's colour as
// it was rather than resetting it, which is the case of number 17.
LevelAIScript::Banner LevelAIScript::banner_for(int number, bool brave) {
    if (brave) return number == 1 || number == 4 ? Banner{spotted, true} : Banner{};
    switch (number) {
    case 5:
    case 9:
        return {spotted, true};
    case 6:
        return {"Lady is Killed", true};
    case 11:
    case 12:
    case 18:
    case 24:
    case 25:
    case 26:
    case 27:
    case 29:
    case 30:
        return {aware, true};
    case 17:
        return {"Target is going away", false};
    case 19:
        return {"Try shooting the target", true};
    case 28:
        return {"You Are Spotted", true};
    default:
        return {};
    }
}

void LevelAIScript::react(int number) {
    // The instance may be empty; the two helpers below and the direct calls check it, so a banner
    // or a siren stop still happens without it.
    mission_initial_work* level = mission_initial_work::instance.get();
    auto run = [level] {
        if (level) level->run_fun();
    };
    auto panic = [level] {
        if (level) level->panic_fun();
    };
    const Banner banner = banner_for(number, false);
    switch (number) {
    case 1:
    case 2:
    case 3:
        panic();
        break;
    case 5:
        // With dummyVar already set, the whole reaction is dropped: no banner, no failure, and the
        // fire button stays.
        if (Gun::dummyVar != 0) break;
        write_banner(banner);
        invoke("Fail", 2);
        mission::show(FireButton, false);
        if (level) level->shoot_at_player_fun();
        break;
    case 6:
        // Var1 holds back just the banner and the failure; the death animation call and the siren
        // stop below happen either way.
        if (Gun::Var1 == 0) {
            write_banner(banner);
            invoke("Fail2", 0.1f);
        }
        if (level) level->passive_enemy_death_fun();
        if (level_6* siren = level_6::instance.get()) siren->stop_siren();
        break;
    case 7:
    case 31:
        break;
    case 9:
        // Scheduled before the dummyVar test, so the delayed check runs even when the banner and
        // the shooting are skipped.
        invoke("Level9_2", 5);
        if (Gun::dummyVar != 0) break;
        write_banner(banner);
        if (level) level->shoot_at_player_fun();
        break;
    case 11:
    case 29:
    case 30:
        write_banner(banner);
        break;
    case 13:
        run();
        if (SceneObject* cubes = Runtime::find("Fail Cubes")) {
            // The first two children are switched on; a holder with fewer just gets those it has.
            for (size_t i = 0; i < 2; ++i)
                if (SceneObject* cube = cubes->child(i)) cube->set_active(true);
        }
        break;
    case 18:
        write_banner(banner);
        if (level) level->panic_fun_only_enemy();
        run();
        break;
    case 22:
        // Before the gangster is out of the car there is nobody to scare away.
        if (const Level22Work* drop = Level22Work::instance.get(); drop && drop->target_on_ground)
            run();
        break;
    case 25:
        write_banner(banner);
        run();
        panic();
        break;
    case 27:
        // The guards take over through this flag, so neither run nor panic is called for 27.
        if (Level27Work* guards = Level27Work::instance.get()) guards->ai_bool = true;
        write_banner(banner);
        break;
    case 28:
        // Two separate lookups: the animation goes to the component under the spawned level, found
        // by its exact path, and the siren stop to the published instance. Renaming the level
        // template or its script_obj would silence the first alone.
        if (SceneObject* holder = Runtime::find_path("Level_28_new(Clone)/script_obj"))
            if (auto* gunmen = holder->get_component<Level28Work>()) gunmen->DoAnimation();
        if (Level28Work* siren = Level28Work::instance.get()) siren->stop_siren();
        write_banner(banner);
        Log::line("28");
        break;
    case 33:
        // Spotted, the man no longer goes for the bag.
        if (Level3Work* pick_up = Level3Work::instance.get()) pick_up->just_run = true;
        run();
        break;
    default:
        // Run, with the banner where the table has one (4, 8, 10, 12, 14-17, 19-21, 23, 24,
        // 26, 32, 37).
        write_banner(banner);
        run();
        if (number == 16)
            if (level_16* siren = level_16::instance.get()) siren->stop_siren();
        if (number == 20)
            if (level_20* siren = level_20::instance.get()) siren->stop_siren();
        break;
    }
}

void LevelAIScript::react_brave(int number) {
    // A brave heart reaction is no more than its text; the characters are not told to run or panic
    // from here.
    if (Gun::dummyVar == 0) write_banner(banner_for(number, true));
}

namespace {
// The banner's text line: second child of its first child.
Text* banner_line(const Ref<SceneObject>& banner) {
    // Each step down may be missing, and the callers then leave the text alone.
    if (!banner) return nullptr;
    SceneObject* first = banner->child(0);
    SceneObject* line = first ? first->child(1) : nullptr;
    return line ? line->get_component<Text>() : nullptr;
}
} // namespace

void LevelAIScript::write_banner(const Banner& banner) {
    if (banner.text.empty()) return; // the editor text stays
    Text* line = banner_line(WarningImage);
    if (!line) return;
    line->text = std::string(banner.text);
    if (banner.red) line->color = Color{1, 0, 0, 1};
}

void LevelAIScript::Warn() {
    // The second campaign mission, index 1, shows no banner. The key is the campaign's, so its
    // stored value counts in brave heart as well.
    if (Prefs::get_int(keys::level_num) == 1) return;
    mission::show(WarningImage, true);
    // This replaces the text the reaction wrote about half a second earlier; a red set by that
    // reaction stays.
    if (Prefs::get_int(keys::user) == 0)
        if (Text* line = banner_line(WarningImage)) line->text = "You can do it, try again";
}

// Switches on the failure mark and reports. dummyVar is not looked at again here, so a failure
// that has been scheduled goes through.
void LevelAIScript::Fail() {
    if (WarningImage)
        if (SceneObject* first = WarningImage->child(0))
            if (SceneObject* mark = first->child(2)) mark->set_active(true);
    if (GameStat* stat = mission::game_stat()) stat->FailFun3();
}

void LevelAIScript::Fail2() {
    // Tested after the short delay, so a shot decided in that tenth of a second keeps the failure
    // from being reported.
    if (Gun::dummyVar != 0) return;
    if (GameStat* stat = mission::game_stat()) stat->FailFun2();
}

void LevelAIScript::Level9_2() {
    // Var1 at 4 calls the failure off. Otherwise the fire button goes now and Fail follows half a
    // second later, 5.5 seconds after reaction 9 began.
    if (Gun::Var1 == 4) return;
    invoke("Fail", 0.5f);
    mission::show(FireButton, false);
}

VELTRANE_REGISTER(LevelAIScript)

} // namespace veltrane
