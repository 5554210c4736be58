#pragma once
// The police siren of its level: it plays from the start and stops once, when the mission is
// decided (the completion check disarms) or earlier when the detection logic calls stop_siren.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class AudioSource;

class level_20 : public Behaviour {
    VELTRANE_COMPONENT(level_20, Behaviour)
public:
    Ref<AudioSource> police_siren_sound;
    bool flag = false; // the frame rule has stopped the siren

    static inline Ref<level_20> instance;

    static void describe(TypeBuilder<level_20>& t);

    void awake() override { instance = ref(this); }
    void start() override;
    void update() override;

    // Stops the sound only; the frame rule may stop it again, which changes nothing.
    void stop_siren();
};

} // namespace veltrane
