#pragma once
// The patrol enemy that hunts the object tagged `Terrorist` instead of the player.
#include "game/characters/Enemy.h"

namespace veltrane {

class Enemy_2 : public Enemy {
    VELTRANE_COMPONENT(Enemy_2, Enemy)
public:
    static void describe(TypeBuilder<Enemy_2>& t);

protected:
    const char* chase_tag() const override { return "Terrorist"; }
};

} // namespace veltrane
