// The sniper position's rifles as the player template holds them.
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "game/weapon/GunAnimated.h"
#include "game/weapon/UpgradationWorkOnLevels.h"
#include "tests/support/ContentFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

using PlayerTemplateTest = ContentFixture;

// Nothing at mission start fills the magazine, so the first shots count down only if each
// rifle's data already holds the magazine the loadout gives it.
TEST_F(PlayerTemplateTest, EachRifleStartsWithTheMagazineOfItsLoadout) {
    std::string error;
    const SceneObject* player = TemplateLibrary::get("player", error);
    ASSERT_NE(player, nullptr) << error;
    const SceneObject* holder = player->find_child("GunHanddle");
    ASSERT_NE(holder, nullptr);
    for (int i = 0; i < 7; ++i) {
        const SceneObject* rifle = holder->find_child("Rifle " + std::to_string(i));
        ASSERT_NE(rifle, nullptr) << i;
        const auto* gun = rifle->get_component<GunAnimated>();
        ASSERT_NE(gun, nullptr) << i;
        const std::optional<int> size = UpgradationWorkOnLevels::magazine_size(i);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(gun->ClipSize, *size) << "rifle " << i;
        EXPECT_EQ(gun->Clip, *size) << "rifle " << i;
    }
}

} // namespace
} // namespace veltrane::test
