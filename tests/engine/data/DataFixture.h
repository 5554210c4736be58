#pragma once
// Data-file tests read templates from tests/data/loader (a small content folder) and start
// with an empty template library.
#include "engine/core/Layers.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <vector>

namespace veltrane::test {

// The objects a list of references points at, for comparing with const template objects.
inline std::vector<const SceneObject*> pointed(const std::vector<Ref<SceneObject>>& refs) {
    std::vector<const SceneObject*> out;
    for (const auto& r : refs)
        out.push_back(r.get());
    return out;
}

class DataFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        use_content_folder(std::filesystem::path(VELTRANE_TEST_DATA_DIR) / "loader");
        TemplateLibrary::clear();
        Log::clear();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        TemplateLibrary::clear();
        use_content_folder();
    }
};

} // namespace veltrane::test
