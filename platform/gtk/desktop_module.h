// The seam between the executable and the desktop module. The module (GTK 3 and
// WebKitGTK, built as a shared object and embedded in the executable) exports one
// function; the executable loads it only when a window is to be opened, so the
// command line and the headless shell never load GTK. The module reaches back into
// the shell only through the calls passed here, nothing else of the executable.
#pragma once

#include <poll.h>

#include <vector>

#include "platform/host.h"

struct ServerState;

struct DesktopShellCalls {
    void (*pollServer)(ShellState& state);
    void (*appendWaitDescriptors)(const ServerState& server, std::vector<pollfd>& fds);
    void (*runMenuCommand)(ShellState& state, int command);
};

// The module's one export: its host table, driving the shell through `calls`, which
// must outlive it. Both sides come from one build, so the record needs no version.
#define CORVANA_DESKTOP_ENTRY "corvanaDesktopHost"
extern "C" const Host* corvanaDesktopHost(const DesktopShellCalls* calls);
