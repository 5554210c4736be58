#pragma once
// Every call the game's advertising layer makes, by operation name, in call order, so that a
// scenario can check what the game asked of its adverts ("Comp_ad", "show_banner" …) whatever
// the advertising package then did with it. The game's layer records each call on entry.
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class AdCallRecord {
public:
    static void record(std::string_view operation);
    // How many times `operation` was called since the last reset.
    static int count(std::string_view operation);
    // Every call, oldest first.
    static const std::vector<std::string>& all();
    static void reset();
};

} // namespace veltrane
