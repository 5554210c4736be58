#pragma once
// Writes the campaign mission's target line from a table into a text.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Text;

class ShowingTargerText : public Behaviour {
    VELTRANE_COMPONENT(ShowingTargerText, Behaviour)
public:
    Ref<Text> TargetText;
    std::vector<std::string> Texts;

    static void describe(TypeBuilder<ShowingTargerText>& t);

    void start() override;
};

} // namespace veltrane
