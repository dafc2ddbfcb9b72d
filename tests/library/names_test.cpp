// Name checks, query parameters and file times: tables of input and expected answer.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "library/library.h"
#include "support/shell_process.h"

// The 120 limit appears to count UTF-16 units. The emoji is 4 UTF-8 bytes but 2 units, so 60 + 2 +
// 59 = 121 is refused, while é (2 bytes, 1 unit) plus 119 x makes 120 and passes. Reserved device
// names are refused in any case, but only as whole names: COM10, CON1, COM0 and con.x pass.
TEST(Names, ReportName) {
    const struct { std::string name; bool valid; } rows[] = {
        {"report", true}, {"a.b", true}, {"", false}, {std::string(120, 'x'), true}, {std::string(121, 'x'), false},
        {std::string(60, 'x') + "\xF0\x9F\x98\x80" + std::string(59, 'x'), false},  // 121 UTF-16 units
        {"\xC3\xA9" + std::string(119, 'x'), true},
        {"a..b", false}, {".x", false}, {"x.", false}, {" x", false}, {"x ", false}, {"a\tb", false},
        {"a/b", false}, {"a\\b", false}, {"a:b", false}, {"a*b", false}, {"a?b", false}, {"a\"b", false},
        {"a<b", false}, {"a>b", false}, {"a|b", false}, {std::string("a\0b", 3), false},
        {"con", false}, {"Com1", false}, {"LPT9", false}, {"nul", false}, {"COM10", true}, {"CON1", true},
        {"con.x", true}, {"COM0", true},
    };
    // The name is streamed after a failure so the failing row can be identified.
    for (const auto& r : rows) EXPECT_EQ(isValidReportName(r.name), r.valid) << r.name;
}

// Stored ids are looser than report names: a leading space, a trailing dot and reserved names all
// pass. Empty ids, "..", slashes, a pipe and NUL are still refused.
TEST(Names, StoredId) {
    const struct { std::string id; bool valid; } rows[] = {
        {"a", true}, {" a", true}, {"con", true}, {"a.", true}, {"a..b", false}, {"..", false}, {"x/y", false},
        {"x\\y", false}, {"", false}, {"a|b", false}, {std::string("a\0", 2), false},
    };
    for (const auto& r : rows) EXPECT_EQ(isValidStoredId(r.id), r.valid) << r.id;
}

// The extension must be lower case; the rows accept pdf, csv, cvn, xlsx and html. 104 x plus
// ".pdf" (108 characters) passes, 109 is refused, and 105 x plus ".html" (110) is refused.
TEST(Names, DownloadName) {
    const struct { std::string name; bool valid; } rows[] = {
        {"a.pdf", true}, {".pdf", false}, {"x.PDF", false}, {"a.txt", false}, {"a.b.csv", true},
        {"report.cvn", true}, {"a b.xlsx", true}, {"x.html", true}, {"abcd", false},
        {std::string(104, 'x') + ".pdf", true}, {std::string(105, 'x') + ".pdf", false},
        {std::string(105, 'x') + ".html", false}, {"a/b.pdf", false}, {"a:b.pdf", false},
        {std::string("a\0b.pdf", 7), false},
    };
    for (const auto& r : rows) EXPECT_EQ(isValidDownloadName(r.name), r.valid) << r.name;
}

// The key matches case-insensitively and after trimming spaces, the first occurrence wins, and "+"
// decodes to a space. A bad escape yields an empty value, a trailing partial escape is dropped,
// and an invalid UTF-8 byte (%FF) becomes U+FFFD.
TEST(Names, QueryParam) {
    const struct { std::string query, key, value; } rows[] = {
        {"name=A%20B", "name", "A B"}, {"Name=x", "name", "x"}, {"name=a+b", "name", "a b"},
        {"x=1&name=", "name", ""}, {"name=%zz", "name", ""}, {"name=ab%2", "name", "ab"},
        {"name=a&name=b", "name", "a"}, {"", "name", ""}, {"name", "name", ""}, {"&&name=q&", "name", "q"},
        {" name =v", "name", "v"}, {"name=a=b", "name", "a=b"}, {"names=x", "name", ""},
        {"name=%C3%A9", "name", "\xC3\xA9"}, {"name=%FF", "name", "\xEF\xBF\xBD"},
    };
    for (const auto& r : rows) EXPECT_EQ(queryParam(r.query, r.key), r.value) << r.query;
}

TEST(Names, FileTimestampIsUtcWhateverTheZone) {
    std::string dir = makeTempDir();
    writeFile(dir + "f", "x");
    // The nanoseconds are dropped, not rounded: .999999999 still prints as :00Z.
    struct timespec times[2] = {{1736935200, 999999999}, {1736935200, 999999999}};  // 2025-01-15T10:00:00.999Z
    ASSERT_EQ(utimensat(AT_FDCWD, (dir + "f").c_str(), times, 0), 0);
    // Zones with offsets of both signs, up to +14, show that local time never enters the result.
    for (const char* zone : {"UTC", "America/New_York", "Asia/Kolkata", "Pacific/Kiritimati"}) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(fileTimestamp(dir + "f"), "2025-01-15T10:00:00Z") << zone;
    }
    // Restores the default zone so later tests in the same process are unaffected.
    unsetenv("TZ");
    tzset();
    removeTree(dir);
}
