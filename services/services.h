// Services: printing HTML to PDF through a headless browser, the data-source proxy,
// and jobs that open a report in the viewer or the locked designer.
#pragma once

#include <string>

#include "library/library.h"
#include "shell/shell_state.h"

/* print */
void checkPrintJob(ShellState& state);  // runs at the start of every tick
CORVANA_ROUTE_HANDLER(handleBrowserPdf);

/* proxy */
CORVANA_ROUTE_HANDLER(handleProxy);

/* jobs */
CORVANA_ROUTE_HANDLER(handleJobGet);
CORVANA_ROUTE_HANDLER(handleJobPost);
CORVANA_ROUTE_HANDLER(handleJobAck);

// Examples menu: shows the open report in the viewer or the locked designer.
void runExampleJob(ShellState& state, const std::string& mode);
