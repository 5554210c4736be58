/*
 * Checks which addresses may be handed to the system's opener and how they get there. An address
 * is first judged against the allowed schemes and forms; if accepted it is passed as a single
 * argument to a spawner, which most tests replace with one that only records the call. Mail links
 * are built from their parts with percent encoding before they are opened. The last test runs the
 * real spawner on a small script to show that no shell reads the address.
 */
#include "engine/platform/LinkOpener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace veltrane;
namespace fs = std::filesystem;

namespace {

class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::set_echo(false);
        Log::clear();
        LinkOpener::reset();
        // Stands in for starting a process: it keeps the argument list and reports success, so the
        // tests can see exactly what would have been run.
        LinkOpener::set_spawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    void TearDown() override { LinkOpener::reset(); }
    std::vector<std::vector<std::string>> spawned;
};

} // namespace

TEST_F(LinkOpenerTest, RefusesEverythingButWebStoreAndMailAddressesWithoutRepeatingThem) {
    // Apart from wrong schemes, the list covers forms of allowed ones that are still refused:
    // https with no host or with a user name, raw spaces, control characters and bytes outside
    // ASCII, and mail links with a second recipient, a cc, a repeated body or an unencoded space.
    const char* bad[] = {
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "file:///etc/passwd",
        "intent://scan/#Intent;scheme=zxing;end",
        "content://contacts/people/1",
        "data:text/html;base64,PHNjcmlwdD4=",
        "http://example.com/plain",
        "https://example.com/with space",
        "https://example.com/\tTab",
        "https://example.com/line\nbreak",
        "https://example.com/\x7f",
        "https://ex\xc3\xa4mple.com/",
        "https://",
        "https://user@example.com/",
        "mailto:a@b.com,c@d.com",
        "mailto:a@b.com?cc=c@d.com",
        "mailto:a@b.com?subject=hello world",
        "mailto:a@b.com?body=x&body=y",
        "mailto:not-an-address",
        "market:",
        "-https://example.com",
        "",
        "xdg-open",
    };
    for (const char* address : bad) {
        SCOPED_TRACE(address);
        // Cleared on each pass because exactly one line is expected for each refusal.
        Log::clear();
        EXPECT_FALSE(LinkOpener::open(address));
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_NE(Log::lines()[0].find("link opener: address refused"), std::string::npos);
        // Skips the empty address, which would be found in any line.
        if (std::string(address).size() > 4) {
            EXPECT_EQ(Log::lines()[0].find(address), std::string::npos);
        }
    }
    EXPECT_TRUE(spawned.empty()) << "nothing refused is ever started";
    EXPECT_TRUE(LinkOpener::opened().empty());
}

TEST_F(LinkOpenerTest, AnAllowedAddressIsTheOpenersOnlyArgument) {
    // The scheme is matched without regard to case, and shell marks are allowed in an address,
    // because it is passed on as one argument and not as part of a command line.
    const char* good[] = {
        "https://example.com/",
        "HTTPS://example.com/a?b=c&d=e#f",
        "https://example.com/a;b&c|d$(touch)`x`",
        "market://details?id=com.example.game",
        "mailto:support@example.com?subject=Hi%20there&body=Line%0D%0Atwo",
    };
    for (const char* address : good) {
        SCOPED_TRACE(address);
        EXPECT_EQ(LinkOpener::refusal(address), "");
        EXPECT_TRUE(LinkOpener::open(address));
        ASSERT_FALSE(spawned.empty());
        EXPECT_EQ(spawned.back(), (std::vector<std::string>{"xdg-open", address}));
    }
    EXPECT_EQ(LinkOpener::opened().size(), std::size(good));
}

TEST_F(LinkOpenerTest, TheStoreSchemeIsASetting) {
    // The setting replaces the store scheme instead of adding one, so market: is refused from here
    // on. With an empty setting no store scheme is accepted.
    LinkOpener::set_store_scheme("appstore:");
    EXPECT_FALSE(LinkOpener::open("market://details?id=x"));
    EXPECT_TRUE(LinkOpener::open("appstore://app/123"));
    LinkOpener::set_store_scheme("");
    EXPECT_FALSE(LinkOpener::open("appstore://app/123"));
}

