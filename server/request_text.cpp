// Text functions of request assembly: where the header block ends, header lookup
// and the shell's own integer reading. Header names compare without case; values
// lose surrounding spaces (not tabs); the first matching line wins.
#include "server/server.h"

#include <cstring>

int64_t findHeaderEnd(const char* bytes, size_t length) {
    if (length < 4) return -1;
    const char* p = bytes;
    const char* end = bytes + length - 3;
    while (p < end) {
        p = static_cast<const char*>(memchr(p, '\r', static_cast<size_t>(end - p)));
        if (!p) return -1;
        if (p[1] == '\n' && p[2] == '\r' && p[3] == '\n') return p - bytes;
        ++p;
    }
    return -1;
}

static std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

static bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Only pieces followed by "\r\n" count: as many pieces as the text holds CR LF pairs.
std::string headerValue(std::string_view headerText, std::string_view name) {
    std::string_view wanted = trimSpaces(name);
    size_t start = 0;
    for (;;) {
        size_t lineEnd = headerText.find("\r\n", start);
        if (lineEnd == std::string_view::npos) return "";
        std::string_view line = headerText.substr(start, lineEnd - start);
        start = lineEnd + 2;
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        if (equalsIgnoringCase(trimSpaces(line.substr(0, colon)), wanted))
            return std::string(trimSpaces(line.substr(colon + 1)));
    }
}

int64_t parseContentLength(std::string_view headerText) {
    return parseInteger(headerValue(headerText, "content-length"));
}

static int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v >= 0 && v < base ? v : -1;
}

// Optional sign, then "$" for hexadecimal, "%" for binary, else decimal; stops at the
// first character that is not a digit. Overflow wraps as unsigned arithmetic does.
int64_t parseInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') { base = 16; ++i; }
    else if (i < text.size() && text[i] == '%') { base = 2; ++i; }
    uint64_t value = 0;
    for (int d; i < text.size() && (d = digitValue(text[i], base)) >= 0; ++i)
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    return static_cast<int64_t>(negative ? 0 - value : value);
}
