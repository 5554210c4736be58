#pragma once
// Each test starts from a fresh install: an empty in-memory progress store in use.
#include "engine/platform/PrefsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::test {

using IntValues = std::vector<std::pair<std::string_view, int32_t>>;

class FreshStore : public ::testing::Test {
protected:
    void SetUp() override { Prefs::use(store.get()); }
    void TearDown() override { Prefs::use(nullptr); }

    // Between the rows of a table.
    void start_over() {
        store = PrefsStore::open_in_memory();
        Prefs::use(store.get());
    }

    static void given(const IntValues& values) {
        for (const auto& [key, value] : values)
            Prefs::set_int(key, value);
    }
    static void expect_ints(const IntValues& values) {
        for (const auto& [key, value] : values)
            EXPECT_EQ(Prefs::get_int(key), value) << "key " << key;
    }

    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
};

} // namespace veltrane::test
