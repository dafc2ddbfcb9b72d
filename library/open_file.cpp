// Opening a .cvn file from anywhere on disk (the command line, File > Import): its
// doc.json must be a JSON object; it fills the last-opened slot and becomes the
// current document that the Examples commands show.
#include "library/library.h"

#include <nlohmann/json.hpp>

#include "shell/shell.h"

std::string reportNameOfFile(const std::string& path) {
    std::string file = path.substr(path.rfind('/') + 1);
    size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// The root is an object when the text is JSON and its first token opens one; no
// tree is built, so any depth is fine.
static bool isJsonObjectText(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{' && nlohmann::json::accept(text);
}

bool openReportFile(ShellState& state, const std::string& path) {
    std::string bytes;
    if (path.find('\0') != std::string::npos || !readDocJson(path, bytes)) {
        setStatusText(state, "Openen mislukt: geen geldige doc.json");
        return false;
    }
    if (!isJsonObjectText(bytes)) {
        setStatusText(state, "Openen mislukt: doc.json is geen JSON-object");
        return false;
    }
    state.library.lastOpenedName = reportNameOfFile(path);
    state.library.lastOpenedDoc = bytes;
    state.library.currentDocument = std::move(bytes);
    return true;
}

void importReportFile(ShellState& state) {
    if (!confirmDiscard(state)) return;
    std::string path;
    if (!state.host->chooseReportFile("Corvana-rapport openen", path)) return;
    if (!openReportFile(state, path)) return;
    runPageScript(state, "location.replace('" + withEmbedFlag("/?open=1") + "')");
    setStatusText(state, "Geopend: " + path);
}
