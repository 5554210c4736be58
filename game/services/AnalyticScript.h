#pragma once
// Reports the start of a mission to analytics, by mode, once the player is past the tutorial.
#include "engine/core/Behaviour.h"

#include <optional>
#include <string>

namespace veltrane {

class AnalyticScript : public Behaviour {
    VELTRANE_COMPONENT(AnalyticScript, Behaviour)
public:
    static void describe(TypeBuilder<AnalyticScript>& t);

    void start() override;

    // The start event of the current mode and mission; none for a mode outside the three.
    static std::optional<std::string> start_event_name(int game_mode, int mission_number);
};

} // namespace veltrane
