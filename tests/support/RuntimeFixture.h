#pragma once
// Starts every test as a new process would: no scene, time 0, empty journal.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/Probe.h"

#include <gtest/gtest.h>

namespace veltrane::test {

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::set_echo(false);
        Runtime::reset();
        journal().clear();
        scene = &Runtime::create_scene("Test");
    }
    void TearDown() override { Runtime::reset(); }

    static constexpr float frame_dt = 1.0f / 60.0f;
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            Runtime::frame(frame_dt);
    }
    // Entries of the journal that start with `prefix`, in order.
    static std::vector<std::string> entries(const std::string& prefix = "") {
        std::vector<std::string> out;
        for (const auto& e : journal())
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    Scene* scene = nullptr;
};

} // namespace veltrane::test
