// Request-text functions, as tables of input and expected output.
#include <gtest/gtest.h>

#include "server/server.h"

TEST(RequestText, ParseInteger) {
    // Leading blanks are skipped and reading stops at the first character that does not fit, so "
    // 1 2" gives 1. After an optional sign, $ reads hex and % reads binary: "%102" stops at the 2
    // and gives binary 10, that is 2. A lone sign, a lone prefix or no digits gives 0.
    const struct { const char* in; int64_t want; } rows[] = {
        {"12", 12}, {"  \t 42abc", 42}, {"-7", -7}, {"+5", 5}, {"$ff", 255}, {"-$10", -16},
        {"%101", 5}, {"%102", 2}, {"", 0}, {"abc", 0}, {"-", 0}, {"$", 0}, {" 1 2", 1},
        {"9223372036854775807", INT64_MAX},
    };
    for (const auto& r : rows) EXPECT_EQ(parseInteger(r.in), r.want) << r.in;
}

TEST(RequestText, FindHeaderEnd) {
    // The result is the offset of the first CR LF CR LF, or -1. "GET / HTTP/1.1" is 14 characters,
    // so that row gives 14. Bare LF pairs never match, and in "\r\r\n\r\n" the match starts at 1.
    const struct { std::string in; int64_t want; } rows[] = {
        {"", -1}, {"\r\n\r", -1}, {"\r\n\r\n", 0}, {"GET / HTTP/1.1\r\n\r\nbody", 14},
        {"GET /\n\n", -1}, {"a\r\n\r\n\r\n\r\n", 1}, {"\r\r\n\r\n", 1},
    };
    for (const auto& r : rows) EXPECT_EQ(findHeaderEnd(r.in.data(), r.in.size()), r.want) << r.in;
}

TEST(RequestText, HeaderValue) {
    // Names match without regard to case, even with a space before the colon. Spaces around a
    // value are trimmed, but the tab in "X: \tt" is kept. The first Host wins, and the Fold line,
    // which has no colon, matches nothing.
    const std::string h = "POST / HTTP/1.1\r\nCONTENT-LENGTH : 12 \r\nHost:  a \r\nX: \tt\r\nHost: second\r\nFold\r\nLast: x";
    EXPECT_EQ(headerValue(h, "content-length"), "12");
    EXPECT_EQ(headerValue(h, "host"), "a");
    EXPECT_EQ(headerValue(h, "x"), "\tt");
    EXPECT_EQ(headerValue(h, "missing"), "");
    EXPECT_EQ(headerValue(h, "last"), "") << "a piece without its CR LF is not examined";
    EXPECT_EQ(parseContentLength(h), 12);
    EXPECT_EQ(parseContentLength("GET / HTTP/1.1\r\n\r\n"), 0);
}

TEST(RequestText, UrlDecode) {
    // A plus sign becomes a space, and hex digits may be either case. An escape that is cut short
    // or has non-hex digits ends the output there, so "ab%zzcd" gives "ab".
    const struct { const char* in; const char* want; } rows[] = {
        {"/a%20b", "/a b"}, {"a+b", "a b"}, {"%41%4a%4A", "AJJ"}, {"abc%2", "abc"}, {"ab%zzcd", "ab"},
        {"%", ""}, {"%2e%2E", ".."}, {"%C3%A9", "\xC3\xA9"},
    };
    for (const auto& r : rows) EXPECT_EQ(urlDecode(r.in), std::string(r.want)) << r.in;
    // The expected string is built with an explicit length of 3, so the decoded NUL byte is part
    // of the comparison.
    EXPECT_EQ(urlDecode("x%00y"), std::string("x\0y", 3));
}

TEST(RequestText, JsonQuote) {
    EXPECT_EQ(jsonQuote("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"");
    EXPECT_EQ(jsonQuote("\b\t\n\f\r\x01\x1f"), "\"\\b\\t\\n\\f\\r\\u0001\\u001f\"");
    EXPECT_EQ(jsonQuote("é"), "\"é\"");
}

TEST(RequestText, MimeTypeFor) {
    // Only the text after the last dot of the last path segment counts, and its case is ignored. A
    // dot in a folder name, an unknown extension or none at all falls back to
    // application/octet-stream.
    const struct { const char* in; const char* want; } rows[] = {
        {"/index.html", "text/html; charset=utf-8"}, {"/a/B.JS", "text/javascript; charset=utf-8"},
        {"/x.mjs", "text/javascript; charset=utf-8"}, {"/s.css", "text/css; charset=utf-8"},
        {"/m.map", "application/json; charset=utf-8"}, {"/manifest.webmanifest", "application/manifest+json"},
        {"/f.svg", "image/svg+xml"}, {"/i.png", "image/png"}, {"/i.ico", "image/x-icon"},
        {"/f.woff2", "font/woff2"}, {"/f.woff", "font/woff"}, {"/robots.txt", "text/plain; charset=utf-8"},
        {"/.htaccess", "application/octet-stream"}, {"/r.cvn", "application/octet-stream"},
        {"/noext", "application/octet-stream"}, {"/a.b c", "application/octet-stream"},
        {"/dir.js/file", "application/octet-stream"}, {"c:\\x\\y.png", "image/png"},
    };
    for (const auto& r : rows) EXPECT_EQ(mimeTypeFor(r.in), r.want) << r.in;
}
