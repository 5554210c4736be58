#pragma once
// The short objective of the mission screen, typed out on `text_short_desp` from the scene's
// own lists (one per mode), for the furthest mission of the current mode.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Text;

class AnimatedText1 : public Behaviour {
    VELTRANE_COMPONENT(AnimatedText1, Behaviour)
public:
    static constexpr float character_wait = 0.025f;
    static constexpr const char* routine_name = "typewriter_Effect_short_desp";

    std::vector<std::string> MissionStateMent, MissionStateMent_arcade, MissionStateMent_brave;
    int stringIndex = 0;
    int CharterIndex = 0;
    Ref<Text> text_short_desp;
    float waitTime = 0.025f; // kept for the scene; the wait is fixed

    static void describe(TypeBuilder<AnimatedText1>& t);

    void on_enable() override;
    // Types entry val of the current mode's list.
    void typewriter_of_heading(int val);

private:
    const std::vector<std::string>* current_list() const;
    bool put_entry(const std::vector<std::string>* list, int index);
    void type_text();
};

} // namespace veltrane
