/*
 * Checks how scenario text is read, in two steps: a line becomes words, then a word becomes a
 * typed value. What links the steps is the second member of a word, true if it stood in quotes,
 * since quoting decides whether 42 is a number or text. The helpers w and q build plain and quoted
 * words for both tables. One further test writes words back to text and reads them again.
 */
#include "app/headless/ScenarioParser.h"
#include "app/headless/ScenarioValue.h"

#include <gtest/gtest.h>

using namespace veltrane;

namespace {

struct LineCase {
    const char* text;
    std::vector<ScenarioWord> words;
    const char* error; // a part of the message, or empty
};
// GoogleTest finds this by argument-dependent lookup and shows the scenario line when a case
// fails; the struct has no stream operator, so it would otherwise be printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.text;
}

ScenarioWord w(const char* t) {
    return {t, false};
}
ScenarioWord q(const char* t) {
    return {t, true};
}

class ParseLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseLine, GivesWordsOrSaysWhatIsWrong) {
    const LineCase& c = GetParam();
    ScenarioLine line = ScenarioParser::parse_line(c.text, 7);
    EXPECT_EQ(line.number, 7);
    // A refused line is judged by its message alone, so the empty word list in an error case
    // claims nothing about what the parser leaves in words.
    if (*c.error) {
        EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
    } else {
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.words, c.words);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLine,
    ::testing::Values(LineCase{"frames 3", {w("frames"), w("3")}, ""},
                      LineCase{"  \tadvance   0.5  ", {w("advance"), w("0.5")}, ""},
                      LineCase{"", {}, ""}, LineCase{"# only a comment", {}, ""},
                      LineCase{"   #indented comment", {}, ""},
                      LineCase{"frames 3 # why three", {w("frames"), w("3")}, ""},
                      LineCase{"frames 3 #", {w("frames"), w("3")}, ""},
                      LineCase{"expect active #Criminal//Head true",
                               {w("expect"), w("active"), w("#Criminal//Head"), w("true")},
                               ""},
                      LineCase{"load \"Menu Scene\"", {w("load"), q("Menu Scene")}, ""},
                      LineCase{"prefs string k \"say \\\"hi\\\" \\\\ bye\"",
                               {w("prefs"), w("string"), w("k"), q("say \"hi\" \\ bye")},
                               ""},
                      LineCase{"prefs string k \"\"", {w("prefs"), w("string"), w("k"), q("")}, ""},
                      LineCase{"print \"a # b\"", {w("print"), q("a # b")}, ""},
                      LineCase{"crlf line\r", {w("crlf"), w("line")}, ""},
                      LineCase{"print \"open", {}, "never closed"},
                      LineCase{"print \"a\"b", {}, "a space must follow"},
                      LineCase{"print a\"b\"", {}, "a quote inside a word"},
                      LineCase{"print \"a\\nb\"", {}, "only \\\" and \\\\"},
                      LineCase{"print \"ends in \\", {}, "only \\\" and \\\\"}));

TEST(ScenarioParser, KeepsLineNumbersAndSkipsBlankAndCommentLines) {
    auto lines = ScenarioParser::parse("# head\n\nframes 1\n  \nprint \"x\n# tail\nadvance 2");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_NE(lines[1].error, "");
    EXPECT_EQ(lines[2].number, 7);
    EXPECT_EQ(lines[2].text(), "advance 2");
}

TEST(ScenarioParser, WritesWordsBackSoTheyReadTheSame) {
    std::vector<ScenarioWord> words = {w("set"), q("Canvas Of Panels/A"), w("T.f"), q("a \"b\" \\"),
                                       q("")};
    std::string text = ScenarioParser::join(words);
    // The last word is empty and has to come back as a pair of quotes; written bare it would
    // vanish on the next reading.
    EXPECT_EQ(text, "set \"Canvas Of Panels/A\" T.f \"a \\\"b\\\" \\\\\" \"\"");
    EXPECT_EQ(ScenarioParser::parse_line(text, 1).words, words);
}

struct ValueCase {
    ScenarioWord word;
    ScenarioValue::Kind kind;
    nlohmann::json json;
};
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.word.text;
}

class ReadValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReadValue, TakesTheKindFromTheWord) {
    ScenarioValue v = ScenarioValue::from_word(GetParam().word);
    EXPECT_EQ(v.kind(), GetParam().kind);
    EXPECT_EQ(v.to_json(), GetParam().json);
}

using K = ScenarioValue::Kind;
// An unquoted word that is no number, boolean or null stays text, and so do nan, inf and 0x10. A
// quoted word keeps the kind String, yet to_json turns one that holds a complete JSON list into
// that list; the cut-off "[1, 2" stays text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadValue,
    ::testing::Values(ValueCase{w("42"), K::Int, 42}, ValueCase{w("-7"), K::Int, -7},
                      ValueCase{w("+3"), K::Int, 3}, ValueCase{w("0.25"), K::Decimal, 0.25},
                      ValueCase{w("-.5"), K::Decimal, -0.5},
                      ValueCase{w("1e-3"), K::Decimal, 0.001}, ValueCase{w("true"), K::Bool, true},
                      ValueCase{w("false"), K::Bool, false}, ValueCase{w("null"), K::Null, nullptr},
                      ValueCase{q("42"), K::String, "42"}, ValueCase{q("true"), K::String, "true"},
                      ValueCase{q("null"), K::String, "null"},
                      ValueCase{w("nan"), K::String, "nan"}, ValueCase{w("inf"), K::String, "inf"},
                      ValueCase{w("0x10"), K::String, "0x10"},
                      ValueCase{w("Idle"), K::String, "Idle"},
                      ValueCase{q("[1, 2, 3]"), K::String, nlohmann::json::array({1, 2, 3})},
                      ValueCase{q("[1, 2"), K::String, "[1, 2"}));

TEST(ScenarioValue, ComparesDecimalsWithinTheTolerance) {
    auto v = [](const char* t) { return ScenarioValue::from_word({t, false}); };
    // 0.50009 is 0.00009 away from 0.5 and passes, 0.5002 is 0.0002 away and fails, so the
    // tolerance lies between the two.
    EXPECT_TRUE(v("0.5").matches(0.50009f));
    EXPECT_FALSE(v("0.5").matches(0.5002f));
    EXPECT_TRUE(v("2").matches(2.00005));
    EXPECT_TRUE(v("2").matches(2));
    EXPECT_FALSE(v("2").matches(3));
    EXPECT_FALSE(v("2").matches("2"));
    EXPECT_FALSE(v("true").matches(1));
    EXPECT_TRUE(v("null").matches(nullptr));
    EXPECT_TRUE(ScenarioValue::from_word({"[1, 0.5]", true})
                    .matches(nlohmann::json::array({1.00001, 0.49999})));
    // Lists must also agree in length: the first two entries match here and the third makes the
    // comparison fail.
    EXPECT_FALSE(
        ScenarioValue::from_word({"[1, 0.5]", true}).matches(nlohmann::json::array({1, 0.5, 0})));
}

} // namespace
