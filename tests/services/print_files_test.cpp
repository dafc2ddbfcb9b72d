// The print job's files in the shared temporary folder, where another user may
// have planted links under guessed names; the sealed document; the job's time limit.
#include <gtest/gtest.h>
#include <sys/wait.h>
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

// The browser leaves read-only folders in its profile; the profile goes completely all
// the same, whether the read-only folder is inside it or is the profile itself.
static bool removesReadOnlyProfile(const std::string& dir) {
    std::string state = dir + "profile/Default/Extension State/";
    fs::create_directories(state + "sealed");
    writeFile(state + "sealed/LOCK", "");
    writeFile(state + "CURRENT", "x");
    for (const std::string& folder : {state + "sealed", state, dir + "profile"})
        fs::permissions(folder, fs::perms(0555));
    removeFolderTree(dir + "profile");
    return !fs::exists(fs::symlink_status(dir + "profile"));
}

// Root may unlink in any folder, so as root the check runs in a child that has become
// an ordinary user (nobody), for whom a folder's mode counts.
TEST(PrintFiles, TreeRemovalRemovesReadOnlyFolders) {
    std::string dir = makeTempDir();
    if (geteuid() != 0) {
        EXPECT_TRUE(removesReadOnlyProfile(dir));
    } else {
        fs::permissions(dir, fs::perms(0777));
        pid_t child = fork();
        if (child == 0) _exit(setgid(65534) != 0 || setuid(65534) != 0 ? 2 : removesReadOnlyProfile(dir) ? 0 : 1);
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the profile stayed, 2: could not become nobody";
    }
    removeTree(dir);
}

TEST(PrintFiles, TimeLimitGrowsWithThePageCount) {
    auto pages = [](int n) {
        std::string html = "<body>";
        for (int i = 0; i < n; ++i) html += "<div class=\"cvn-print-page\" style=\"width: 10px\">x</div>\n";
        return html;
    };
    EXPECT_EQ(printTimeLimitMillis(""), 25000);
    EXPECT_EQ(printTimeLimitMillis(pages(1)), 25400);
    EXPECT_EQ(printTimeLimitMillis(pages(300)), 145000);
    EXPECT_EQ(printTimeLimitMillis(pages(1000)), 425000);
    EXPECT_EQ(printTimeLimitMillis(pages(20000)), 600000) << "a ceiling still ends a hung browser";
}

// Only the shell's own policy may speak to the browser: every "http-equiv" in the
// document, in any case, loses its last letter to a character reference, which reads
// the same in text and attribute values but is no longer that attribute's name.
TEST(PrintFiles, SealedDocumentDisarmsEveryHttpEquiv) {
    const std::string prefix =
        "<!doctype html>\n<meta charset=\"utf-8\">\n<meta http-equiv=\"Content-Security-Policy\" content=\""
        "default-src 'none'; img-src data:; style-src 'unsafe-inline'; font-src data:; base-uri 'none'; "
        "form-action 'none'\">\n";
    const struct { std::string html, sealed; } rows[] = {
        {"<p>plain</p>", "<p>plain</p>"},
        {"<meta http-equiv=refresh content=\"0;url=file:///etc/passwd\">",
         "<meta http-equi&#118;=refresh content=\"0;url=file:///etc/passwd\">"},
        {"<META HTTP-EQUIV=\"refresh\"><meta Http-EquiV=x>", "<META HTTP-EQUI&#86;=\"refresh\"><meta Http-Equi&#86;=x>"},
        {"text http-equivhttp-equiv", "text http-equi&#118;http-equi&#118;"},
        {"ends in http-equi", "ends in http-equi"},
        {"", ""},
    };
    std::string dir = makeTempDir();
    // Many pieces, so that gathering small pieces and writing large ones both happen.
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "<b>http-equiv</b>";
    std::string manySealed;
    for (int i = 0; i < 20000; ++i) manySealed += "<b>http-equi&#118;</b>";
    std::vector<std::pair<std::string, std::string>> cases;
    for (const auto& r : rows) cases.emplace_back(r.html, r.sealed);
    cases.emplace_back(many + std::string(200000, 'x'), manySealed + std::string(200000, 'x'));
    int n = 0;
    for (const auto& [html, sealed] : cases) {
        std::string path = dir + std::to_string(n++) + ".html";
        FileWriter writer;
        ASSERT_EQ(openPrivateWriter(path, writer), CreateOutcome::Created);
        writeSealedDocument(writer, html);
        ASSERT_TRUE(closeWriter(writer));
        EXPECT_EQ(readFile(path), prefix + sealed) << html.substr(0, 80);
    }
    FileWriter again;
    EXPECT_EQ(openPrivateWriter(dir + "0.html", again), CreateOutcome::Exists);
    removeTree(dir);
}
