#include "game/missions/ShowingTargerText.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void ShowingTargerText::describe(TypeBuilder<ShowingTargerText>& t) { t.field("Texts", &ShowingTargerText::Texts); }

VELTRANE_REGISTER(ShowingTargerText)

} // namespace veltrane
