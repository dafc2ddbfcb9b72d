// The print document as the browser gets it: sealed, so that printing it can read
// nothing but the document itself and data: URLs, whoever posted it. A content
// security policy goes first (before anything the document says, so nothing in it
// can come earlier), and every "http-equiv" in the document loses its power: a
// refresh could otherwise move the page to a local file after the policy has been
// read. The browser's own switches keep it off the network (print_browser.cpp).
#include "services/services.h"

#include "platform/platform.h"

// Standards mode and UTF-8 are settled here too: a second doctype or charset later
// in the document is ignored.
constexpr std::string_view kSealPrefix =
    "<!doctype html>\n<meta charset=\"utf-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
    "style-src 'unsafe-inline'; font-src data:; base-uri 'none'; form-action 'none'\">\n";

static bool isEquivAt(std::string_view html, size_t at) {
    static constexpr std::string_view kName = "http-equiv";
    if (html.size() - at < kName.size()) return false;
    for (size_t i = 0; i < kName.size(); ++i)
        if (static_cast<char>(tolower(static_cast<unsigned char>(html[at + i]))) != kName[i]) return false;
    return true;
}

// The final letter becomes a character reference: text and attribute values read
// the same as before, but as an attribute name it is no longer "http-equiv".
void writeSealedDocument(FileWriter& writer, std::string_view html) {
    writePiece(writer, kSealPrefix);
    size_t written = 0;
    for (size_t at = 0; (at = html.find_first_of("hH", at)) != std::string_view::npos; ++at) {
        if (!isEquivAt(html, at)) continue;
        size_t v = at + 9;
        writePiece(writer, html.substr(written, v - written));
        writePiece(writer, html[v] == 'V' ? "&#86;" : "&#118;");
        written = v + 1;
        at = v;
    }
    writePiece(writer, html.substr(written));
}
