// A throwaway PostgreSQL server for one test: initdb and pg_ctl from Debian's
// postgresql package in a temporary folder, on a free loopback port, with password
// (SCRAM) authentication. PostgreSQL refuses to run as root, so under root the
// server runs as the system's "postgres" user.
#pragma once

#include <string>

struct PostgresServer {
    std::string bin;      // folder of initdb, pg_ctl and postgres
    std::string dir;      // temporary folder: data/, the socket and the log
    int port = 0;
    std::string user = "corvana";
    std::string password;
    bool running = false;
};

// false with `why` set when the binaries are missing or the server did not start.
bool startPostgres(PostgresServer& server, std::string& why);
void stopPostgres(PostgresServer& server);
// Runs SQL as the superuser through libpq; "" on success, else the server's message.
std::string postgresExec(const PostgresServer& server, const std::string& sql);
std::string postgresValue(const PostgresServer& server, const std::string& sql);  // first cell of the first row
