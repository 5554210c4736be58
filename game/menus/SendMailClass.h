#pragma once
// The feedback mail of the rating prompt: a mail link to the support address of the link
// settings with a fixed subject and body (nothing from the device or the store).
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace veltrane {

class SendMailClass : public Behaviour {
    VELTRANE_COMPONENT(SendMailClass, Behaviour)
public:
    static constexpr std::string_view feedback_subject = "Veltrane?FEEDBACK version 1.55";
    static std::string feedback_body();

    // Four line breaks and a rule, twice: room for the player to write in.
    static std::string form_body(std::string_view opening);

    static void describe(TypeBuilder<SendMailClass>& t);

    void EmailUs();
};

} // namespace veltrane
