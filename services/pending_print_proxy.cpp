// Printing and the proxy, until they are built, answer 501, so the route table is
// complete from the start.
#include "services/services.h"

#include "server/server.h"

#define PENDING(name)                                                                          \
    CORVANA_ROUTE_HANDLER(name) {                                                              \
        (void)method, (void)path, (void)query, (void)body;                                     \
        sendError(state, connection, "501 Not Implemented", "nog niet beschikbaar");          \
    }

void checkPrintJob(ShellState&) {}

PENDING(handleBrowserPdf)
