// Every sound the content names is one the clip library makes: an unknown name plays silence.
#include "engine/audio/ClipLibrary.h"
#include "engine/data/ContentFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace veltrane::test {
namespace {

// Fields that hold a clip name: an audio source's clip and the rifle's sounds.
bool names_a_clip(const std::string& key) {
    return key == "clip" || key == "SoundGunFire" || key == "SoundBoltStart" ||
           key == "SoundBoltEnd" || key == "SoundReloadStart" || key == "SoundReloadEnd";
}

void check(const nlohmann::json& j, const std::string& where) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (names_a_clip(key) && value.is_string() && !value.get<std::string>().empty()) {
                EXPECT_NE(ClipLibrary::find(value.get<std::string>()), nullptr)
                    << where << ": " << key << " \"" << value.get<std::string>() << "\"";
            }
            check(value, where);
        }
    } else if (j.is_array()) {
        for (const auto& value : j)
            check(value, where);
    }
}

TEST(ContentClips, EveryClipNamedInContentExists) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(default_content_folder())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        check(nlohmann::json::parse(in),
              entry.path().lexically_relative(default_content_folder()).string());
    }
}

} // namespace
} // namespace veltrane::test
