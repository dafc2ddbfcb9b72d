// The shell's CSV line splitter and line reader.
#include <gtest/gtest.h>

#include "library/library.h"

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

TEST(Csv, Lines) {
    using L = std::vector<std::string_view>;
    const struct { std::string text; L lines; } rows[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}}, {"a\n", {"a"}}, {"a\n\nb", {"a", "", "b"}}, {"", {}},
        {"a\r\n\r\n", {"a", ""}}, {"\"x\ny\"", {"\"x", "y\""}},
    };
    for (const auto& r : rows) EXPECT_EQ(csvLines(r.text), r.lines) << r.text;
}
