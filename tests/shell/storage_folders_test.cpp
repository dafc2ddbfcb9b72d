// Which folder keeps datasets, templates and settings: the user's data folder after the
// XDG rules, the choice between it and the program's folder, and seeding the templates.
// The read-only program folder and the started shell are covered by tests/install.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/platform.h"
#include "shell/shell.h"
#include "support/shell_process.h"

namespace fs = std::filesystem;

namespace {

// Sets or unsets an environment variable for one scope, restoring it afterwards.
struct ScopedVariable {
    std::string name;
    std::optional<std::string> before;
    ScopedVariable(const char* n, std::optional<std::string> value) : name(n) {
        if (const char* old = getenv(n)) before = old;
        value ? setenv(n, value->c_str(), 1) : unsetenv(n);
    }
    ~ScopedVariable() { before ? setenv(name.c_str(), before->c_str(), 1) : unsetenv(name.c_str()); }
};

TEST(StorageFolders, UserDataHomeFollowsTheXdgRules) {
    struct Case { std::optional<std::string> xdg, home; std::string want; };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/"},
        {"/data/me/", "/home/me", "/data/me/"},
        {"", "/home/me", "/home/me/.local/share/"},
        {std::nullopt, "/home/me/", "/home/me/.local/share/"},
        {"relative/data", "/home/me", "/home/me/.local/share/"},  // a relative path is ignored
        {std::nullopt, "relative-home", ""},
    };
    for (const Case& c : cases) {
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(userDataHome(), c.want) << c.xdg.value_or("(unset)") << " / " << c.home.value_or("(unset)");
    }
}

TEST(StorageFolders, WritableFolderKeepsItsFilesUnlessAnInstalledTreeStandsBesideIt) {
    std::string root = makeTempDir();
    ScopedVariable xdg("XDG_DATA_HOME", root + "xdg");
    fs::create_directories(root + "portable");
    EXPECT_EQ(dataDirFor(root + "portable/"), root + "portable/");

    fs::create_directories(root + "prefix/bin");
    fs::create_directories(root + "prefix/share/corvana/templates");
    EXPECT_EQ(dataDirFor(root + "prefix/bin/"), root + "xdg/corvana/");
    EXPECT_FALSE(fs::exists(root + "xdg")) << "dataDirFor only decides";
    removeTree(root);
}

TEST(StorageFolders, TemplatesAreSeededOnceIntoAFolderThatDoesNotExistYet) {
    std::string root = makeTempDir();
    ScopedVariable xdg("XDG_DATA_HOME", root + "xdg");
    std::string installed = root + "prefix/share/corvana/templates/";
    fs::create_directories(root + "prefix/bin");
    fs::create_directories(installed + "subfolder");
    writeFile(installed + "invoice.cvn", "one");
    writeFile(installed + "label.cvn", "two");

    EXPECT_EQ(chooseDataDir(root + "prefix/bin/"), root + "xdg/corvana/");
    std::string templates = root + "xdg/corvana/templates/";
    EXPECT_EQ(readFile(templates + "invoice.cvn"), "one");
    EXPECT_EQ(readFile(templates + "label.cvn"), "two");
    EXPECT_FALSE(fs::exists(templates + "subfolder"));

    // Once the folder exists it is the user's: nothing comes back, nothing is replaced.
    fs::remove(templates + "invoice.cvn");
    writeFile(templates + "label.cvn", "mine");
    chooseDataDir(root + "prefix/bin/");
    EXPECT_FALSE(fs::exists(templates + "invoice.cvn"));
    EXPECT_EQ(readFile(templates + "label.cvn"), "mine");
    removeTree(root);
}

}  // namespace
