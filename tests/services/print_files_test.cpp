// The print job's files in the shared temporary folder, where another user may
// have planted links under guessed names, and the job's time limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/platform.h"
#include "services/services.h"
#include "support/shell_process.h"

namespace fs = std::filesystem;

TEST(PrintFiles, ExclusiveCreationNeverWritesThroughAPlantedLink) {
    std::string dir = makeTempDir();
    writeFile(dir + "victim", "precious");
    fs::create_symlink(dir + "victim", dir + "planted.html");
    EXPECT_EQ(createPrivateFile(dir + "planted.html", "<html>"), CreateOutcome::Exists);
    fs::create_symlink(dir + "nowhere", dir + "dangling.html");
    EXPECT_EQ(createPrivateFile(dir + "dangling.html", "<html>"), CreateOutcome::Exists);
    EXPECT_FALSE(fs::exists(dir + "nowhere"));
    EXPECT_EQ(createPrivateFolder(dir + "planted.html"), CreateOutcome::Exists);
    EXPECT_EQ(readFile(dir + "victim"), "precious");

    ASSERT_EQ(createPrivateFile(dir + "fresh.html", "<html>"), CreateOutcome::Created);
    EXPECT_EQ(readFile(dir + "fresh.html"), "<html>");
    EXPECT_EQ(fs::status(dir + "fresh.html").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(createPrivateFile(dir + "no-such-folder/x", ""), CreateOutcome::Failed);
    removeTree(dir);
}

TEST(PrintFiles, TreeRemovalRemovesLinksNotWhatTheyPointAt) {
    std::string dir = makeTempDir();
    fs::create_directories(dir + "outside/inner");
    writeFile(dir + "outside/inner/keep.txt", "keep");
    fs::create_directories(dir + "profile/Default/Cache");
    writeFile(dir + "profile/Default/Cache/data", "x");
    writeFile(dir + "profile/Local State", "{}");
    fs::permissions(dir + "profile/Local State", fs::perms::owner_read);
    fs::create_directory_symlink(dir + "outside", dir + "profile/Default/link");
    fs::create_symlink(dir + "outside/inner/keep.txt", dir + "profile/file-link");
    removeFolderTree(dir + "profile");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "profile")));
    EXPECT_EQ(readFile(dir + "outside/inner/keep.txt"), "keep");

    // A planted link in place of the folder itself: only the link goes.
    fs::create_directory_symlink(dir + "outside", dir + "planted-profile");
    removeFolderTree(dir + "planted-profile");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "planted-profile")));
    EXPECT_EQ(readFile(dir + "outside/inner/keep.txt"), "keep");
    removeTree(dir);
}

TEST(PrintFiles, TimeLimitGrowsWithThePageCount) {
    auto pages = [](int n) {
        std::string html = "<body>";
        for (int i = 0; i < n; ++i) html += "<div class=\"cvn-print-page\" style=\"width: 10px\">x</div>\n";
        return html;
    };
    EXPECT_EQ(printTimeLimitMillis(""), 25000);
    EXPECT_EQ(printTimeLimitMillis(pages(1)), 25100);
    EXPECT_EQ(printTimeLimitMillis(pages(300)), 55000);
    EXPECT_EQ(printTimeLimitMillis(pages(1000)), 125000);
    EXPECT_EQ(printTimeLimitMillis(pages(20000)), 900000) << "a ceiling still ends a hung browser";
}
