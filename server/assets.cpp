// Serves the embedded front end. Lookups lower-case the path, so the mixed-case
// names the front end uses resolve; bytes go out straight from the executable.
#include "server/server.h"

#include <algorithm>

#include "platform/platform.h"
#include "server/embedded_files.h"

static std::string lowerCase(std::string_view s) {
    std::string out(s);
    // Converting through unsigned char keeps tolower from receiving a negative char value, which
    // is undefined behavior.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Each asset's place in the executable file is found once, so that answers can be
// sent from the file; where it cannot be found the bytes are sent from memory.
void registerAssets(ServerState& server) {
    // Mappings are looked up only when the executable could be opened; otherwise every offset is
    // computed from an empty list.
    server.executableFile = openExecutableFile();
    std::vector<MappedRange> mappings = server.executableFile >= 0 ? executableMappings() : std::vector<MappedRange>{};
    for (size_t i = 0; i < kEmbeddedFileCount; ++i) {
        const EmbeddedFile& f = kEmbeddedFiles[i];
        // Keys are lower-cased, so two embedded paths that differ only in case share a key, and
        // the later one in the table wins.
        server.assets[lowerCase(f.path)] = Asset{f.bytes, f.size, fileOffsetOf(mappings, f.bytes, f.size)};
    }
}

// Used for the 404 page, which echoes the requested path back into HTML.
static std::string escapeHtml(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

void serveAsset(ShellState& state, int connection, const std::string& target) {
    // The query is cut before decoding, so an encoded "%3F" stays part of the path.
    std::string p = target.substr(0, target.find('?'));
    if (p.empty() || p == "/") p = "/index.html";
    p = urlDecode(p);
    // Checked after decoding so that "%2e%2e" is caught. This also refuses any name containing
    // "..", such as "a..b.js".
    if (p.find("..") != std::string::npos || p.empty() || p[0] != '/')
        return sendText(state, connection, "403 Forbidden", "text/plain; charset=utf-8", "403");
    auto it = state.server.assets.find(lowerCase(p));
    if (it != state.server.assets.end())
        return sendStaticResponse(state, connection, "200 OK", mimeTypeFor(p), it->second);
    // The path is escaped before being placed in the page.
    sendText(state, connection, "404 Not Found", "text/html; charset=utf-8", "<h1>404</h1><p>" + escapeHtml(p) + "</p>");
}

std::string mimeTypeFor(std::string_view path) {
    // Only the last segment counts, split on '/' or '\'. ".htaccess" has its dot at 0 and gets
    // octet-stream, while "app.min.JS" gives "JS", matched as "js".
    size_t slash = path.find_last_of("/\\");
    std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = segment.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return "application/octet-stream";
    std::string_view ext = segment.substr(dot + 1);
    if (ext.find(' ') != std::string_view::npos) return "application/octet-stream";
    static const struct { const char* ext; const char* type; } kTypes[] = {
        {"html", "text/html; charset=utf-8"}, {"htm", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"}, {"mjs", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"json", "application/json; charset=utf-8"}, {"map", "application/json; charset=utf-8"},
        {"webmanifest", "application/manifest+json"},
        {"svg", "image/svg+xml"}, {"png", "image/png"}, {"ico", "image/x-icon"},
        {"woff2", "font/woff2"}, {"woff", "font/woff"},
        {"txt", "text/plain; charset=utf-8"},
    };
    std::string lower = lowerCase(ext);
    for (const auto& row : kTypes)
        if (lower == row.ext) return row.type;
    return "application/octet-stream";
}
