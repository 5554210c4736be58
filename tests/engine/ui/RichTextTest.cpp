/*
 * Checks how colour mark-up is split into runs of text with one colour each. The first test calls
 * parse_rich_text with white as the base colour; the second goes through a Text element, which
 * supplies its own colour as the base. Neither needs a scene or a running engine fixture.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace veltrane;

namespace {

const Color white{1, 1, 1, 1};
const Color red{1, 0, 0, 1};
const Color green{0, 1, 0, 1};

// An input and the runs it must give, in reading order. Empty input gives no runs at all, not one
// empty run.
struct RichCase {
    const char* text;
    std::vector<TextRun> runs;
};

} // namespace

TEST(RichText, ColourTagsMakeRunsAndBrokenMarkUpShowsAsWritten) {
    // A closing tag pairs with the nearest opening tag still unpaired. In the last row it
    // therefore closes the red tag, and the green tag before it stays as literal text in the base
    // colour. After a nested pair ends, the outer colour returns, as in red, green, red. Eight
    // digits carry alpha last: 80 is 128 of 255, about half.
    const RichCase cases[] = {
        {"", {}},
        {"plain words", {{"plain words", white}}},
        {"Kill <color=#FF0000>the guy with blue shirt</color>, he is heading the meeting.",
         {{"Kill ", white},
          {"the guy with blue shirt", red},
          {", he is heading the meeting.", white}}},
        {"<color=#FF0000>Steve</color>", {{"Steve", red}}},
        {"<color=#ff0000>lower-case digits</color>", {{"lower-case digits", red}}},
        {"<color=#FF000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}}}},
        // The typewriter leaves one pair per letter: neighbours of one colour join.
        {"a <color=#FF0000>k</color><color=#FF0000>n</color>", {{"a ", white}, {"kn", red}}},
        {"<color=#FF0000>r<color=#00FF00>g</color>r</color>",
         {{"r", red}, {"g", green}, {"r", red}}},
        // Malformed or unpaired tags are ordinary text.
        {"<color=#FF0000>no end", {{"<color=#FF0000>no end", white}}},
        {"stray</color> end", {{"stray</color> end", white}}},
        {"<color=#FF00>short</color>", {{"<color=#FF00>short</color>", white}}},
        {"<color=#GG0000>bad</color>", {{"<color=#GG0000>bad</color>", white}}},
        {"<color=red>named</color>", {{"<color=red>named</color>", white}}},
        {"<b>bold</b>", {{"<b>bold</b>", white}}},
        {"<color=#FF0000", {{"<color=#FF0000", white}}},
        {"a < b <color=#FF0000>c</color>", {{"a < b ", white}, {"c", red}}},
        {"<color=#FF0000>one</color></color>", {{"one", red}, {"</color>", white}}},
        {"<color=#00FF00><color=#FF0000>x</color>", {{"<color=#00FF00>", white}, {"x", red}}},
    };
    for (const RichCase& c : cases)
        EXPECT_EQ(parse_rich_text(c.text, white), c.runs) << c.text;
}

TEST(RichText, ATextElementShowsItsRunsInItsOwnColourOrVerbatimWithoutRichText) {
    Text t;
    t.color = green;
    t.text = "Eliminate the <color=#FF0000>hostage taker</color>, be careful!";
    // Text outside the tags takes the element's green, so the base colour comes from the element
    // and is not fixed at white.
    EXPECT_EQ(t.runs(),
              (std::vector<TextRun>{
                  {"Eliminate the ", green}, {"hostage taker", red}, {", be careful!", green}}));
    EXPECT_EQ(t.visible_text(), "Eliminate the hostage taker, be careful!");
    // The same element is read again after the switch, so runs() must follow the flag and not hand
    // back the earlier split. The tags then come through as part of one green run.
    t.rich_text = false;
    EXPECT_EQ(t.runs(), (std::vector<TextRun>{{t.text, green}}));
}
