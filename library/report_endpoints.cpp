// One stored report: fetch its doc.json, move it to the trash and back, rename
// and duplicate it. Every refusal leaves the stored files as they were.
#include "library/library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "server/server.h"

// restOf drops this many characters without checking them: "/api/reports/q3" gives "q3".
static constexpr std::string_view kPrefix = "/api/reports/";

static std::string restOf(const std::string& path) { return path.substr(kPrefix.size()); }

static void unknownReport(ShellState& state, int connection, const std::string& id) {
    sendError(state, connection, "404 Not Found", "onbekend rapport '" + id + "'");
}

// The id is validated before it is used to build a path.
static bool storedReportExists(const ShellState& state, const std::string& id) {
    return isValidStoredId(id) && fileExists(reportPath(state, id));
}

CORVANA_ROUTE_HANDLER(handleReportGet) {
    (void)method, (void)query, (void)body;
    std::string id = restOf(path), bytes;
    if (!readStoredReport(state, id, bytes)) return unknownReport(state, connection, id);
    sendOwnedText(state, connection, "200 OK", kJsonType, std::move(bytes));
}

// The trash is checked first, so an older trashed copy of the same id is never overwritten; the
// answer is 409 instead.
CORVANA_ROUTE_HANDLER(handleReportDelete) {
    (void)method, (void)query, (void)body;
    std::string id = restOf(path);
    if (!storedReportExists(state, id)) return unknownReport(state, connection, id);
    ensureTrashFolder(state);
    if (fileExists(trashPath(state, id)))
        return sendError(state, connection, "409 Conflict", "trash bevat al '" + id + "'");
    if (!moveWithoutReplacing(reportPath(state, id), trashPath(state, id)))
        return sendError(state, connection, "500 Internal Server Error", "cannot move file");
    sendOk(state, connection);
}

// This is the reverse of delete: 404 when the trash lacks the id, and 409 when a live report
// already uses the name.
static void restore(ShellState& state, int connection, const std::string& id) {
    if (!isValidStoredId(id) || !fileExists(trashPath(state, id)))
        return sendError(state, connection, "404 Not Found", "trash bevat '" + id + "' niet");
    if (fileExists(reportPath(state, id)))
        return sendError(state, connection, "409 Conflict", "stem '" + id + "' is bezet");
    if (!moveWithoutReplacing(trashPath(state, id), reportPath(state, id)))
        return sendError(state, connection, "500 Internal Server Error", "cannot move file");
    sendOk(state, connection);
}

// Rename and duplicate share their checks; only the conflict test and what
// happens to the old file differ.
static void copyUnderNewName(ShellState& state, int connection, const std::string& id, const std::string& body,
                             bool rename) {
    std::string name = bodyName(body);
    if (!isValidReportName(name)) return sendError(state, connection, "400 Bad Request", "ongeldige naam");
    if (!storedReportExists(state, id)) return unknownReport(state, connection, id);
    // A rename to its own name is no conflict and rewrites the file in place. A duplicate to the
    // same name gives 409: duplicating "a" as "a" is refused.
    bool taken = (!rename || name != id) && fileExists(reportPath(state, name));
    if (taken) return sendError(state, connection, "409 Conflict", "stem '" + name + "' is bezet");
    struct stat before;
    // The times are read before the copy, while they are still the original's.
    bool timeKnown = stat(reportPath(state, id).c_str(), &before) == 0;
    // The new name is written before anything is removed, so a failed copy leaves the original in
    // place.
    if (!copyReportWithName(state, id, name, name))
        return sendError(state, connection, "500 Internal Server Error", "cannot write file");
    if (rename) {
        // When name equals id, the copy already replaced this very file, so there is nothing to
        // delete.
        if (name != id) unlink(reportPath(state, id).c_str());  // a failed delete is not reported
        // A rename is not an edit: the file keeps the time it had.
        struct timespec times[2] = {before.st_atim, before.st_mtim};
        // If stat failed, the renamed file keeps the time of the write.
        if (timeKnown) utimensat(AT_FDCWD, reportPath(state, name).c_str(), times, 0);
    }
    sendText(state, connection, "200 OK", kJsonType, reportItem(state, name));
}

CORVANA_ROUTE_HANDLER(handleReportPost) {
    (void)method, (void)query;
    std::string rest = restOf(path);
    // Suffixes are tried in table order. The id is what comes before the suffix: "q3/rename" gives
    // id "q3" and action 1. A path with no suffix gets 404.
    const struct { std::string_view suffix; int action; } suffixes[] = {
        {"/restore", 0}, {"/rename", 1}, {"/duplicate", 2}};
    for (const auto& s : suffixes) {
        if (!rest.ends_with(s.suffix)) continue;
        std::string id = rest.substr(0, rest.size() - s.suffix.size());
        if (s.action == 0) return restore(state, connection, id);
        return copyUnderNewName(state, connection, id, body, s.action == 1);
    }
    sendError(state, connection, "404 Not Found", "unknown api endpoint");
}
