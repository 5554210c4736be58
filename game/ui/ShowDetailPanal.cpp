/*
 * Registers the component and describes its single field; no callback is overridden.
 */
#include "game/ui/ShowDetailPanal.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void ShowDetailPanal::describe(TypeBuilder<ShowDetailPanal>& t) {
    t.field("Guns", &ShowDetailPanal::Guns);
}

VELTRANE_REGISTER(ShowDetailPanal)

} // namespace veltrane
