// Connections and request assembly. Each tick accepts every waiting client, reads
// what has arrived, and hands each complete request to handleRequest; every answer
// closes its connection, so a connection carries exactly one request. A header
// block is judged (Host, Origin, sizes) as soon as it is complete, before any body
// is buffered, so a foreign page cannot make the shell hold large bodies.
//
// The body goes into one buffer sized from Content-Length and is moved into the
// request, never copied. A connection whose header block is not complete within
// 30 s, or that sends nothing for 60 s before its request is complete, is closed;
// when the descriptors run out, the longest-idle such connection makes room, and
// with none to spare the listener rests briefly instead of waking the loop for
// nothing.
#include "server/server.h"

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/platform.h"
#include "services/services.h"

constexpr size_t kReceiveChunk = 8192;
constexpr size_t kInitialCapacity = 16384;
constexpr long long kHeaderDeadlineMillis = 30000;
constexpr long long kIdleDeadlineMillis = 60000;
constexpr long long kAcceptRestMillis = 100;
// One connection's share of a pass, so a fast large upload never holds up the others.
constexpr size_t kReceiveBudget = 4 * 1024 * 1024;
constexpr size_t kBodyStep = 4 * 1024 * 1024;
constexpr size_t kReleaseOffLoopBytes = 8 * 1024 * 1024;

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
    releaseOffLoop(std::move(it->second.body));
    releaseOffLoop(std::move(it->second.out.ownedBody));
    server.connections.erase(it);
}

static bool listenerResting(const ServerState& server, long long now) { return now < server.acceptPausedUntil; }

void appendWaitDescriptors(const ServerState& server, std::vector<pollfd>& fds) {
    if (server.listener >= 0 && !listenerResting(server, monotonicMillis())) fds.push_back({server.listener, POLLIN, 0});
    for (const auto& [fd, c] : server.connections) {
        short events = POLLIN;
        if (c.answering && !c.closing) events |= POLLOUT;
        fds.push_back({fd, events, 0});
    }
}

static void appendHeaderBytes(Connection& c, const char* data, size_t size) {
    if (c.bytes.empty()) c.bytes.resize(kInitialCapacity);
    size_t capacity = c.bytes.size();
    while (c.length + size > capacity) capacity *= 2;
    if (capacity != c.bytes.size()) c.bytes.resize(capacity);
    std::copy(data, data + size, c.bytes.begin() + static_cast<long>(c.length));
    c.length += size;
}

static size_t headerLength(const Connection& c) { return static_cast<size_t>(c.headerEnd) + 4; }

// The body buffer is allocated once: the announced length plus one chunk, so that
// bytes a client sends beyond its Content-Length in the same read still belong to
// the body. Its writable window grows in steps as bytes arrive, so memory is only
// touched for what has come.
static size_t bodyLimit(const Connection& c) {
    size_t announced = c.contentLength > 0 ? static_cast<size_t>(c.contentLength) : 0;
    return std::max(announced, c.length - headerLength(c)) + kReceiveChunk;
}

static void startBody(Connection& c) {
    c.body.reserve(bodyLimit(c));
    c.body.assign(c.bytes.data() + headerLength(c), c.length - headerLength(c));
    c.bodyLength = c.body.size();
    c.length = headerLength(c);
}

static void widenBodyWindow(Connection& c) {
    size_t limit = c.body.capacity();
    if (c.body.size() - c.bodyLength >= kReceiveChunk || c.body.size() == limit) return;
    c.body.resize(std::min(limit, c.bodyLength + kBodyStep));
}

static bool bodyComplete(const Connection& c) {
    return c.contentLength <= 0 || c.bodyLength >= static_cast<size_t>(c.contentLength);
}

static Request buildRequest(int fd, Connection& c) {
    Request r;
    r.connection = fd;
    r.headerText.assign(c.bytes.data(), headerLength(c));
    std::string_view line(r.headerText);
    line = line.substr(0, line.find("\r\n"));
    size_t firstSpace = line.find(' ');
    r.method = std::string(line.substr(0, firstSpace));
    if (firstSpace != std::string_view::npos) {
        std::string_view rest = line.substr(firstSpace + 1);
        r.target = std::string(rest.substr(0, rest.find(' ')));
    }
    c.body.resize(c.bodyLength);  // shrinks in place
    r.body = std::move(c.body);
    return r;
}

// Returning a buffer of hundreds of megabytes to the system takes the better part of
// 100 ms (every page is unmapped), so large ones are freed on a thread of their own.
void releaseOffLoop(std::string&& bytes) {
    if (bytes.capacity() < kReleaseOffLoopBytes) return std::string().swap(bytes);
    try {
        std::thread([held = std::move(bytes)] {}).detach();
    } catch (const std::system_error&) {
        // No thread to spare: freed here after all.
    }
}

static void dispatch(ShellState& state, int fd) {
    Connection& c = state.server.connections.at(fd);
    c.dispatched = true;
    Request request = buildRequest(fd, c);
    std::vector<char>().swap(c.bytes);
    std::string().swap(c.body);
    c.length = 0;
    c.bodyLength = 0;
    handleRequest(state, request);
    releaseOffLoop(std::move(request.body));  // what the handler did not take
}

