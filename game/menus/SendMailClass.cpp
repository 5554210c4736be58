#include "game/menus/SendMailClass.h"

#include "engine/core/TypeBuilder.h"
#include "game/services/Links.h"

namespace veltrane {

std::string SendMailClass::form_body(std::string_view opening) {
    std::string body(opening);
    body += "\n\n\n\n________\n\n\n\n________";
    return body;
}

std::string SendMailClass::feedback_body() {
    return form_body("Please Enter your message here");
}

void SendMailClass::describe(TypeBuilder<SendMailClass>& t) {
    t.op("EmailUs", &SendMailClass::EmailUs);
}

void SendMailClass::EmailUs() {
    Links::open_mail(feedback_subject, feedback_body());
}

VELTRANE_REGISTER(SendMailClass)

} // namespace veltrane
