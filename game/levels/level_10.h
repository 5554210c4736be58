#pragma once
// A building that blows up: the player's contact with the volume starts the blast, 11 s later
// the explosions and fires show and the intact building gives way to the ruin; a camera shows
// it for 4 s and the level reports "complete" over the result key.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class AudioSource;

class level_10 : public Behaviour {
    VELTRANE_COMPONENT(level_10, Behaviour)
public:
    Ref<SceneObject> Explosion_1, Explosion_2, Explosion_3, fire1, fire2, building_1, building_2;
    Ref<AudioSource> auds;
    Ref<SceneObject> cam;

    static constexpr float fuse_time = 11;
    static constexpr float show_time = 4;

    static void describe(TypeBuilder<level_10>& t);

    void start() override;
    void on_trigger_enter(Collider& other) override;

private:
    Routine blast();
    void show_blast(bool shown);
};

} // namespace veltrane
