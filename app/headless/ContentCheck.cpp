/*
 * Plays each authored mission without a player and collects, in words, what would keep it from
 * being started or its targets from being shot. The table and the level templates are read first,
 * and any failure there ends the check before a mission starts. Each mission then has its markers
 * and targets examined, is played past the briefing, and has one head of each target aimed at and
 * tested with a ray. The runtime and its singletons are shared, so missions run one after another,
 * and all of them append to a single list of problems.
 */
#include "app/headless/ContentCheck.h"

#include "app/headless/LookAim.h"
#include "app/headless/ScenarioRunner.h"
#include "app/session/FreshProcess.h"
#include "app/session/MissionLauncher.h"
#include "engine/core/DeveloperOverrides.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "game/characters/DamageRecord.h"
#include "game/missions/DecreaseCounter.h"
#include "game/missions/MissionTable.h"
#include "game/missions/mission_briefing_script.h"
#include "game/state/Keys.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/FPSInputControllerMobile.h"

#include <cmath>
#include <cstdio>

namespace veltrane {

namespace {

// Indexed by a mission's mode number, so the order here must follow that numbering.
constexpr std::array<const char*, 3> mode_names{"campaign", "arcade", "brave"};
// The position of a name is the index of the child it describes: child 2 of the level has to be
// the stand point.
constexpr std::array<const char*, 3> marker_names{"briefing camera start", "briefing look-at point",
                                                  "stand point"};

// As long as the briefing stays open before a player closes it in the mission scenarios: past
// the 2 s freeze, so the characters stand where play starts them.
constexpr double briefing_seconds = 2.5;
// The rifle's ray is this long.
constexpr float shot_reach = 1500;
// Game time can stand still (time scale 0), so waiting for it has a limit in frames.
constexpr long frame_limit = 60L * 600;

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Gives up to six significant digits without trailing zeros, 2.5 as "2.5" and 1500 as "1500".
// check_shot uses it for metres as well.
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// `o`'s path from the level copy, or from the scene root for anything outside it.
std::string level_path(const SceneObject& o, const SceneObject& level) {
    std::string path = o.name;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        // The level's own name is left out: Head under Guard in the level gives "Guard/Head". An
        // object outside never meets the level on the way up and gets the names from its root
        // down.
        if (p == &level) return path;
        path = p->name + "/" + path;
    }
    return path;
}

// One entry for each DecreaseCounter, kept even when its record or head is missing, so that the
// comparison with the mission file's count stays right. Entries are filled before play and used
// after it.
struct Target {
    std::string name;          // path in the level copy
    bool shot_checked = false; // it has a head outside its body
    Ref<Collider> head;        // that head
    // Every head found, including those inside a body; a ray that meets any of them first counts
    // as a hit.
    std::vector<Ref<Collider>> heads;
};

// Checks one mission. It keeps references to the entry and the problem list, so both must outlive
// it.
class MissionCheck {
public:
    MissionCheck(const MissionEntry& m, std::vector<std::string>& problems)
        : m_(m), problems_(problems), prefix_(m.file + ": " + m.level + ": ") {}

