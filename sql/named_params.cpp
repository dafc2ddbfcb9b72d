// Named parameters in the user's SQL. The text is the user's query and runs as
// written; only each :name outside string literals, quoted names and comments is
// replaced by a numbered placeholder, and the values go to the driver bound to those
// numbers, never into the text. "::" (a PostgreSQL cast) is not a parameter.
#include "sql/sql.h"

#include <cctype>

namespace {

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

// The end of a quoted stretch opened at `at` by `quote`, a doubled quote standing for
// one; with `backslashes` (PostgreSQL's E'...') a backslash escapes the next character.
size_t quotedEnd(std::string_view sql, size_t at, char quote, char close, bool backslashes) {
    for (size_t i = at + 1; i < sql.size(); ++i) {
        if (backslashes && sql[i] == '\\') {
            ++i;
        } else if (sql[i] == close) {
            if (close == quote && i + 1 < sql.size() && sql[i + 1] == quote) ++i;
            else return i + 1;
        }
    }
    return sql.size();
}

// PostgreSQL's $tag$ ... $tag$; npos when `at` does not open one ($1 is a placeholder).
size_t dollarQuoteEnd(std::string_view sql, size_t at) {
    size_t i = at + 1;
    if (i < sql.size() && isNameStart(sql[i]))
        while (i < sql.size() && isNameChar(sql[i])) ++i;
    if (i >= sql.size() || sql[i] != '$') return std::string_view::npos;
    std::string_view tag = sql.substr(at, i + 1 - at);
    size_t close = sql.find(tag, i + 1);
    return close == std::string_view::npos ? sql.size() : close + tag.size();
}

size_t blockCommentEnd(std::string_view sql, size_t at, bool nests) {
    int depth = 0;
    for (size_t i = at; i + 1 < sql.size(); ++i) {
        if (sql[i] == '/' && sql[i + 1] == '*' && (nests || depth == 0)) ++depth, ++i;
        else if (sql[i] == '*' && sql[i + 1] == '/' && --depth == 0) return i + 2;
    }
    return sql.size();
}

// Where the stretch that cannot hold a parameter, starting at `at`, ends; `at` itself when none starts there.
size_t skipUnparsed(std::string_view sql, size_t at, SqlDialect dialect) {
    char c = sql[at];
    char next = at + 1 < sql.size() ? sql[at + 1] : '\0';
    bool postgres = dialect == SqlDialect::Postgres;
    if (c == '-' && next == '-') {
        size_t end = sql.find('\n', at);
        return end == std::string_view::npos ? sql.size() : end + 1;
    }
    if (c == '/' && next == '*') return blockCommentEnd(sql, at, postgres);
    if (c == '\'') {
        bool escaped = postgres && at > 0 && (sql[at - 1] == 'E' || sql[at - 1] == 'e') && (at < 2 || !isNameChar(sql[at - 2]));
        return quotedEnd(sql, at, '\'', '\'', escaped);
    }
    if (c == '"') return quotedEnd(sql, at, '"', '"', false);
    if (!postgres && c == '`') return quotedEnd(sql, at, '`', '`', false);
    if (!postgres && c == '[') return quotedEnd(sql, at, '[', ']', false);
    if (postgres && c == '$') {
        size_t end = dollarQuoteEnd(sql, at);
        if (end != std::string_view::npos) return end;
    }
    if (c == ':' && next == ':') return at + 2;
    return at;
}

}  // namespace

std::string numberedParameters(std::string_view sql, SqlDialect dialect, std::vector<std::string>& names) {
    std::string out;
    out.reserve(sql.size());
    size_t i = 0;
    while (i < sql.size()) {
        size_t skipped = skipUnparsed(sql, i, dialect);
        if (skipped != i) {
            out.append(sql.substr(i, skipped - i));
            i = skipped;
            continue;
        }
        if (sql[i] != ':' || i + 1 >= sql.size() || !isNameStart(sql[i + 1])) {
            out += sql[i++];
            continue;
        }
        size_t end = i + 1;
        while (end < sql.size() && isNameChar(sql[end])) ++end;
        std::string name(sql.substr(i + 1, end - i - 1));
        size_t number = 0;
        while (number < names.size() && names[number] != name) ++number;
        if (number == names.size()) names.push_back(name);
        out += (dialect == SqlDialect::Postgres ? "$" : "?") + std::to_string(number + 1);
        i = end;
    }
    return out;
}

std::string firstKeyword(std::string_view sql) {
    size_t i = 0;
    while (i < sql.size()) {
        size_t skipped = skipUnparsed(sql, i, SqlDialect::Postgres);
        bool comment = skipped != i && (sql[i] == '-' || sql[i] == '/');
        if (comment) i = skipped;
        else if (sql[i] == '(' || std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
        else break;
    }
    std::string word;
    while (i < sql.size() && isNameChar(sql[i])) word += static_cast<char>(std::tolower(static_cast<unsigned char>(sql[i++])));
    return word;
}
