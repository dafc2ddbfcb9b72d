// GET /api/ping: how the front end and a second shell recognise this one.
#include "server/server.h"

void handlePing(ShellState& state, int connection, const std::string&, const std::string&, const std::string&,
                std::string&) {
    sendText(state, connection, "200 OK", "application/json; charset=utf-8",
             "{\"ok\":true,\"app\":\"Corvana\",\"version\":\"1.0.1\"}");
}