TEST_F(LinkOpenerTest, MailLinksEncodeSubjectAndBodyAndRefuseAnythingButOnePlainAddress) {
    // Spaces become %20, a line break becomes %0D%0A, and ? and & are encoded so that they can't
    // end the subject or start another field.
    EXPECT_EQ(LinkOpener::mail_link("support@example.com", "Veltrane?FEEDBACK version 1.55",
                                    "Hello,\nthanks & bye"),
              "mailto:support@example.com?subject=Veltrane%3FFEEDBACK%20version%201.55&body=Hello%"
              "2C%0D%0Athanks%20%26%20bye");
    // Empty parts are left out altogether, along with the question mark.
    EXPECT_EQ(LinkOpener::mail_link("support@example.com", "", ""), "mailto:support@example.com");
    // The address itself is not encoded but refused if it holds anything unusual, a percent sign
    // included. It also needs exactly one @, something before it and a dot in the domain. An empty
    // link is the sign of refusal, and open_mail then returns false.
    for (const char* address :
         {"a@b.com?cc=x@y.com", "a@b.com&x", "a%40b.com", "a@b.com,c@d.com", "a@b.com;c@d.com",
          "a@b.com\r\nBcc: x@y.com", "a@b.com\n", "@b.com", "a@", "a@b", "a b@c.com", "a@@b.com"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(LinkOpener::mail_link(address, "s", "b"), "");
        EXPECT_FALSE(LinkOpener::open_mail(address, "s", "b"));
    }
    EXPECT_TRUE(LinkOpener::open_mail("gift@example.com", "Gift code", "My code:\n"));
    // Index 0 is the opener program and index 1 the address.
    EXPECT_EQ(spawned.back()[1],
              "mailto:gift@example.com?subject=Gift%20code&body=My%20code%3A%0D%0A");
}

TEST_F(LinkOpenerTest, HeadlessItOnlyRecords) {
    LinkOpener::record_only();
    // In this mode an accepted address counts as opened and is listed, but the spawner is never
    // called.
    EXPECT_TRUE(LinkOpener::open("https://example.com/privacy"));
    EXPECT_EQ(LinkOpener::opened(), std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_TRUE(spawned.empty());
}

TEST_F(LinkOpenerTest, AFailingOpenerIsReportedAndTheGameGoesOn) {
    // An exception from the spawner must not leave open; it turns into a false result and a log
    // line.
    LinkOpener::set_spawner(
        [](const std::vector<std::string>&) -> bool { throw std::runtime_error("boom"); });
    EXPECT_FALSE(LinkOpener::open("https://example.com/"));
    EXPECT_TRUE(Log::contains("link opener: the system opener could not be started"));
    LinkOpener::set_spawner(LinkOpener::system_spawner());
    LinkOpener::set_program("/nonexistent/opener");
    // The real spawner also has to notice that the program could not be run, and not report
    // success merely because a process was started.
    EXPECT_FALSE(LinkOpener::open("https://example.com/"));
    // The player is told, for a few seconds of real time.
    EXPECT_EQ(LinkOpener::notice(), LinkOpener::notice_text);
    // The clock is shared by all tests in the process, so it is moved past the end of the notice
    // and then put back.
    const double now = Time::unscaled_time;
    Time::unscaled_time += LinkOpener::notice_seconds + 0.1;
    EXPECT_EQ(LinkOpener::notice(), "");
    Time::unscaled_time = now;
}

// The real spawner, with a stand-in opener that writes down the arguments it was given: shell
// marks in the address arrive as they are and run nothing.
TEST_F(LinkOpenerTest, TheSystemSpawnerPassesTheAddressUntouchedWithoutAShell) {
    const fs::path dir =
        fs::temp_directory_path() / ("veltrane-opener-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "opener", out = dir / "args", marker = dir / "pwned";
    {
        std::ofstream s(script);
        // The script writes the argument count and then each argument, every one followed by a
        // bar. It writes to a temporary name and renames it at the end, so once the output file
        // exists it is complete.
        s << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp' && mv '"
          << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    // The script has to be executable by its owner, and the block above has already closed it:
    // Linux refuses to run a file that is still open for writing.
    fs::permissions(script, fs::perms::owner_all);
    LinkOpener::set_spawner(LinkOpener::system_spawner());
    LinkOpener::set_program(script.string());
    // Each of the separators and substitutions would create the marker file if a shell read the
    // address. ${IFS} takes the place of a space, which the address check would refuse.
    const std::string address = "https://example.com/;touch${IFS}" + marker.string() +
                                "&$(touch${IFS}" + marker.string() + ")|`touch${IFS}" +
                                marker.string() + "`";
    ASSERT_EQ(LinkOpener::refusal(address), "");
    ASSERT_TRUE(LinkOpener::open(address));
    // The opener runs on its own after open returns, so the test waits for its output, at most 500
    // times 10 ms, or about five seconds.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out));
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A count of 1 shows that the address was not split, and the text after it that no character
    // was changed.
    EXPECT_EQ(got, "1|" + address + "|");
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(dir);
}
