#pragma once
// Gear icons for the next campaign mission: which parts help there, placed in up to four slots.
// Each icon carries two marks, mark 1 its second child and mark 2 its third. The table of what
// shows when is in ShopTables.h.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class IconHandler : public Behaviour {
    VELTRANE_COMPONENT(IconHandler, Behaviour)
public:
    Ref<SceneObject> ZoomIcon, MagazineIcon, RangeIcon, DamageIcon;
    Ref<SceneObject> Pos1, Pos2, Pos3, Pos4; // slot positions

    static void describe(TypeBuilder<IconHandler>& t);

    void update() override;
};

} // namespace veltrane
