#pragma once
// A mission scene in miniature for the level scripts: characters with animation controllers,
// agents and behaviour controllers, contacts delivered as the physics step would, and the
// result key read back.
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Prefs.h"
#include "game/characters/Behaviour_AI.h"
#include "game/state/Keys.h"
#include "tests/game/missions/MissionFixture.h"

#include <string>

namespace veltrane::test {

class LevelScriptFixture : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        Prefs::set_string(keys::level_failed_complete, "null");
    }

    SceneObject* person(const std::string& name, const std::string& tag = "Untagged") {
        SceneObject* o = Runtime::create_object(name);
        o->tag = tag;
        Animator* anim = o->add_component<Animator>();
        std::string error;
        anim->set_controller("character", error);
        o->add_component<NavMeshAgent>();
        o->add_component<Behaviour_AI>();
        return o;
    }
    static Animator* anim(SceneObject* o) { return o->get_component<Animator>(); }
    static NavMeshAgent* agent(SceneObject* o) { return o->get_component<NavMeshAgent>(); }
    static bool param(SceneObject* o, const char* name) { return anim(o)->get_bool(name); }

    // A collider of an object with that tag (or name) touching the script's volume.
    template <class Script>
    void touch(Script* script, const std::string& tag, const std::string& name = "Visitor") {
        SceneObject* o = Runtime::create_object(name);
        o->tag = tag;
        script->on_trigger_enter(*o->add_component<SphereCollider>());
    }

    // Return fire: the muzzle flash of gun n, and how many enemy rounds are in flight.
    static SceneObject* flash(int n) {
        return Runtime::find("Enemy Gun" + std::to_string(n))->child(0);
    }
    static int projectiles() {
        int n = 0;
        for (const auto& o : Runtime::active_scene()->roots())
            if (o->name == "Enemy Projectile(Clone)") ++n;
        return n;
    }

    static std::string result() { return Prefs::get_string(keys::level_failed_complete); }
    static void clear_result() { Prefs::set_string(keys::level_failed_complete, "null"); }
};

} // namespace veltrane::test
