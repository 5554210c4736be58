#pragma once
// The typewriter of briefings and objectives: takes the text an element holds, clears it and
// types it back one character per `wait` seconds of game time. A colour-tagged run is typed
// letter by letter already in its colour (one tag pair per letter), so mark-up never shows
// half-written; a "<" that opens no colour tag is dropped, and one that opens a tag too short to
// hold its colour is typed as it stands. Start it as a routine of the
// component that owns the typing; it ends by itself at the end of the text.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace veltrane {

class Text;

Routine typewriter(Ref<Text> element, float wait);

} // namespace veltrane
