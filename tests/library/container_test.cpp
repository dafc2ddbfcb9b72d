// Reading and writing doc.json in report containers, against real ZIP files.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "library/library.h"
#include "library/zip_fixtures.h"
#include "support/shell_process.h"

namespace {

// Each test gets its own fresh folder, and the destructor removes it, so containers written by one
// test are never seen by another. Paths are built as dir + name with no separator added, so they
// rely on dir ending in one.
struct Container : ::testing::Test {
    std::string dir = makeTempDir();
    ~Container() override { removeTree(dir); }
};

TEST_F(Container, ReadsTheFirstEntryNamedDocJsonAtTheRoot) {
    // Exactly kMaxDocJsonBytes long, which makes the limit inclusive: the row with big is accepted
    // and the row with big + "x" is refused.
    const std::string big(kMaxDocJsonBytes, 'x');
    // Entries are stored in the order listed. The row with an empty "doc.json" followed by a good
    // one fails, because only the first match is read and an empty one is refused.
    const struct { ZipEntries entries; bool ok; std::string doc; } rows[] = {
        {{{"doc.json", "{}"}}, true, "{}"},
        {{{"assets/a.png", "png"}, {"doc.json", "[1]"}}, true, "[1]"},
        // Only "doc.json" as written counts, as in the front end; the first one decides, good or bad.
        {{{"DOC.JSON", ""}, {"doc.json", "{}"}}, true, "{}"},
        {{{"Doc.JSON", "[1]"}}, false, ""},
        {{{"doc.json", ""}, {"doc.json", "{}"}}, false, ""},
        {{{"report/doc.json", "{}"}}, false, ""},
        {{{"doc.json/", ""}}, false, ""},
        {{{"assets/a.png", "png"}}, false, ""},
        {{{"doc.json", big}}, true, big},
        {{{"doc.json", big + "x"}}, false, ""},
    };
    // Each row rewrites the same r.cvn, so a row sees only its own entries.
    for (const auto& r : rows) {
        makeContainer(dir + "r.cvn", r.entries);
        // Starting from "stale" shows two things: a refused read leaves the output empty (each
        // failing row expects ""), and a good read replaces the old contents.
        std::string bytes = "stale";
        EXPECT_EQ(readDocJson(dir + "r.cvn", bytes), r.ok) << r.entries[0].first;
        EXPECT_EQ(bytes == r.doc, true) << r.entries[0].first;
    }
}

TEST_F(Container, RefusesWhatIsNoGoodContainer) {
    std::string bytes;
    writeFile(dir + "text.cvn", "this is not a zip file at all");
    EXPECT_FALSE(readDocJson(dir + "text.cvn", bytes));
    writeFile(dir + "empty.cvn", "");
    EXPECT_FALSE(readDocJson(dir + "empty.cvn", bytes));
    EXPECT_FALSE(readDocJson(dir + "missing.cvn", bytes));
    std::filesystem::create_directory(dir + "folder.cvn");
    EXPECT_FALSE(readDocJson(dir + "folder.cvn", bytes));
    // Sizes that lie: the data inflates past what the directory declares, or the
    // directory declares more than the limit.
    makeLyingContainer(dir + "bomb.cvn", "doc.json", std::string(20 << 20, '{'), 100);
    // The directory declares 100 bytes, but the data inflates to 20 << 20 bytes (20 MiB) of '{'.
    EXPECT_FALSE(readDocJson(dir + "bomb.cvn", bytes));
    makeLyingContainer(dir + "short.cvn", "doc.json", "{}", 3);
    // The declared size is larger than the data here (3 against the 2 bytes of "{}"), so a
    // mismatch in either direction is refused.
    EXPECT_FALSE(readDocJson(dir + "short.cvn", bytes));
    makeLyingContainer(dir + "huge.cvn", "doc.json", "{}", kMaxDocJsonBytes + 1);
    // The data is only 2 bytes, but a declared size one above the limit is refused on its own.
    EXPECT_FALSE(readDocJson(dir + "huge.cvn", bytes));
    makeLyingContainer(dir + "honest.cvn", "doc.json", "{}", 2);
    // The same helper with a truthful size gives a readable container, so each refusal above comes
    // from the declared size alone.
    EXPECT_TRUE(readDocJson(dir + "honest.cvn", bytes));
    EXPECT_EQ(bytes, "{}");
}

TEST_F(Container, WritesOneDeflatedEntryAndKeepsTheOldFileOnRefusal) {
    ASSERT_TRUE(writeDocJson(dir + "r.cvn", "{\"a\":1}"));
    // The written container must hold exactly one entry, doc.json, with the text unchanged.
    EXPECT_EQ(readContainer(dir + "r.cvn"), (ZipEntries{{"doc.json", "{\"a\":1}"}}));
    std::string before = readFile(dir + "r.cvn");
    ASSERT_TRUE(writeDocJson(dir + "again.cvn", "{\"a\":1}"));
    EXPECT_EQ(readFile(dir + "again.cvn"), before);  // a fixed entry time: same text, same bytes
    // These three writes are refused: empty text, text one byte over the limit, and a folder that
    // does not exist. The first two target r.cvn, which must stay byte for byte as before.
    EXPECT_FALSE(writeDocJson(dir + "r.cvn", ""));
    EXPECT_FALSE(writeDocJson(dir + "r.cvn", std::string(kMaxDocJsonBytes + 1, ' ')));
    EXPECT_FALSE(writeDocJson(dir + "no/such/folder.cvn", "{}"));
    EXPECT_EQ(readFile(dir + "r.cvn"), before);
    // Without this check, an empty folder would let the loop below pass without looking at
    // anything.
    EXPECT_EQ(std::filesystem::directory_iterator(dir) != std::filesystem::directory_iterator(), true);
    for (const auto& e : std::filesystem::directory_iterator(dir))  // no temporary file stays behind
        EXPECT_EQ(e.path().filename().string().rfind(".~", 0), std::string::npos);
}

// parseBodyObject succeeds only when the body is a JSON object. bodyName gives "name" only when it
// is a string, so 5 gives "". An escaped NUL stays inside the name (3 bytes). Nesting 100000 deep
// is refused, and brackets inside a string do not count toward nesting.
TEST(JsonBody, ObjectsAndNames) {
    const struct { std::string body; bool object; std::string name; } rows[] = {
        {"{\"name\":\"x\"}", true, "x"}, {"{\"name\":5}", true, ""}, {"{}", true, ""}, {"[]", false, ""},
        {"", false, ""}, {"{", false, ""}, {"\"name\"", false, ""}, {"{\"name\":\"a\\u0000b\"}", true, std::string("a\0b", 3)},
        {std::string(100000, '[') + std::string(100000, ']'), false, ""},
        {"{\"a\":" + std::string(100000, '{'), false, ""},
        {"{\"name\":\"[[[[\"}", true, "[[[["},
    };
    for (const auto& r : rows) {
        // The messages are cut to 20 characters because some rows are 200000 characters long.
        EXPECT_EQ(parseBodyObject(r.body).has_value(), r.object) << r.body.substr(0, 20);
        EXPECT_EQ(bodyName(r.body), r.name) << r.body.substr(0, 20);
    }
}

// The tree keeps members in written order; a repeated name keeps its first place
// and takes the last value, whether the object is searched member by member or
// through its index (from eight members on).
TEST(JsonBody, KeepsOrderAndResolvesRepeatedNamesAtAnySize) {
    // This object has 40 members, well past the eight-member index threshold. k3 comes back with
    // "last", and k39 is replaced by an array whose inner object repeats k0.
    std::string many = "{";
    for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    many += "\"k3\":\"last\",\"k39\":[1,{\"k0\":1,\"k0\":2}]}";
    std::string manyWant = "{";
    // In the expected text, k3 keeps its fourth place but holds "last", and k39 is the later
    // array, with the inner k0 resolved to 2.
    for (int i = 0; i < 39; ++i) manyWant += "\"k" + std::to_string(i) + "\":" + (i == 3 ? "\"last\"" : std::to_string(i)) + ",";
    manyWant += "\"k39\":[1,{\"k0\":2}]}";
    // The nesting limit is exact: 512 nested arrays parse and 513 are refused. Text after the
    // value and a missing member value are refused too.
    const struct { std::string text; std::string compact; } rows[] = {
        {"{\"z\":1,\"a\":{\"y\":[true,null,-2,1.5,\"s\"],\"b\":{}}}", "{\"z\":1,\"a\":{\"y\":[true,null,-2,1.5,\"s\"],\"b\":{}}}"},
        {"{\"a\":1,\"b\":2,\"a\":3}", "{\"a\":3,\"b\":2}"},
        {many, manyWant},
        {std::string(512, '[') + std::string(512, ']'), std::string(512, '[') + std::string(512, ']')},
        {std::string(513, '[') + std::string(513, ']'), "(refused)"},
        {"{} x", "(refused)"},
        {"{\"a\":}", "(refused)"},
    };
    for (const auto& r : rows) {
        auto value = parseJsonLimited(r.text);
        // A refused parse becomes "(refused)", so both outcomes are checked with one comparison.
        EXPECT_EQ(value ? compactJson(*value) : "(refused)", r.compact) << r.text.substr(0, 40);
    }
}

// A million members in one object: built whole, every name findable, nothing lost.
TEST(JsonBody, BuildsAMillionMemberObject) {
    std::string text = "{";
    // Values are i % 7. The closing "5" repeats an existing name, so the count must stay 1000000
    // while "5" takes "again".
    for (int i = 0; i < 1000000; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i % 7);
    text += ",\"5\":\"again\"}";
    auto value = parseBodyObject(text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->size(), 1000000u);
    EXPECT_EQ((*value)["5"], "again");
    // The first key is "0" and the last is "999999".
    EXPECT_EQ(value->begin().key(), "0");
    EXPECT_EQ((--value->end()).key(), "999999");
}

}  // namespace
