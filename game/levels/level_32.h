#pragma once
// A police siren that plays for the whole mission.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class AudioSource;

class level_32 : public Behaviour {
    VELTRANE_COMPONENT(level_32, Behaviour)
public:
    Ref<AudioSource> police_siren_sound;

    static void describe(TypeBuilder<level_32>& t);

    void start() override;
};

} // namespace veltrane
