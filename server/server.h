// The loopback HTTP server: request assembly, gatekeeping and routing, framing of
// every answer, and the embedded front-end files. Single-threaded: everything runs
// inside pollServer on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell_state.h"

struct pollfd;

// Parsed request, handed to handleRequest once complete.
struct Request {
    int connection;
    std::string headerText;  // up to and including the final "\r\n\r\n"
    std::string method;      // as sent
    std::string target;      // as sent, not decoded
    std::string body;        // every byte after the blank line
};

// Limits that keep a hostile page from making the shell hold unbounded memory.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr int64_t kMaxBodyBytes = 256LL * 1024 * 1024;

/* connections.cpp */
// Frees a buffer, on a short-lived thread of its own when it is large, so the loop never waits for it.
void releaseOffLoop(std::string&& bytes);
bool openServer(ServerState& server, int port, std::string& err);
void closeServer(ServerState& server);
void pollServer(ShellState& state);
void appendWaitDescriptors(const ServerState& server, std::vector<pollfd>& fds);
void dropClient(ServerState& server, int connection);

/* request_text.cpp */
int64_t findHeaderEnd(const char* bytes, size_t length);
int64_t parseContentLength(std::string_view headerText);
std::string headerValue(std::string_view headerText, std::string_view name);
int64_t parseInteger(std::string_view text);

/* routing.cpp */
void handleRequest(ShellState& state, Request& request);  // the handler may take the body
bool isTrustedRequest(const ShellState& state, std::string_view headerText, std::string_view method);
void dispatchApi(ShellState& state, int connection, const std::string& method, const std::string& target,
                 std::string& body);
std::string urlDecode(std::string_view text);

/* routes.cpp */
// The three API paths that are dispatched before the route table.
struct FixedApiMethod {
    const char* method;  // upper case; nullptr marks an unused slot
    RouteHandler handler;
};
struct FixedApiRule {
    const char* path;
    FixedApiMethod methods[2];
};
const std::vector<FixedApiRule>& fixedApiRules();
void registerRoutes(ServerState& server);

/* responses.cpp */
void sendResponse(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                  const unsigned char* bytes, size_t length);
// For bytes of the asset table: sent from where they are, from the executable file when `asset.fileOffset` is known.
void sendStaticResponse(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                        const Asset& asset);
void sendText(ShellState& state, int connection, std::string_view status, std::string_view contentType,
              std::string_view text);
// Takes the body over instead of copying it: for answers of megabytes (a render, a proxy answer, a report).
void sendOwnedText(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                   std::string&& body, std::string_view extraHeaders = {});
// Answers with `stream`'s bytes, made part by part as the socket takes them.
void sendStream(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                std::shared_ptr<AnswerStream> stream);
void sendError(ShellState& state, int connection, std::string_view status, std::string_view message);
void sendOk(ShellState& state, int connection);
std::string jsonQuote(std::string_view text);
void flushConnection(ServerState& server, int connection);

/* assets.cpp */
void registerAssets(ServerState& server);
void serveAsset(ShellState& state, int connection, const std::string& target);
std::string mimeTypeFor(std::string_view path);

/* ping.cpp */
void handlePing(ShellState& state, int connection, const std::string& method, const std::string& path,
                const std::string& query, std::string& body);
