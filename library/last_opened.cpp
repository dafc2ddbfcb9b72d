// The last-opened slot, handed to the front end once per opening from disk.
#include "library/library.h"

#include "server/server.h"

CORVANA_ROUTE_HANDLER(handleLastOpened) {
    (void)method, (void)path, (void)query, (void)body;
    LibraryState& library = state.library;
    std::string answer = "{\"name\":" + (library.lastOpenedName.empty() ? "null" : jsonQuote(library.lastOpenedName)) +
                         ",\"doc\":" + (library.lastOpenedDoc.empty() ? "null" : library.lastOpenedDoc) + "}";
    library.lastOpenedName.clear();
    library.lastOpenedDoc.clear();
    sendText(state, connection, "200 OK", kJsonType, answer);
}
