#include "services/upstream_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>

// Binding port 0 lets the kernel choose a free port, and getsockname reads back which one it
// chose. On any failure the socket is closed, -1 is returned and `port` is left untouched.
static int listenOnLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), size) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
        if (fd >= 0) close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// The listener is closed at once, so the port was free a moment ago and now has nothing listening
// on it. The result is 0 if listening failed.
int closedLoopbackPort() {
    int port = 0;
    int fd = listenOnLoopback(port);
    if (fd >= 0) close(fd);
    return port;
}

static std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Reads the head and as many body bytes as Content-Length announces.
static bool readRequest(int fd, UpstreamRequest& request) {
    std::string bytes;
    size_t headEnd;
    char chunk[65536];
    // Receives until the blank line after the head arrives; a connection that closes or fails
    // first yields no request.
    while ((headEnd = bytes.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    // Keeping the final CRLF (headEnd + 2) means every header line below ends in CRLF.
    std::string head = bytes.substr(0, headEnd + 2);
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    request.method = first.substr(0, first.find(' '));
    // The target is the text between the first and the last space, so "GET /a b HTTP/1.1" gives
    // "/a b".
    request.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
    size_t contentLength = 0;
    for (size_t pos = lineEnd + 2; pos < head.size();) {
        size_t end = head.find("\r\n", pos);
        std::string line = head.substr(pos, end - pos);
        pos = end + 2;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        request.headers.emplace_back(lower(line.substr(0, colon)), value);
        // A later Content-Length overrides an earlier one, and a non-numeric value counts as 0.
        if (request.headers.back().first == "content-length") contentLength = std::strtoul(value.c_str(), nullptr, 10);
    }
    request.body = bytes.substr(headEnd + 4);
    while (request.body.size() < contentLength) {
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        // A peer that closes early leaves a short body, but the request is still accepted.
        if (n <= 0) break;
        request.body.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

static void answerConnection(UpstreamServer* server, int fd) {
    UpstreamRequest request;
    if (readRequest(fd, request)) {
        {
            std::lock_guard<std::mutex> guard(server->lock);
            // The request is recorded before the handler runs, so seenRequests already shows it
            // while the answer is still being written.
            server->seen.push_back(request);
        }
        server->handler(fd, request);
    }
    close(fd);
}

// Each connection gets a thread, so a slow answer holds up no other request.
static void serve(UpstreamServer* server) {
    std::vector<std::thread> answering;
    while (!server->stopping) {
        pollfd p{server->listener, POLLIN, 0};
        // The short timeout lets the loop notice `stopping` even when no connection arrives.
        if (poll(&p, 1, 50) <= 0) continue;
        int fd = accept(server->listener, nullptr, nullptr);
        if (fd >= 0) answering.emplace_back(answerConnection, server, fd);
    }
    for (auto& t : answering) t.join();
}

bool startUpstream(UpstreamServer& server, UpstreamHandler handler) {
    server.handler = std::move(handler);
    server.listener = listenOnLoopback(server.port);
    if (server.listener < 0) return false;
    server.thread = std::thread(serve, &server);
    return true;
}

void stopUpstream(UpstreamServer& server) {
    server.stopping = true;
    if (server.thread.joinable()) server.thread.join();
    // The listener is closed only after serve has returned, so accept never runs on a closed
    // descriptor.
    if (server.listener >= 0) close(server.listener);
    server.listener = -1;
}

std::vector<UpstreamRequest> seenRequests(UpstreamServer& server) {
    std::lock_guard<std::mutex> guard(server.lock);
    return server.seen;
}

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // With MSG_NOSIGNAL, writing to a peer that has gone returns an error instead of raising
        // SIGPIPE.
        ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string upstreamAnswer(const std::string& statusLine, const std::vector<std::string>& headerLines,
                           const std::string& body) {
    std::string out = statusLine + "\r\nConnection: close\r\n";
    bool framed = false;
    for (const auto& line : headerLines) {
        out += line + "\r\n";
        std::string name = lower(line.substr(0, line.find(':')));
        framed = framed || name == "content-length" || name == "transfer-encoding";
    }
    // For example, body "hello" with no framing header gets "Content-Length: 5".
    if (!framed) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return out + "\r\n" + body;
}

std::string gzipped(std::string_view bytes) {
    z_stream z{};
    // windowBits 31 (15 + 16) makes zlib write a gzip header and trailer; level 9 is the strongest
    // compression.
    deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, bytes.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // total_out is the compressed length within the oversized buffer.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}
