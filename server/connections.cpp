// Connections and request assembly. Each tick accepts every waiting client, reads
// what has arrived, and hands each complete request to handleRequest; every answer
// closes its connection, so a connection carries exactly one request. A header
// block is judged (Host, Origin, sizes) as soon as it is complete, before any body
// is buffered, so a foreign page cannot make the shell hold large bodies.
#include "server/server.h"

#include <poll.h>

#include "platform/platform.h"
#include "services/services.h"

constexpr size_t kReceiveChunk = 8192;
constexpr size_t kInitialCapacity = 16384;

bool openServer(ServerState& server, int port, std::string& err) {
    int fd = listenLoopback(port, err);
    if (fd < 0) return false;
    server.listener = fd;
    return true;
}

void closeServer(ServerState& server) {
    for (auto& entry : server.connections) socketClose(entry.first);
    server.connections.clear();
    if (server.listener >= 0) socketClose(server.listener);
    server.listener = -1;
}

void dropClient(ServerState& server, int connection) {
    auto it = server.connections.find(connection);
    if (it == server.connections.end()) return;
    socketClose(connection);
    server.connections.erase(it);
}

void appendWaitDescriptors(const ServerState& server, std::vector<pollfd>& fds) {
    if (server.listener >= 0) fds.push_back({server.listener, POLLIN, 0});
    for (const auto& [fd, c] : server.connections) {
        short events = POLLIN;
        if (c.answering && !c.closing) events |= POLLOUT;
        fds.push_back({fd, events, 0});
    }
}

static void appendBytes(Connection& c, const char* data, size_t size) {
    if (c.bytes.empty()) c.bytes.resize(kInitialCapacity);
    size_t capacity = c.bytes.size();
    while (c.length + size > capacity) capacity *= 2;
    if (capacity != c.bytes.size()) c.bytes.resize(capacity);
    std::copy(data, data + size, c.bytes.begin() + static_cast<long>(c.length));
    c.length += size;
}

static Request buildRequest(int fd, const Connection& c) {
    Request r;
    r.connection = fd;
    size_t headerLength = static_cast<size_t>(c.headerEnd) + 4;
    r.headerText.assign(c.bytes.data(), headerLength);
    std::string_view line(r.headerText);
    line = line.substr(0, line.find("\r\n"));
    size_t firstSpace = line.find(' ');
    r.method = std::string(line.substr(0, firstSpace));
    if (firstSpace != std::string_view::npos) {
        std::string_view rest = line.substr(firstSpace + 1);
        r.target = std::string(rest.substr(0, rest.find(' ')));
    }
    r.body.assign(c.bytes.data() + headerLength, c.length - headerLength);
    return r;
}

// Judges what has arrived so far; answers or dispatches when there is enough.
static void assembleRequest(ShellState& state, int fd) {
    Connection& c = state.server.connections.at(fd);
    if (c.headerEnd < 0) {
        c.headerEnd = findHeaderEnd(c.bytes.data(), c.length);
        if (c.headerEnd < 0) {
            if (c.length > kMaxHeaderBytes)
                sendError(state, fd, "431 Request Header Fields Too Large", "header te groot");
            return;
        }
        if (static_cast<size_t>(c.headerEnd) + 4 > kMaxHeaderBytes)
            return sendError(state, fd, "431 Request Header Fields Too Large", "header te groot");
        std::string headerText(c.bytes.data(), static_cast<size_t>(c.headerEnd) + 4);
        std::string_view line(headerText);
        std::string method(line.substr(0, std::min(line.find(' '), line.find("\r\n"))));
        if (!isTrustedRequest(state, headerText, method))
            return sendText(state, fd, "403 Forbidden", "application/json; charset=utf-8", "{\"error\":\"forbidden\"}");
        c.contentLength = parseContentLength(headerText);
        if (c.contentLength > kMaxBodyBytes)
            return sendError(state, fd, "413 Content Too Large", "body te groot");
    }
    size_t headerLength = static_cast<size_t>(c.headerEnd) + 4;
    if (c.length - headerLength > static_cast<size_t>(kMaxBodyBytes))
        return sendError(state, fd, "413 Content Too Large", "body te groot");
    if (c.contentLength > 0 && c.length < headerLength + static_cast<size_t>(c.contentLength)) return;
    c.dispatched = true;
    Request request = buildRequest(fd, c);
    std::vector<char>().swap(c.bytes);
    c.length = 0;
    handleRequest(state, request);
}

// Reads everything waiting on one connection; a dispatched or answered connection
// only has its extra bytes discarded.
static void receiveFrom(ShellState& state, int fd) {
    char chunk[kReceiveChunk];
    for (;;) {
        auto it = state.server.connections.find(fd);
        if (it == state.server.connections.end()) return;
        long n = socketReceive(fd, chunk, sizeof chunk);
        if (n == kWouldBlock) return;
        if (n == kPeerClosed || n == kSocketBroken) return dropClient(state.server, fd);
        if (it->second.dispatched) continue;
        appendBytes(it->second, chunk, static_cast<size_t>(n));
        assembleRequest(state, fd);
    }
}

static void acceptWaitingClients(ServerState& server) {
    if (server.listener < 0) return;
    for (int fd; (fd = acceptClient(server.listener)) >= 0;) server.connections[fd].serial = server.nextSerial++;
}

void pollServer(ShellState& state) {
    checkPrintJob(state);
    collectFinishedWork(state);
    acceptWaitingClients(state.server);
    std::vector<pollfd> fds;
    fds.reserve(state.server.connections.size());
    for (const auto& [fd, c] : state.server.connections) {
        short events = POLLIN;
        if (c.answering && !c.closing) events |= POLLOUT;
        fds.push_back({fd, events, 0});
    }
    if (!fds.empty()) waitForDescriptors(fds, 0);
    long long now = monotonicMillis();
    for (const pollfd& p : fds) {
        auto it = state.server.connections.find(p.fd);
        if (it == state.server.connections.end()) continue;
        if ((p.revents & POLLOUT) && it->second.answering && !it->second.closing) flushConnection(state.server, p.fd);
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) receiveFrom(state, p.fd);
        it = state.server.connections.find(p.fd);
        if (it != state.server.connections.end() && it->second.closing && now >= it->second.closeDeadline)
            dropClient(state.server, p.fd);
    }
}
