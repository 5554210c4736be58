#include "engine/platform/Notices.h"

#include <algorithm>
#include <chrono>

namespace veltrane {
namespace {

struct Notice {
    std::string subject;
    std::string text;
    double until = 0; // 0: until cleared
};

std::vector<Notice>& notices() {
    static std::vector<Notice> n;
    return n;
}

// Real time, not game time: the store and the settings are read before any scene runs, and a
// notice must stand for its seconds even while the game is paused.
double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void Notices::post(std::string_view subject, std::string text, double seconds) {
    clear(subject);
    notices().push_back({std::string(subject), std::move(text), seconds > 0 ? now() + seconds : 0});
}

void Notices::clear(std::string_view subject) {
    std::erase_if(notices(), [&](const Notice& n) { return n.subject == subject; });
}

std::vector<std::string> Notices::current() {
    const double t = now();
    std::erase_if(notices(), [&](const Notice& n) { return n.until > 0 && n.until <= t; });
    std::vector<std::string> out;
    for (const Notice& n : notices())
        out.push_back(n.text);
    return out;
}

void Notices::reset() {
    notices().clear();
}

} // namespace veltrane
