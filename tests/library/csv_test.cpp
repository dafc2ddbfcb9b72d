// The shell's CSV line splitter and line reader.
#include <gtest/gtest.h>

#include "library/library.h"
#include "support/shell_process.h"

// A quote switches quoted mode anywhere in a field and is dropped. Inside quotes, "" gives one
// quote, but a""b outside quotes is two switches and gives ab. An unclosed quote runs to the end
// of the line. Spaces are kept. An empty line gives one empty field.
TEST(Csv, SplitLine) {
    using F = std::vector<std::string>;
    const struct { std::string line; F fields; } rows[] = {
        {"a,b,c", {"a", "b", "c"}}, {"", {""}}, {",", {"", ""}}, {"a,", {"a", ""}},
        {"\"x,y\"", {"x,y"}}, {"\"a\"\"b\"", {"a\"b"}}, {"ab\"c,d\"e", {"abc,de"}},
        {" a , b ", {" a ", " b "}}, {"\"open,end", {"open,end"}}, {"42,\"\"", {"42", ""}},
        {"\"\"\"\"", {"\""}}, {"a\"\"b", {"ab"}},
    };
    for (const auto& r : rows) EXPECT_EQ(splitCsvLine(r.line), r.fields) << r.line;
}

// CR LF, LF and a lone CR each end a line. A final terminator adds no empty line, but blank lines
// in between are kept. Quotes are ignored, so a quoted newline still splits.
TEST(Csv, Lines) {
    using L = std::vector<std::string_view>;
    const struct { std::string text; L lines; } rows[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}}, {"a\n", {"a"}}, {"a\n\nb", {"a", "", "b"}}, {"", {}},
        {"a\r\n\r\n", {"a", ""}}, {"\"x\ny\"", {"\"x", "y\""}},
    };
    for (const auto& r : rows) EXPECT_EQ(csvLines(r.text), r.lines) << r.text;
}

// Rows are counted while the file streams by in blocks; a CR LF split between two
// blocks still ends one line.
TEST(Csv, CountsRowsAcrossBlocks) {
    std::string dir = makeTempDir();
    // The header and blank lines are not counted: "h\r\n\r\n1\r2\n\n3\r\n" counts 1, 2 and 3. In
    // the two long cases the padding puts the CR LF at offsets 65536/65537 and 65535/65536.
    const struct { std::string text; int64_t rows; } cases[] = {
        {"", 0}, {"h", 0}, {"h\n", 0}, {"h\n1", 1}, {"h\r\n\r\n1\r2\n\n3\r\n", 3},
        {"h\n" + std::string(65534, 'x') + "\r\n2\r\n", 2}, {"h\n" + std::string(65533, 'x') + "\r\n\r\n2", 2},
    };
    for (const auto& c : cases) {
        writeFile(dir + "d.csv", c.text);
        EXPECT_EQ(countCsvRows(dir + "d.csv"), c.rows) << c.text.substr(0, 20);
    }
    // A missing file gives -1, unlike an empty file, which gives 0.
    EXPECT_EQ(countCsvRows(dir + "missing.csv"), -1);
    removeTree(dir);
}
