/*
 * Looks up each clip in a table of expected names and measures its samples: length, loudness and
 * how it ends. The table's loop flag decides which ending rule applies, a smooth join for loops or
 * near silence for one-shots. The table size must equal the library's name count, so a clip added
 * to the library needs a row here too.
 */
#include "engine/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace veltrane;

namespace {

struct Expected {
    const char* name;
    bool loops;
};

// Every sound the game asks for, and whether it is meant to repeat.
const Expected expected_clips[] = {
    {"gunshot", false},      {"bolt_start", false},  {"bolt_end", false},
    {"reload_start", false}, {"reload_end", false},  {"scope_on", false},
    {"scope_off", false},    {"scope_click", false}, {"heartbeat", true},
    {"breath_in", false},    {"breath_out", false},  {"siren", true},
    {"explosion", false},    {"typing", false},      {"bullet_fly_off", false},
    {"suspense", true},      {"ending", false},      {"menu_music", true},
    {"click", false},        {"coins", false},       {"car_loop", true},
    {"rotor_loop", true},    {"bark", true},
};

// The step between neighbouring samples that 99 % of the clip's steps stay below.
float typical_step(const std::vector<float>& s) {
    // Needs a clip of at least two samples, or there is no step to pick.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i)
        steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // With 1000 steps this picks index 990 of the sorted list. Taking a high rank instead of the
    // maximum keeps a few sharp jumps inside a clip from loosening the limit on the loop seam.
    return steps[steps.size() * 99 / 100];
}

} // namespace

TEST(ClipLibrary, EveryClipIsThereAudibleBoundedAndOfItsLength) {
    for (const Expected& e : expected_clips) {
        SCOPED_TRACE(e.name);
        const AudioClip* clip = ClipLibrary::find(e.name);
        // Has to stop the test on failure, because the clip is dereferenced below.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, e.name);
        EXPECT_EQ(clip->loops, e.loops);
        const double length = ClipLibrary::designed_length(e.name);
        ASSERT_GT(length, 0);
        EXPECT_EQ(clip->frames(), size_t(std::lround(length * AudioClip::sample_rate)));

        double energy = 0;
        float peak = 0;
        for (float s : clip->samples) {
            // Checked before the peak, since std::max(peak, NaN) returns peak and would let a NaN
            // through.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
            energy += double(s) * s;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f) << "audible";
        // This is the root mean square. A single full-scale sample among 48000 silent ones passes
        // the peak check but gives only about 0.0046 here.
        EXPECT_GT(std::sqrt(energy / double(clip->frames())), 0.005) << "more than a single tick";
    }
}

TEST(ClipLibrary, OneShotsEndInSilenceAndLoopsJoinWithoutAClick) {
    for (const Expected& e : expected_clips) {
        SCOPED_TRACE(e.name);
        const AudioClip* clip = ClipLibrary::find(e.name);
        ASSERT_NE(clip, nullptr);
        const auto& s = clip->samples;
        if (e.loops) {
            // Going from the last sample back to the first is a step like the others.
            EXPECT_LE(std::fabs(s.front() - s.back()), 2 * typical_step(s) + 1e-6f);
        } else {
            EXPECT_LT(std::fabs(s.back()), 1e-3f) << "a one-shot must not stop on a click";
        }
    }
}

TEST(ClipLibrary, LookupsAreStableAndUnknownNamesAreNull) {
    // Equal pointers mean the second lookup hands out the same clip object, not a fresh one.
    EXPECT_EQ(ClipLibrary::find("gunshot"), ClipLibrary::find("gunshot"));
    EXPECT_EQ(ClipLibrary::find("Gunshot"), nullptr);
    EXPECT_EQ(ClipLibrary::find(""), nullptr);
    EXPECT_EQ(ClipLibrary::designed_length("nothing"), 0);
    EXPECT_EQ(ClipLibrary::names().size(), std::size(expected_clips));
}
