// The templates folder, read-only: its containers listed like the report library,
// and a template's doc.json handed out as stored.
#include "library/library.h"

#include "server/server.h"

CORVANA_ROUTE_HANDLER(handleTemplateList) {
    (void)method, (void)path, (void)query, (void)body;
    listContainerFolder(state, connection, state.templatesDir);
}

CORVANA_ROUTE_HANDLER(handleTemplateGet) {
    (void)method, (void)query, (void)body;
    std::string id = path.substr(std::string_view("/api/templates/").size()), bytes;
    if (!isValidStoredId(id) || !readDocJson(state.templatesDir + id + ".cvn", bytes))
        return sendError(state, connection, "404 Not Found", "onbekende template '" + id + "'");
    sendOwnedText(state, connection, "200 OK", kJsonType, std::move(bytes));
}
