#pragma once
// One colour of a model's palette by its part name ("jacket", "skin"). In data:
// {"name": "jacket", "color": "#2A3B4C"}.
#include "engine/math/Math.h"

#include <string>

namespace veltrane {

struct NamedColor {
    std::string name;
    Color color;
    friend bool operator==(const NamedColor&, const NamedColor&) = default;
};

} // namespace veltrane