// Judges a header block that has just become complete; false when it was answered.
static bool acceptHeaderBlock(ShellState& state, int fd, Connection& c) {
    if (headerLength(c) > kMaxHeaderBytes) {
        sendError(state, fd, "431 Request Header Fields Too Large", "header te groot");
        return false;
    }
    std::string headerText(c.bytes.data(), headerLength(c));
    std::string_view line(headerText);
    std::string method(line.substr(0, std::min(line.find(' '), line.find("\r\n"))));
    if (!isTrustedRequest(state, headerText, method)) {
        sendText(state, fd, "403 Forbidden", "application/json; charset=utf-8", "{\"error\":\"forbidden\"}");
        return false;
    }
    c.contentLength = parseContentLength(headerText);
    if (c.contentLength > kMaxBodyBytes || c.length - headerLength(c) > static_cast<size_t>(kMaxBodyBytes)) {
        sendError(state, fd, "413 Content Too Large", "body te groot");
        return false;
    }
    startBody(c);
    return true;
}

// Receives into the header buffer until the blank line has come.
static long receiveHeader(ShellState& state, int fd, Connection& c) {
    char chunk[kReceiveChunk];
    long n = socketReceive(fd, chunk, sizeof chunk);
    if (n <= 0) return n;
    appendHeaderBytes(c, chunk, static_cast<size_t>(n));
    c.headerEnd = findHeaderEnd(c.bytes.data(), c.length);
    if (c.headerEnd < 0) {
        if (c.length > kMaxHeaderBytes) sendError(state, fd, "431 Request Header Fields Too Large", "header te groot");
        return n;
    }
    if (acceptHeaderBlock(state, fd, c) && bodyComplete(c)) dispatch(state, fd);
    return n;
}

// Receives straight into the body buffer, at most up to its size.
static long receiveBody(ShellState& state, int fd, Connection& c) {
    widenBodyWindow(c);
    long n = socketReceive(fd, c.body.data() + c.bodyLength, c.body.size() - c.bodyLength);
    if (n <= 0) return n;
    c.bodyLength += static_cast<size_t>(n);
    if (bodyComplete(c)) dispatch(state, fd);
    return n;
}

// Reads what is waiting on one connection, up to its budget for this pass; a
// dispatched or answered connection only has its extra bytes discarded.
static void receiveFrom(ShellState& state, int fd, long long now) {
    size_t received = 0;
    while (received < kReceiveBudget) {
        auto it = state.server.connections.find(fd);
        if (it == state.server.connections.end()) return;
        Connection& c = it->second;
        long n;
        if (c.dispatched) {
            char discard[kReceiveChunk];
            n = socketReceive(fd, discard, sizeof discard);
        } else {
            n = c.headerEnd < 0 ? receiveHeader(state, fd, c) : receiveBody(state, fd, c);
        }
        if (n == kWouldBlock) return;
        if (n == kPeerClosed || n == kSocketBroken) return dropClient(state.server, fd);
        received += static_cast<size_t>(n);
        auto after = state.server.connections.find(fd);
        if (after != state.server.connections.end()) after->second.lastActivity = now;
    }
}

// A connection still assembling its request can be closed without losing an answer.
static bool isWaitingForRequest(const Connection& c) { return !c.dispatched && !c.answering; }

// Closes the connection that has been waiting longest for its request (of equals,
// the one accepted first); false when every connection is busy with an answer.
static bool closeLongestIdle(ServerState& server) {
    auto oldest = server.connections.end();
    auto before = [](const Connection& a, const Connection& b) {
        return a.lastActivity != b.lastActivity ? a.lastActivity < b.lastActivity : a.serial < b.serial;
    };
    for (auto it = server.connections.begin(); it != server.connections.end(); ++it)
        if (isWaitingForRequest(it->second) && (oldest == server.connections.end() || before(it->second, oldest->second)))
            oldest = it;
    if (oldest == server.connections.end()) return false;
    dropClient(server, oldest->first);
    return true;
}

static void acceptWaitingClients(ServerState& server, long long now) {
    if (server.listener < 0 || listenerResting(server, now)) return;
    for (;;) {
        int fd = acceptClient(server.listener);
        if (fd == kNoClientWaiting) return;
        if (fd == kOutOfDescriptors) {
            if (closeLongestIdle(server)) continue;
            server.acceptPausedUntil = now + kAcceptRestMillis;
            return;
        }
        Connection& c = server.connections[fd];
        c.serial = server.nextSerial++;
        c.openedAt = c.lastActivity = now;
    }
}

static bool pastDeadline(const Connection& c, long long now) {
    if (c.closing) return now >= c.closeDeadline;
    if (!isWaitingForRequest(c)) return false;
    return (c.headerEnd < 0 && now - c.openedAt >= kHeaderDeadlineMillis) || now - c.lastActivity >= kIdleDeadlineMillis;
}

void pollServer(ShellState& state) {
    checkPrintJob(state);
    collectFinishedWork(state);
    long long now = monotonicMillis();
    acceptWaitingClients(state.server, now);
    std::vector<pollfd> fds;
    fds.reserve(state.server.connections.size());
    for (const auto& [fd, c] : state.server.connections) {
        short events = POLLIN;
        if (c.answering && !c.closing) events |= POLLOUT;
        fds.push_back({fd, events, 0});
    }
    if (!fds.empty()) waitForDescriptors(fds, 0);
    for (const pollfd& p : fds) {
        auto it = state.server.connections.find(p.fd);
        if (it == state.server.connections.end()) continue;
        if ((p.revents & POLLOUT) && it->second.answering && !it->second.closing) flushConnection(state.server, p.fd);
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) receiveFrom(state, p.fd, now);
        it = state.server.connections.find(p.fd);
        if (it != state.server.connections.end() && pastDeadline(it->second, now)) dropClient(state.server, p.fd);
    }
}
