// UTF-8 as the library reads it: sequences that do not decode become U+FFFD, and
// names are measured and ordered in UTF-16 code units.
#include "library/library.h"

// Decodes one code point at `i`; returns its length in bytes, or 0 when the bytes
// there are not a valid, shortest-form sequence.
static size_t decodeOne(std::string_view s, size_t i, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return cp = c, 1;
    size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (length == 0 || c > 0xF4 || i + length > s.size()) return 0;
    cp = c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// Valid runs are copied whole; only a byte that does not decode is replaced.
std::string validUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t run = 0;
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) { ++i; continue; }
        char32_t cp;
        size_t n = decodeOne(bytes, i, cp);
        if (n > 0) { i += n; continue; }
        out.append(bytes, run, i - run);
        out += "\xEF\xBF\xBD";
        run = ++i;
    }
    out.append(bytes, run, bytes.size() - run);
    return out;
}

std::u16string utf16Units(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        size_t n = decodeOne(bytes, i, cp);
        if (n == 0) cp = 0xFFFD, n = 1;
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += n;
    }
    return out;
}

bool lessByUtf16(const std::string& a, const std::string& b) { return utf16Units(a) < utf16Units(b); }