    void run(const std::filesystem::path& table_folder) {
        FreshProcess process;
        if (!process.ok()) return problem("the mission cannot be played: " + process.error());
        if (!table_folder.empty()) DeveloperOverrides::mission_table_folder = table_folder.string();
        // A returning player past the tutorial gets the mission itself.
        Prefs::set_int(keys::user, 1);
        Prefs::set_int(keys::Tutorial_lvl1, 1);
        std::string scene, error;
        // The launcher fills in the scene name that the load needs, so the load is tried only once
        // that succeeded. Whichever of the two fails leaves its reason in the same string.
        if (!MissionLauncher::prepare(mode_names[static_cast<size_t>(m_.mode)], m_.index, scene,
                                      error) ||
            !Runtime::load_scene_now(scene, &error))
            return problem("the mission cannot be started: " + error);
        Runtime::frame(ScenarioRunner::frame_seconds);

        mission_briefing_script* loader = mission_briefing_script::instance.get();
        SceneObject* level = loader ? loader->mylevel.get() : nullptr;
        if (!level) return problem("the mission started without a copy of its level");
        bool stand_point = true;
        // Markers are recognised by position alone, whatever they are called. A good one takes the
        // `continue`; a missing or occupied one is reported and falls through to the line after
        // the chain.
        for (size_t i = 0; i < marker_names.size(); ++i) {
            const SceneObject* marker = level->child(i);
            if (!marker)
                problem(std::string("no ") + marker_names[i] + " (child " + std::to_string(i) +
                        " of the level)");
            // A piece placed ahead of the markers shifts them: the player would stand in it.
            else if (!marker->components().empty())
                problem("child " + std::to_string(i) + " " + quoted(marker->name) + " is not a " +
                        marker_names[i] + ": a marker is an empty point, without components");
            else
                continue;
            // A bad camera or look-at marker is only reported, while a bad stand point also rules
            // out the aiming further down.
            if (i == 2) stand_point = false;
        }
        // Done before any play, so heads and bodies are compared in the pose the level starts
        // with.
        std::vector<Target> targets = find_targets(*level);
        // A count of 0 in the file turns this test off, and extra targets are no problem. With 3
        // counted and 2 found the mission is reported, but the two are still checked.
        if (m_.targets > 0 && static_cast<int>(targets.size()) < m_.targets)
            problem(std::to_string(targets.size()) +
                    (targets.size() == 1 ? " target carries" : " targets carry") +
                    " DecreaseCounter, fewer than the " + std::to_string(m_.targets) +
                    " the mission file counts");
        // Without a stand point the player is wherever the scene put him: nothing to aim from.
        if (!stand_point || targets.empty()) return;

        FPSController* look = FPSController::instance.get();
        if (!look) look = Runtime::find_object_of_type<FPSController>();
        // The null test has to come first, since camera_of takes the look by reference.
        if (!look || !LookAim::camera_of(*look))
            return problem("no aiming camera to check the targets from");
        if (!play(*loader, *look, *level)) return;
        // The mission's arc, as the look takes it a moment after it starts.
        look->camera_values();
        // Targets without a usable head were reported by find_targets already. No frame is run
        // between these checks, so all of them see the same moment of play.
        for (const Target& t : targets)
            if (t.shot_checked) check_shot(t, *look, *level);
    }

private:
    void problem(const std::string& words) { problems_.push_back(prefix_ + words); }
    // Always false, so a step can report its problem and give up in one statement.
    bool refused(const std::string& words) {
        problem(words);
        return false;
    }
    void target_problem(const Target& t, const std::string& words) {
        problem("target " + quoted(t.name) + ": " + words);
    }

    std::vector<Target> find_targets(SceneObject& level) {
        std::vector<Target> targets;
        // The overlap queries in enclosing_body need colliders that stand where their transforms
        // are now.
        Physics::sync_transforms();
        for (DecreaseCounter* counter : level.get_components_in_children<DecreaseCounter>(true)) {
            DamageRecord* record = counter->object().get_component_in_parent<DamageRecord>();
            Target t;
            // Named after the character that holds the record where there is one, since the
            // counter may sit on a part below it.
            t.name = level_path(record ? record->object() : counter->object(), level);
            if (!record) {
                target_problem(t,
                               "no damage record on it or above it, so its death is never counted");
                targets.push_back(std::move(t));
                continue;
            }
            // A head is a box collider of the character's own (not of a record below it);
            // every other solid collider of it is body.
            std::vector<Collider*> bodies;
            for (Collider* c : record->object().get_components_in_children<Collider>(true)) {
                if (c->is_trigger || c->object().get_component_in_parent<DamageRecord>() != record)
                    continue;
                if (c->shape() == ColliderShape::Box)
                    t.heads.emplace_back(c);
                else
                    bodies.push_back(c);
            }
            if (t.heads.empty()) target_problem(t, "no head (a box collider on the character)");
            std::string enclosed;
            // The first head outside the bodies is the one aimed at later. The first enclosed head
            // is remembered only for the message: if head one lies in the torso and head two is
            // free, head two is taken and nothing is reported.
            for (const Ref<Collider>& head : t.heads) {
                const Collider* inside = enclosing_body(*head, bodies);
                if (!inside) {
                    t.head = head;
                    t.shot_checked = true;
                    break;
                }
                if (enclosed.empty())
                    enclosed = "head " + quoted(level_path(head->object(), level)) +
                               " lies inside the body collider of " +
                               quoted(level_path(inside->object(), level));
            }
            // With no heads at all `enclosed` is empty, so that case is not reported twice.
            if (!t.head && !enclosed.empty())
                target_problem(t, enclosed + ", so a shot there is a body shot");
            targets.push_back(std::move(t));
        }
        return targets;
    }

