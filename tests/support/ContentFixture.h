#pragma once
// A test on the game's own content folder: an empty template library to start from, and a
// progress store in memory (a new player until the test writes keys; `returning_player()` for
// one who has seen the tutorial).
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/state/Keys.h"
#include "tests/support/RuntimeFixture.h"

#include <memory>

namespace veltrane::test {

class ContentFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        use_content_folder();
        TemplateLibrary::clear();
        Prefs::use(store.get());
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        TemplateLibrary::clear();
        Prefs::use(nullptr);
    }
    static void returning_player() {
        Prefs::set_int(keys::user, 1);
        Prefs::set_int(keys::Tutorial_lvl1, 1);
    }

    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
};

} // namespace veltrane::test
