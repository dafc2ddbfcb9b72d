// Reading one parameter out of a raw query string: the first field whose key
// matches (ignoring case and surrounding spaces) decides.
#include "library/library.h"

#include <strings.h>

#include "server/server.h"

static std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

static bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string queryParam(std::string_view query, std::string_view key) {
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view field = query.substr(0, amp);
        size_t eq = field.find('=');
        if (eq != std::string_view::npos && equalsIgnoringCase(trimSpaces(field.substr(0, eq)), key)) {
            std::string_view value = field.substr(eq + 1);
            // The bytes are read as UTF-8: what does not decode becomes U+FFFD.
            return value.empty() ? "" : validUtf8(urlDecode(value));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return "";
}
