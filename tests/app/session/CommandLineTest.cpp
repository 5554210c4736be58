/*
 * Feeds lists of arguments to CommandLine::parse and checks that each is accepted, or refused with
 * a message holding a given piece of text. One parameterised test body serves the whole table, so
 * a new parser rule needs a new row and no new code. The table looks at the return value and the
 * message alone; a separate test reads the filled LaunchOptions back to show that values reach
 * their fields.
 */
#include "app/session/CommandLine.h"

#include <gtest/gtest.h>

using namespace veltrane;

namespace {

struct ArgsCase {
    std::vector<std::string> args;
    const char* error; // a part of the message, or empty when the arguments are good
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ArgsCase. Without it a failing case would be shown as raw bytes instead of its arguments.
void PrintTo(const ArgsCase& c, std::ostream* os) {
    for (const auto& a : c.args)
        *os << a << ' ';
}

class ParseArguments : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(ParseArguments, AcceptsTheDocumentedFormsAndNamesWhatIsWrong) {
    LaunchOptions o;
    std::string error;
    bool ok = CommandLine::parse(GetParam().args, o, error);
    // An empty string starts with its terminator, which reads as false, so "" selects the
    // accepting branch. The pointer is dereferenced here: a row for good arguments needs "" and
    // not a null pointer.
    if (*GetParam().error) {
        EXPECT_FALSE(ok);
        // A part of the message is enough, so wording around it may change freely. The row with
        // both --scene and --mission looks for "give one" alone.
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    } else {
        EXPECT_TRUE(ok) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseArguments,
    ::testing::Values(
        ArgsCase{{}, ""},
        ArgsCase{{"--headless", "--scenario", "a.scn", "--data-dir", "/tmp/x"}, ""},
        ArgsCase{{"--scene", "Menu Scene"}, ""}, ArgsCase{{"--mission", "brave", "6"}, ""},
        ArgsCase{{"--mission", "range", "--headless"}, ""},
        ArgsCase{{"--fast"}, "unknown argument \"--fast\""},
        ArgsCase{{"--scenario"}, "the file after --scenario is missing"},
        ArgsCase{{"--data-dir", "--headless"}, "the folder after --data-dir is missing"},
        ArgsCase{{"--content-dir"}, "the folder after --content-dir is missing"},
        ArgsCase{{"--mission", "campaign"},
                 "the mission index after --mission campaign is missing"},
        ArgsCase{{"--mission", "campaign", "-1"}, "takes a mission index of 0 or more"},
        ArgsCase{{"--mission", "space", "1"}, "--mission takes campaign, arcade, brave or range"},
        ArgsCase{{"--scenario", "a.scn", "--scene", "Splash"}, "do not go with --scenario"},
        ArgsCase{{"--scene", "Splash", "--mission", "arcade", "2"}, "give one"},
        ArgsCase{{"--scenario", "a.scn", "--show"}, ""},
        ArgsCase{{"--show"}, "--show runs a scenario in the window"},
        ArgsCase{{"--scenario", "a.scn", "--show", "--bench-frames", "60"}, ""},
        ArgsCase{{"--scenario", "a.scn", "--bench-frames", "60"},
                 "--bench-frames needs the window"},
        ArgsCase{{"--scene", "gallery", "--bench-frames", "60", "--headless"},
                 "--bench-frames needs the window"},
        ArgsCase{{"--scenario", "a.scn", "--show", "--screenshot", "a.png"},
                 "--screenshot and --first-frame need the window"},
        ArgsCase{{"--scenario", "a.scn", "--show", "--headless"},
                 "--show runs a scenario in the window"},
        ArgsCase{{"--headless", "--check-content"}, ""},
        ArgsCase{{"--check-content", "--mission", "campaign", "4"},
                 "--check-content plays every mission itself"},
        ArgsCase{{"--check-content", "--scenario", "a.scn"},
                 "--check-content plays every mission itself"}));

TEST(CommandLine, KeepsWhatItWasGiven) {
    LaunchOptions o;
    std::string error;
    // An ASSERT, because the fields below mean nothing after a refused parse.
    ASSERT_TRUE(CommandLine::parse(
        {"--mission", "arcade", "12", "--data-dir", "d", "--content-dir", "c", "--headless"}, o,
        error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.mission_mode, "arcade");
    EXPECT_EQ(o.mission_index, 12);
    EXPECT_EQ(o.data_dir, "d");
    EXPECT_EQ(o.content_dir, "c");
    EXPECT_EQ(o.scenario, "");
    EXPECT_FALSE(o.check_content);
    // The check has no window to show.
    LaunchOptions check;
    // --headless is not passed, so the true value expected below has to come from parse itself.
    ASSERT_TRUE(CommandLine::parse({"--check-content"}, check, error));
    EXPECT_TRUE(check.check_content);
    EXPECT_TRUE(check.headless);
}

} // namespace