    // The body collider that holds the head's centre, if any (only colliders in play are seen).
    static const Collider* enclosing_body(const Collider& head,
                                          const std::vector<Collider*>& bodies) {
        // The tiny sphere stands for a point, so only the head's centre matters: a head that
        // overlaps the torso but has its centre outside is free. Hits on colliders other than this
        // character's bodies are passed over.
        for (const Ref<Collider>& c : Physics::overlap_sphere(head.world_center(), 1e-4f))
            for (const Collider* body : bodies)
                if (c.get() == body) return body;
        return nullptr;
    }

    // Plays as the player does: the briefing read and closed, the shot that brings the targets
    // out where the file names one, then `visible_after` seconds. False when that shot cannot be
    // taken (the problem is told).
    bool play(mission_briefing_script& loader, FPSController& look, const SceneObject& level) {
        run_game_seconds(briefing_seconds);
        loader.briefing_panel_off();
        Runtime::frame(ScenarioRunner::frame_seconds);
        if (!m_.shown_by_shot.empty() && !shoot_first(look, level)) return false;
        // Counted from the shot where there is one, otherwise from the closing of the briefing. A
        // value of 0 runs no frame at all.
        run_game_seconds(m_.visible_after);
        return true;
    }

    bool shoot_first(FPSController& look, const SceneObject& level) {
        const std::string what = "the object to shoot first " + quoted(m_.shown_by_shot);
        const SceneObject* o = level.find_path(m_.shown_by_shot);
        const Collider* collider = o ? o->get_component<Collider>() : nullptr;
        // A collider on the named object itself is preferred; one below it is used only when it
        // has none.
        if (o && !collider) collider = o->get_component_in_children<Collider>(true);
        if (!o) return refused(what + " names nothing in the level");
        if (!collider || !collider->is_active_and_enabled())
            return refused(what + " has no collider in play");
        Camera* camera = LookAim::camera_of(look);
        // The aim solve rests on the look's arc, which the look takes a moment after it starts.
        look.camera_values();
        const Vec3 goal = collider->world_center();
        if (LookAim::at(look, goal).result != LookAim::Result::Aimed)
            return refused(what +
                           " cannot be aimed at from the stand point within the look limits");
        Physics::sync_transforms();
        // Read after the aim solve, so the ray starts from where the camera is once the look has
        // been dealt with.
        const Vec3 eye = camera->transform().position();
        const std::optional<RaycastHit> hit = Physics::raycast(eye, goal - eye, shot_reach);
        // The ray must meet this very collider first; even another collider of the same object in
        // front counts as hiding it.
        if (!hit || hit->collider.get() != collider)
            return refused(what + " is hidden from the stand point");
        FPSInputControllerMobile* controls = FPSInputControllerMobile::instance.get();
        if (!controls)
            return refused("no rifle controls to shoot " + quoted(m_.shown_by_shot) + " with");
        controls->Shoot();
        Runtime::frame(ScenarioRunner::frame_seconds);
        return true;
    }

    static void run_game_seconds(double s) {
        const double start = Time::time;
        // The small tolerance keeps rounding in the summed time from costing an extra frame: a
        // wait of 2.5 s ends at 2.499995. If game time stands still, the loop gives up silently
        // after 36000 frames.
        for (long frame = 0; Time::time - start < s - 1e-5 && frame < frame_limit; ++frame)
            Runtime::frame(ScenarioRunner::frame_seconds);
    }

