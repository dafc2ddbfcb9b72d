// Start-up removes the temporary files a killed shell left behind, once they are a
// day old: those of saves and downloads beside their targets, and print files in
// the temporary folder. Younger ones and files of other names stay.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/shell_process.h"

namespace {

void ageByDays(const std::string& path, int days) {
    struct timespec t[2];
    clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= days * 24 * 60 * 60;
    t[1] = t[0];
    utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

TEST(LeftoverFiles, OldTemporaryFilesGoAtStartUp) {
    std::string dir = makeTempDir(), temp = makeTempDir();
    std::filesystem::create_directories(dir + "datasets");
    std::filesystem::create_directories(temp + "corvana-print-123-profile/Default");
    const struct { std::string path; int days; bool stays; } rows[] = {
        {dir + "datasets/.~invoice.cvn.a1B2c3", 2, false},
        {dir + "datasets/.~data.csv.zzzzzz", 2, false},
        {dir + "datasets/report.pdf.corvana-part", 2, false},
        {dir + ".~settings.ini.Q9w8e7", 2, false},
        {temp + "corvana-print-123.html", 2, false},
        {temp + "corvana-print-123.pdf", 2, false},
        {temp + "corvana-print-123-profile/Default/Prefs", 2, false},
        {dir + "datasets/.~invoice.cvn.d4E5f6", 0, true},   // a save that may still be running
        {temp + "corvana-print-456.html", 0, true},
        {dir + "datasets/invoice.cvn", 2, true},
        {dir + "datasets/.~x", 2, true},
        {temp + "other-print-1.html", 2, true},
    };
    for (const auto& r : rows) writeFile(r.path, "x");
    for (const auto& r : rows) ageByDays(r.path, r.days);
    ageByDays(temp + "corvana-print-123-profile/Default", 2);
    ageByDays(temp + "corvana-print-123-profile", 2);
    ShellProcess shell;
    ASSERT_TRUE(startShellIn(shell, dir, {}, {{"TMPDIR", temp}}));
    for (const auto& r : rows) EXPECT_EQ(std::filesystem::exists(r.path), r.stays) << r.path;
    EXPECT_FALSE(std::filesystem::exists(temp + "corvana-print-123-profile"));
    stopShell(shell);
    removeTree(temp);
}

}  // namespace
