// A headless shell in a fresh folder for the library's HTTP tests; the shell keeps
// no cache, so tests put files into its folders while it runs.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "library/zip_fixtures.h"
#include "support/shell_process.h"

// Each test gets its own shell, started in SetUp and stopped in TearDown. The three folder paths
// are filled in only after the start succeeds, and each ends in a slash so a file name can be
// appended directly.
struct LibraryShell : ::testing::Test {
    ShellProcess shell;
    std::string datasets, trash, templates;

    void SetUp() override {
        ASSERT_TRUE(startShell(shell));
        datasets = shell.dir + "datasets/";
        trash = datasets + ".trash/";
        templates = shell.dir + "templates/";
    }
    void TearDown() override { stopShell(shell); }

    HttpAnswer get(const std::string& target) { return httpRequest(shell.port, "GET", target); }
    HttpAnswer post(const std::string& target, const std::string& body = "") {
        return httpRequest(shell.port, "POST", target, body);
    }
    // Writes datasets/<id>.cvn as a container with a single doc.json entry, so the id appears in
    // the shell's listing and fetch endpoints.
    void report(const std::string& id, const std::string& doc) { makeContainer(datasets + id + ".cvn", {{"doc.json", doc}}); }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }
    static long long mtime(const std::string& path) {
        struct stat st;
        // Nanoseconds since the epoch, or -1 when stat fails. After setOldTime this gives
        // 1000000000 * 1000000000 + 5.
        return stat(path.c_str(), &st) == 0 ? st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec : -1;
    }
    static void setOldTime(const std::string& path) {
        // Sets both access and modification time to second 1000000000 plus 5 ns. The reports tests
        // expect this as modifiedAt 2001-09-09T01:46:40Z.
        struct timespec t[2] = {{1000000000, 5}, {1000000000, 5}};
        utimensat(AT_FDCWD, path.c_str(), t, 0);
    }
};

// The do/while(0) makes the macro one statement, so it works after an unbraced if. The answer is
// evaluated once into a_, and its raw text is printed on any mismatch.
#define EXPECT_ANSWER(answer, code, text)                 \
    do {                                                  \
        HttpAnswer a_ = (answer);                         \
        EXPECT_EQ(a_.status, code) << a_.raw;             \
        EXPECT_EQ(a_.body, text) << a_.raw;               \
    } while (0)
