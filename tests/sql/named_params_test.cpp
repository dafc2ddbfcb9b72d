// Named parameters become numbered placeholders only where SQL can hold one.
#include <gtest/gtest.h>

#include "sql/sql.h"

namespace {

// One input, its dialect, the SQL expected back and the names expected in the out-parameter, in
// order of first use and each once: ":a, :b, :a" gives {"a", "b"} and reuses ?1 or $1 for the
// second ":a".
struct Case {
    const char* sql;
    SqlDialect dialect;
    const char* rewritten;
    std::vector<std::string> names;
};

TEST(NamedParams, OnlyNamesOutsideLiteralsQuotesAndCommentsAreNumbered) {
    const Case cases[] = {
        {"SELECT :a, :b, :a", SqlDialect::Sqlite, "SELECT ?1, ?2, ?1", {"a", "b"}},
        {"SELECT :a, :b, :a", SqlDialect::Postgres, "SELECT $1, $2, $1", {"a", "b"}},
        {"SELECT ':a', \":b\", x::int, :_c9", SqlDialect::Postgres, "SELECT ':a', \":b\", x::int, $1", {"_c9"}},
        {"SELECT 'it''s :a' -- :b\n, /* :c /* :d */ :e */ :f", SqlDialect::Postgres,
         "SELECT 'it''s :a' -- :b\n, /* :c /* :d */ :e */ $1", {"f"}},
        {"SELECT /* :c /* */ :e", SqlDialect::Sqlite, "SELECT /* :c /* */ ?1", {"e"}},
        {"SELECT E'\\' :a', $$ :b $$, $q$ :c $q$, $1, :d", SqlDialect::Postgres,
         "SELECT E'\\' :a', $$ :b $$, $q$ :c $q$, $1, $1", {"d"}},
        {"SELECT [:a], `:b`, :c, :1", SqlDialect::Sqlite, "SELECT [:a], `:b`, ?1, :1", {"c"}},
        {"SELECT 'open :a", SqlDialect::Sqlite, "SELECT 'open :a", {}},
        {"SELECT :", SqlDialect::Sqlite, "SELECT :", {}},
    };
    for (const Case& c : cases) {
        // A fresh names vector for each case keeps one case's names out of the next comparison.
        std::vector<std::string> names;
        EXPECT_EQ(numberedParameters(c.sql, c.dialect, names), c.rewritten) << c.sql;
        EXPECT_EQ(names, c.names) << c.sql;
    }
}

TEST(NamedParams, FirstKeywordSkipsSpacesCommentsAndParentheses) {
    const std::pair<const char*, const char*> cases[] = {
        {"  select 1", "select"}, {"-- x\n/* y */ (WITH a AS (SELECT 1) SELECT * FROM a)", "with"},
        {"\tInsert into t values (1)", "insert"}, {"", ""}, {"/* open", ""},
    };
    // Keywords come back lower-cased; the answer is empty for empty text or for a comment that
    // never closes.
    for (const auto& [sql, keyword] : cases) EXPECT_EQ(firstKeyword(sql), keyword) << sql;
}

}  // namespace
