// The link settings file: what the game opens, how a damaged file is reported, and the mail
// links built from the support address.
#include "game/services/Links.h"

#include "engine/core/Log.h"
#include "engine/data/ContentFolder.h"
#include "engine/platform/LinkOpener.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SendMailClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace veltrane;

namespace {

// Links, LinkOpener and Log keep static state, so each test starts from a cleared one and leaves
// no loaded links behind.
class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::set_echo(false);
        Log::clear();
        LinkOpener::reset();
        // After a reset nothing is loaded. Unless a test calls load_text, the first lookup reads
        // settings/links.json from the content folder.
        Links::reset();
    }
    void TearDown() override {
        Links::reset();
        LinkOpener::reset();
    }
};

// Holds just one named link, so a lookup of any other name exercises the path with no address.
constexpr const char* small_file = R"({"support_mail": "support@veltrane.example",
                                       "links": {"website": "https://veltrane.example/"}})";

} // namespace

// Reserved characters become percent codes, while ~_.- pass unchanged. A lone \n and a \r\n both
// come out as %0D%0A, and a non-ASCII letter is escaped byte by byte, so C3 A9 gives %C3%A9.
TEST_F(LinksTest, MailSubjectAndBodyAreEscapedForAMailLink) {
    std::string error;
    ASSERT_TRUE(Links::load_text(small_file, "links.json", error)) << error;
    const std::string to = "mailto:support@veltrane.example";
    // The ending both bodies share: four line breaks and a row of eight underscores, twice over.
    const std::string form = "%0D%0A%0D%0A%0D%0A%0D%0A________%0D%0A%0D%0A%0D%0A%0D%0A________";
    struct Case {
        std::string subject, body, link;
    } cases[] = {
        {std::string(SendMailClass::feedback_subject), SendMailClass::feedback_body(),
         to +
             "?subject=Veltrane%3FFEEDBACK%20version%201.55&body=Please%20Enter%20your%20message%"
             "20here" +
             form},
        {std::string(MainMenu::gift_subject), MainMenu::gift_body(),
         to + "?subject=Veltrane%3A%20Promo%20Code&body=Please%20give%20me%20promo%20code" + form},
        // A plus is a plus, never a space; characters that would start or split a parameter
        // stay inside the text.
        {"a+b c", "x&cc=evil@example.com",
         to + "?subject=a%2Bb%20c&body=x%26cc%3Devil%40example.com"},
        {"50% #1", "100%", to + "?subject=50%25%20%231&body=100%25"},
        {"line\r\nbreak", "\n", to + "?subject=line%0D%0Abreak&body=%0D%0A"},
        {"caf\xC3\xA9", "~_.-", to + "?subject=caf%C3%A9&body=~_.-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Links::mail_link(c.subject, c.body), c.link) << c.subject;
        // The built link must also pass the opener's own check, or it could be made but never
        // opened.
        EXPECT_TRUE(LinkOpener::refusal(c.link).empty()) << c.link;
    }
}

// A syntax or number error is placed by line and column: the first text has 43 characters, so its
// missing brace is reported at column 44. A wrong entry is placed by its path instead, where a
// slash inside a name is written ~1, turning a/b into /links/a~1b.
TEST_F(LinksTest, ADamagedFileIsNamedWithThePlaceAndLeavesNoLinks) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"links": {"website": "https://a.example/"})",
         "links.json: line 1, column 44: invalid JSON: syntax error while parsing object - "
         "unexpected end of "
         "input; expected '}'"},
        {R"({"links": {"website": "https://a.example/"}, "note": 1e999})",
         "links.json: line 1, column 54: number out of range: 1e999"},
        {R"(["https://a.example/"])", "links.json: expected an object"},
        {R"({"support": "a@b.example"})",
         "links.json: /support: unknown key (expected support_mail, links or note)"},
        {R"({"support_mail": 7})",
         "links.json: /support_mail: expected a mail address as a string"},
        {R"({"support_mail": "a@b.example?cc=c@d.example"})",
         "links.json: /support_mail: not one plain mail address"},
        {R"({"support_mail": "a@b.example,c@d.example"})",
         "links.json: /support_mail: not one plain mail address"},
        {R"({"links": ["https://a.example/"]})",
         "links.json: /links: expected an object of named addresses"},
        {R"({"links": {"website": 3}})",
         "links.json: /links/website: expected an address as a string"},
        {R"({"links": {"": "https://a.example/"}})", "links.json: /links/: a link needs a name"},
        {R"j({"links": {"website": "javascript:alert(1)"}})j",
         "links.json: /links/website: address refused (scheme not allowed)"},
        {R"({"links": {"a/b": "file:///etc/passwd"}})",
         "links.json: /links/a~1b: address refused (scheme not allowed)"},
        {R"({"links": {"website": "https://a.example/x y"}})",
         "links.json: /links/website: address refused (space, control or non-ASCII character)"},
        {R"({"links": {"mail": "mailto:a@b.example"}})",
         "links.json: /links/mail: mail goes through support_mail, not a link"},
        // Schemes have no case: an upper-case one must meet the same rule.
        {R"({"links": {"mail": "MAILTO:a@b.example"}})",
         "links.json: /links/mail: mail goes through support_mail, not a link"},
        {R"({"links": {"mail": "MailTo:a@b.example?subject=x"}})",
         "links.json: /links/mail: mail goes through support_mail, not a link"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A good file is loaded before each damaged one, so a failed load that kept the old links
        // would be noticed.
        ASSERT_TRUE(Links::load_text(small_file, "links.json", error));
        EXPECT_FALSE(Links::load_text(c.text, "links.json", error)) << c.text;
        EXPECT_EQ(error, c.message);
        // Nothing of the earlier or the damaged file survives.
        EXPECT_EQ(Links::address("website"), "");
        EXPECT_EQ(Links::mail_link("s", "b"), "");
        EXPECT_FALSE(Links::open("website"));
        EXPECT_FALSE(Links::open_mail("s", "b"));
    }
    // Checked once after the loop: none of the refused opens in any case reached the opener.
    EXPECT_TRUE(LinkOpener::opened().empty());
}

TEST_F(LinksTest, OpeningGoesThroughTheOpenerAndLogsTheSettingNotTheAddress) {
    std::string error;
    ASSERT_TRUE(Links::load_text(small_file, "links.json", error)) << error;
    EXPECT_TRUE(Links::open("website"));
    // small_file has no such entry, so this open must fail without adding to the opener's list.
    EXPECT_FALSE(Links::open("video_channel"));
    ASSERT_EQ(LinkOpener::opened().size(), 1u);
    EXPECT_EQ(LinkOpener::opened()[0], "https://veltrane.example/");
    EXPECT_TRUE(Log::contains("links: opened website"));
    EXPECT_TRUE(Log::contains("links: no address for video_channel"));
    // Goes through every line, not just the two expected ones, because the address must not appear
    // anywhere in the log.
    for (const std::string& line : Log::lines())
        EXPECT_EQ(line.find("veltrane.example"), std::string::npos) << line;
}

// Two lookups are made against an empty folder, yet only one report may appear, so the failed load
// has to be remembered and not tried again.
TEST_F(LinksTest, AMissingFileIsReportedOnceAndTheGameGoesOnWithoutLinks) {
    const auto empty = std::filesystem::temp_directory_path() / "veltrane_links_test_empty";
    std::filesystem::create_directories(empty);
    use_content_folder(empty);
    EXPECT_EQ(Links::address("website"), "");
    EXPECT_FALSE(Links::open_mail("s", "b"));
    // Puts the default content folder back before the expectation below, since later tests read
    // the real settings.
    use_content_folder();
    int reports = 0;
    for (const std::string& line : Log::lines())
        if (line == "settings/links.json: missing; the game goes on without links") ++reports;
    EXPECT_EQ(reports, 1);
    std::filesystem::remove_all(empty);
}

// The names are looked up as plain strings, so renaming an entry in the settings file breaks its
// link without a compile error; this list catches that.
TEST_F(LinksTest, TheShippedFileHoldsEveryLinkTheMenusOpen) {
    for (const char* name : {"maker_store_page", "game_store_web_page", "video_channel",
                             "social_page", "privacy_page", "about_page", "website"})
        EXPECT_NE(Links::address(name), "") << name;
    // Nothing of ours to promote: the promotions stay hidden.
    // and no phone store page: the rating prompt offers no Rate.
    for (const char* name : {"promo_outpost", "promo_harbour", "promo_convoy", "game_store_page"})
        EXPECT_FALSE(Links::is_set(name)) << name;
    // A non-empty mail link shows that the file also sets support_mail.
    EXPECT_NE(Links::mail_link("s", "b"), "");
    // Problems with the file are logged under its path, so no such line means it loaded without a
    // complaint.
    EXPECT_FALSE(Log::contains("settings/links.json"));
}
