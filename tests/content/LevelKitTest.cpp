// The pieces levels are built from (templates/kit): each loads, plays without complaint, and
// keeps the collider rules the shot resolution relies on.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/characters/DamageRecord.h"
#include "tests/support/ContentFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrane::test {
namespace {

using LevelKit = ContentFixture;

std::vector<std::string> kit_pieces() {
    std::vector<std::string> names;
    std::filesystem::path templates = content_folder() / "templates";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(templates / "kit"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(std::filesystem::relative(entry.path(), templates)
                                .replace_extension()
                                .generic_string());
    return names;
}

TEST_F(LevelKit, EveryPieceLoadsPlaysAndKeepsHeadsToCharacters) {
    std::vector<std::string> pieces = kit_pieces();
    ASSERT_FALSE(pieces.empty());
    for (const std::string& name : pieces) {
        SCOPED_TRACE(name);
        std::string error;
        const SceneObject* piece = TemplateLibrary::get(name, error);
        ASSERT_NE(piece, nullptr) << error;
        Log::clear();
        SceneObject* copy = Runtime::instantiate(*piece);
        frames(2);
        // A piece that complains (a missing model, a controller parameter) is broken.
        for (const std::string& line : Log::lines())
            ADD_FAILURE() << line;

        // A box under a damage record reads as a head: scenery pieces and vehicles have none.
        for (DamageRecord* record : copy->get_components_in_children<DamageRecord>(true))
            EXPECT_TRUE(record->object().get_components_in_children<BoxCollider>(true).empty());
        // Looks only: nothing there stops a bullet or a walker.
        if (name.starts_with("kit/decor/")) {
            EXPECT_TRUE(copy->get_components_in_children<Collider>(true).empty());
        }
        Runtime::destroy(copy);
        frames(1);
    }
}

} // namespace
} // namespace veltrane::test
