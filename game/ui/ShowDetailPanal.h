#pragma once
// Carried by the rifle screen's detail panel; it has no behaviour of its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class ShowDetailPanal : public Behaviour {
    VELTRANE_COMPONENT(ShowDetailPanal, Behaviour)
public:
    std::vector<Ref<SceneObject>> Guns; // not used

    static void describe(TypeBuilder<ShowDetailPanal>& t);
};

} // namespace veltrane
