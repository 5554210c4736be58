#include "app/desktop/FontAtlas.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace veltrane::desktop;

namespace {

// The baked code points a text is drawn with.
std::u32string drawn(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();)
        out += static_cast<char32_t>(FontAtlas::baked(FontAtlas::next_code_point(utf8, i)));
    return out;
}

} // namespace

TEST(FontAtlas, TypographicPunctuationIsDrawnWithItsPlainLookAlike) {
    struct Case {
        std::string_view text;
        std::u32string_view drawn;
    };
    const Case cases[] = {
        {"Mr. Wood\u2019s family", U"Mr. Wood's family"},
        {"They\u2019ve spotted", U"They've spotted"},
        {"\u201Cquoted\u201D \u2013 \u2014", U"\"quoted\" - -"},
        {"caf\u00E9 \u00BD", U"caf\u00E9 \u00BD"}, // Latin-1 is baked as it is
        {"\u4E2D\u2603", U"??"},                   // nothing near: the stand-in
        {"bad \xFF", U"bad ?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawn(c.text), c.drawn) << c.text;
}
