/*
 * Checks two static calculations that need no scene: the zoom text for a slider position, and the
 * zoom limit, sway and red dot for a stage of progress. An empty optional means that there is no
 * text or no limit to apply.
 */
#include "game/weapon/FPSInputControllerMobile.h"
#include "game/weapon/UpgradationWorkOnLevels.h"

#include <gtest/gtest.h>

#include <optional>

namespace veltrane::test {
namespace {

TEST(ZoomReadout, StepsByUnitsAboveTheMinimum) {
    struct Row {
        float counter;
        std::optional<std::string> text;
    };
    // Steps are 20 units wide above zero: 1 to 20 give 2x, 21 to 40 give 3x. Fractions drop toward
    // zero, so 40.5 is still 3x and -0.5 still 0x, but -1 has no text.
    const Row rows[] = {{0, "0x"},     {0.9f, "0x"}, {1, "2x"},          {20, "2x"},   {21, "3x"},
                        {40.5f, "3x"}, {41, "4x"},   {-1, std::nullopt}, {-0.5f, "0x"}};
    for (const Row& r : rows)
        EXPECT_EQ(FPSInputControllerMobile::zoom_readout(r.counter), r.text) << r.counter;
}

TEST(Loadout, ZoomLimitSwayAndRedDotByStage) {
    using Stage = UpgradationWorkOnLevels::Stage;
    struct Row {
        Stage stage;
        std::optional<float> maximum;
        bool no_sway, red_dot;
    };
    // With the basic gun the limit rises with the scope: -5, then -4 or -3, then -2 and -1. A
    // bought rifle gives -1 even without a scope.
    const Row rows[] = {
        {{0, 0, 0, 0, 0, 0, 0}, -8, true, false},
        {{1, 1, 0, 0, 0, 0, 0}, -5, true, false}, // replaying the first mission after the second
        {{1, 2, 0, 0, 0, 0, 0}, std::nullopt, false, false},
        {{1, 1, 1, 3, 0, 0, 0}, -1, false, true}, // any bought rifle
        {{1, 1, 1, 0, 0, 0, 0}, -5, false, true},
        {{1, 1, 1, 0, 1, 9, 0}, -4, false, true},
        {{1, 1, 1, 0, 1, 10, 1}, -3, false, true}, // the campaign key decides in arcade too
        {{1, 1, 1, 0, 2, 0, 0}, -2, false, true},
        {{1, 1, 1, 0, 3, 0, 0}, -1, false, true},
        {{1, 1, 1, 0, 7, 0, 0}, std::nullopt, false, false}, // an edited scope level
        {{1, 1, 1, 2, 0, 0, 2}, -1, true, true},             // brave heart never sways
    };
    for (const Row& r : rows) {
        const auto l = UpgradationWorkOnLevels::loadout(r.stage);
        SCOPED_TRACE(testing::Message() << "gun " << r.stage.gun << " scope " << r.stage.scope
                                        << " level " << r.stage.level_num);
        EXPECT_EQ(l.slider_maximum, r.maximum);
        EXPECT_EQ(l.no_sway, r.no_sway);
        EXPECT_EQ(l.red_dot, r.red_dot);
    }
}

} // namespace
} // namespace veltrane::test
