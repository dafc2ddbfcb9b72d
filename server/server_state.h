// State owned by the loopback server: the listening socket, one record per open
// connection, the route table and the embedded asset table.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct ShellState;

// Every API handler answers through the response functions, now or (printing and the
// road for long work) later. The body is the request's own: a handler may move it away.
using RouteHandler = void (*)(ShellState& state, int connection, const std::string& method,
                              const std::string& path, const std::string& query, std::string& body);

struct Route {
    std::string method;  // upper case
    std::string path;    // decoded, case-sensitive
    bool prefix;         // true: matches every path that begins with `path`
    RouteHandler handler;
};

struct Asset {
    const unsigned char* bytes;  // constant data of the executable; never copied or freed
    size_t size;
    long long fileOffset = -1;   // where the bytes lie in the executable file, or -1
};

// A body made as the socket drains, for answers too large to hold whole (a CSV dataset read from
// its file). Its length is known up front, for Content-Length.
struct AnswerStream {
    virtual ~AnswerStream() = default;
    virtual size_t length() const = 0;
    // Appends the next part of the body to `out`; false when nothing more can be made (the
    // connection is then closed short of its length, which the client sees as a broken answer).
    virtual bool more(std::string& out) = 0;
};

// What is still to be written to a connection before it is closed.
struct Outgoing {
    std::string head;                    // status line and headers, then small owned body bytes
    std::string ownedBody;               // a large body moved in, or the stream's current part
    const unsigned char* body = nullptr; // borrowed body (assets) or ownedBody, written after head
    size_t bodyLength = 0;
    long long bodyFileOffset = -1;       // the body's place in the executable file: sent from there
    size_t written = 0;                  // bytes of head + body already sent
    std::shared_ptr<AnswerStream> stream; // more body to come once head + body are out
    size_t streamLeft = 0;               // bytes the stream still owes
};

struct Connection {
    unsigned long long serial = 0; // tells a reused descriptor from the connection that had it before
    std::vector<char> bytes;   // the header block as it arrives (capacity doubles from 16384)
    size_t length = 0;
    long long headerEnd = -1;  // index of the blank line once the header block is complete
    long long contentLength = 0; // announced body length, read with the header block
    std::string body;          // sized once from Content-Length; handed on to the request by move
    size_t bodyLength = 0;     // bytes of `body` received so far
    long long openedAt = 0;    // monotonic ms of the accept: the header block has 30 s
    long long lastActivity = 0; // monotonic ms of the last bytes received: idle for 60 s closes
    bool dispatched = false;   // the request went to its handler; nothing more is read
    bool answering = false;    // an answer is queued; close once it is written
    bool closing = false;      // answer written, write side shut; waiting for the peer's close
    long long closeDeadline = 0; // monotonic ms after which a lingering connection is closed
    Outgoing out;
};

struct ServerState {
    int listener = -1;                             // -1 until a port is bound and after close
    std::map<int, Connection> connections;         // keyed by socket descriptor
    std::vector<Route> routes;                     // filled once at start-up
    std::unordered_map<std::string, Asset> assets; // lower-case URL path -> bytes
    int executableFile = -1;                       // the executable, which the assets are sent from
    unsigned long long nextSerial = 1;             // numbers accepted connections
    long long acceptPausedUntil = 0;               // monotonic ms; the listener rests after running out of descriptors
};
