// A second copy of the game started on the data folder of a running one.
#include "app/session/CommandLine.h"
#include "app/session/GameSession.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace veltrane;

// The parent holds the folder while a forked child tries to start a session on it. It takes a
// second process, because the holder itself may ask again and succeed.
TEST(InstanceLock, ASecondCopyOfTheGameOnTheSameFolderIsRefusedForTheFirstOnesWholeLife) {
    std::string pattern = (fs::path(testing::TempDir()) / "veltrane-lock-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the folder is read from pattern
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    Log::set_echo(false);
    std::string error;
    ASSERT_TRUE(hold_data_dir(folder, error));
    ASSERT_TRUE(hold_data_dir(folder, error)) << "the holder may ask again";
    pid_t pid = fork();
    if (pid == 0) {
        LaunchOptions options;
        options.headless = true;
        options.data_dir = folder.string();
        std::ostringstream out;
        GameSession session;
        const bool started = session.start(options, out);
        // The child reports through its exit status, 0 only for a refusal with the right message.
        // _exit keeps it from running the parent's exit handlers and the remaining tests.
        _exit(!started && out.str().find("another copy of the game is already running") !=
                              std::string::npos
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so a child that crashed fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    fs::remove_all(folder);
}

} // namespace
