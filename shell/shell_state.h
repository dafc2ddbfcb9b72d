// The shell's one process-wide record. Every field belongs to one area (named in
// its trailing comment); only that area's functions write it.
#pragma once

#include <string>

#include "library/library_state.h"
#include "server/server_state.h"
#include "services/services_state.h"
#include "sql/sql_state.h"

struct Host;

struct ShellState {
    std::string programDir;      // shell: folder of the executable, with a trailing '/'
    std::string dataDir;         // shell: programDir, or the user's data folder when installed or read-only
    std::string datasetsDir;     // shell: dataDir + "datasets/"
    std::string templatesDir;    // shell: dataDir + "templates/"
    std::string settingsFile;    // shell: dataDir + "settings.ini"
    std::string reportArgument;  // shell: report file named on the command line, or empty
    int port = 0;                // shell: the bound port, 8377..8387
    std::string shellLanguage;   // shell: locale last read from settings.ini; chooses uiText's variant
    bool quitRequested = false;  // shell: set by Exit and by closing the window; ends the event loop
    const Host* host = nullptr;  // shell: the window host (desktop or headless)

    ServerState server;          // server: listener, connections, route table, asset table
    LibraryState library;        // library: last-opened slot, current document, editor state
    ServicesState services;      // services: print job, pending job and job counter
    SqlState sql;                // sql: the book of named connections and their session passwords
};
