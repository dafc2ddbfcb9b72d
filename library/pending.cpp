// Endpoints of the library that are not built yet answer 501, so the route table
// is complete from the start. Each one moves to its own file as it is built.
#include "library/library.h"

#include "server/server.h"

#define PENDING(name)                                                                          \
    CORVANA_ROUTE_HANDLER(name) {                                                              \
        (void)method, (void)path, (void)query, (void)body;                                     \
        sendError(state, connection, "501 Not Implemented", "nog niet beschikbaar");          \
    }

PENDING(handleDatasetList)
PENDING(handleDatasetGet)
PENDING(handleTemplateList)
PENDING(handleTemplateGet)
PENDING(handleState)
PENDING(handlePrefs)