    std::string when() const {
        return m_.visible_after > 0 ? "after " + seconds(m_.visible_after) + " s of play"
                                    : "at the start of play";
    }

    // Reports at most one problem for a target, as each finding returns at once. The order runs
    // from causes that make the later tests meaningless to the ray itself.
    void check_shot(const Target& t, FPSController& look, const SceneObject& level) {
        const Collider* head = t.head.get();
        // Play has gone on since the head was chosen, so it may be gone or switched off by now.
        if (!head || !head->is_active_and_enabled())
            return target_problem(t, "head not in play " + when());
        const Vec3 goal = head->world_center();
        const LookAim aimed = LookAim::at(look, goal);
        switch (aimed.result) {
        case LookAim::Result::Aimed:
            break;
        case LookAim::Result::NoCamera:
            return problem("no aiming camera to check the targets from");
        case LookAim::Result::CameraInside:
            return target_problem(t, "the aiming camera is inside its head");
        case LookAim::Result::OutOfLimits:
            return target_problem(t, "head outside the look limits from the stand point " + when() +
                                         " (" + aimed.where + ")");
        }
        const Vec3 eye = LookAim::camera_of(look)->transform().position();
        const float distance = glm::length(goal - eye);
        // Tested before the ray, which has the same length and would only say that it reaches
        // nothing. A head at 1820.3 m is reported as 1820 m away.
        if (distance > shot_reach)
            return target_problem(t, "head " + seconds(std::round(distance)) +
                                         " m from the stand point, beyond the "
                                         "rifle's " +
                                         seconds(shot_reach) + " m");
        Physics::sync_transforms();
        const std::optional<RaycastHit> hit = Physics::raycast(eye, goal - eye, shot_reach);
        const Collider* first = hit ? hit->collider.get() : nullptr;
        // Another head of the same character in front of the chosen one is as good, so it is
        // accepted too.
        for (const Ref<Collider>& h : t.heads)
            if (first && first == h.get()) return;
        if (!first)
            return target_problem(t, "the ray from the stand point reaches nothing " + when());
        target_problem(t, "head hidden behind " + quoted(level_path(first->object(), level)) +
                              " from the stand point" + (m_.visible_after > 0 ? " " + when() : ""));
    }

    const MissionEntry& m_;
    std::vector<std::string>& problems_;
    // Opens each message with the mission file and the level, so problems from different missions
    // can share a list.
    std::string prefix_;
};

} // namespace

std::vector<std::string> ContentCheck::run(const std::filesystem::path& table_folder) {
    std::vector<std::string> problems;
    std::string error;
    // The expected mission counts are passed only for the game's own folder; a table from a folder
    // given by the caller is read without them.
    const std::optional<MissionTable> table =
        table_folder.empty() ? MissionTable::read(content_folder() / "missions",
                                                  &MissionTable::game_mission_counts, error)
                             : MissionTable::read(table_folder, nullptr, error);
    // Without a table there is nothing to go through, so the read error is the only problem
    // returned.
    if (!table) return {error};

    // The gameplay scene refuses a table with a template it cannot read, so no mission can be
    // played until it is mended.
    for (int mode = 0; mode < 3; ++mode)
        for (const MissionEntry& m : table->missions(mode)) {
            std::string problem;
            if (m.authored && !TemplateLibrary::get(m.level, problem))
                problems.push_back(m.file + ": " + m.level +
                                   ": the level template cannot be read: " + problem);
        }
    if (!problems.empty()) return problems;

    // Goes by mode and then in table order, which is also the order of the problems returned.
    // Entries that are not authored are skipped here as in the template pass.
    for (int mode = 0; mode < 3; ++mode)
        for (const MissionEntry& m : table->missions(mode))
            if (m.authored) MissionCheck(m, problems).run(table_folder);
    // Clears up after the last mission played. The early returns above need no reset, since no
    // mission has been started by then.
    FreshProcess::reset_runtime();
    return problems;
}

} // namespace veltrane
