// Save puts the open report into the library as a container; download writes any
// file the front end made into the datasets folder. Both go through a temporary
// file, so a failed write leaves no half-written file and the old one intact; a
// download never replaces a library report without putting it in the trash.
#include "library/library.h"

#include <nlohmann/json.hpp>

#include "server/server.h"
#include "shell/shell.h"

void pathAnswer(ShellState& state, int connection, const std::string& path) {
    sendText(state, connection, "200 OK", kJsonType, "{\"ok\":true,\"path\":" + jsonQuote(path) + "}");
}

CORVANA_ROUTE_HANDLER(handleSave) {
    (void)method, (void)path;
    std::string name = queryParam(query, "name");
    if (!isValidReportName(name) || body.empty())
        return sendError(state, connection, "400 Bad Request", "ongeldige naam");
    // Any JSON is accepted, nested however deep: the check builds nothing.
    if (!nlohmann::json::accept(body)) return sendError(state, connection, "400 Bad Request", "ongeldige JSON");
    std::string target = reportPath(state, name);
    if (!writeDocJson(target, body))
        return sendError(state, connection, "500 Internal Server Error", "cannot write file");
    setStatusText(state, uiText(state, "Opgeslagen: ", "Saved: ", "Enregistré : ") + target);
    pathAnswer(state, connection, target);
}

// A download named like a library report would replace that report unseen: the old
// file goes to the trash first, as a delete would put it, so it can be restored.
static bool replacesStoredReport(const ShellState& state, const std::string& name, std::string& id) {
    if (!name.ends_with(".cvn")) return false;
    id = name.substr(0, name.size() - 4);
    return fileExists(reportPath(state, id));
}

CORVANA_ROUTE_HANDLER(handleDownload) {
    (void)method, (void)path;
    std::string name = queryParam(query, "name");
    if (!isValidDownloadName(name))
        return sendError(state, connection, "400 Bad Request", "ongeldige download-naam");
    std::string target = state.datasetsDir + name, id;
    bool trashed = replacesStoredReport(state, name, id);
    if (trashed) {
        ensureTrashFolder(state);
        if (fileExists(trashPath(state, id)))
            return sendError(state, connection, "409 Conflict", "trash bevat al '" + id + "'");
        if (!moveWithoutReplacing(target, trashPath(state, id)))
            return sendError(state, connection, "500 Internal Server Error", "cannot move file");
    }
    if (!writeFileReplacing(target, body))
        return sendError(state, connection, "500 Internal Server Error", "cannot write file");
    setStatusText(state, "Gedownload: " + target + (trashed ? " (vorige versie in de prullenbak)" : ""));
    pathAnswer(state, connection, target);
}
