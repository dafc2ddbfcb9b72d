// Framing of every answer: five fixed headers, the exact byte length, no caching,
// and the connection closed once the last byte is out. Writes never block: what
// the socket does not take now is queued and sent as it drains. Assets go out from
// the executable file's cached pages (sendfile), never copied per request.
#include "server/server.h"

#include "platform/platform.h"

static const char* const kHex = "0123456789abcdef";

// Runs of characters that need no escape are copied whole: bodies of megabytes
// (the proxy's answers) are mostly such runs.
std::string jsonQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    out += '"';
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c != '"' && c != '\\') continue;
        out.append(text, run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(text, run, text.size() - run);
    out += '"';
    return out;
}

// Queues one answer: the head, then either owned text (appended to the head buffer)
// or borrowed constant bytes. A connection answers once; later calls are ignored.
static void queueAnswer(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                        std::string_view ownedBody, const Asset* borrowed) {
    auto it = state.server.connections.find(connection);
    if (it == state.server.connections.end() || it->second.answering) return;
    Connection& c = it->second;
    size_t length = borrowed ? borrowed->size : ownedBody.size();
    c.answering = true;
    c.dispatched = true;
    c.out.head = "HTTP/1.1 ";
    c.out.head.append(status);
    c.out.head += "\r\nContent-Type: ";
    c.out.head.append(contentType);
    c.out.head += "\r\nContent-Length: " + std::to_string(length) +
                  "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    c.out.head.append(ownedBody);
    c.out.body = borrowed && borrowed->size > 0 ? borrowed->bytes : nullptr;
    c.out.bodyLength = c.out.body ? borrowed->size : 0;
    c.out.bodyFileOffset = c.out.body && state.server.executableFile >= 0 ? borrowed->fileOffset : -1;
    c.out.written = 0;
    // The receive buffer is no longer needed once an answer is on its way.
    std::vector<char>().swap(c.bytes);
    c.length = 0;
    flushConnection(state.server, connection);
}

void sendResponse(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                  const unsigned char* bytes, size_t length) {
    std::string_view body(reinterpret_cast<const char*>(bytes), bytes ? length : 0);
    queueAnswer(state, connection, status, contentType, body, nullptr);
}

// Like sendResponse, for bytes that live as long as the process (the asset table):
// they are written straight from where they are, never copied.
void sendStaticResponse(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                        const Asset& asset) {
    queueAnswer(state, connection, status, contentType, {}, &asset);
}

void sendText(ShellState& state, int connection, std::string_view status, std::string_view contentType,
              std::string_view text) {
    queueAnswer(state, connection, status, contentType, text, nullptr);
}

void sendError(ShellState& state, int connection, std::string_view status, std::string_view message) {
    sendText(state, connection, status, "application/json; charset=utf-8", "{\"error\":" + jsonQuote(message) + "}");
}

void sendOk(ShellState& state, int connection) {
    sendText(state, connection, "200 OK", "application/json; charset=utf-8", "{\"ok\":true}");
}

// Writes what the socket takes now. Once everything is out, the write side is shut
// and the connection lingers briefly so that unread request bytes cannot turn the
// close into a reset that destroys the answer in flight.
void flushConnection(ServerState& server, int connection) {
    auto it = server.connections.find(connection);
    if (it == server.connections.end() || !it->second.answering) return;
    Outgoing& out = it->second.out;
    size_t total = out.head.size() + out.bodyLength;
    while (out.written < total) {
        long n;
        if (out.written < out.head.size()) {
            // The head waits for the body's first bytes, so both leave in one segment.
            const char* data = out.head.data() + out.written;
            size_t size = out.head.size() - out.written;
            n = out.bodyLength > 0 ? socketSendMore(connection, data, size) : socketSend(connection, data, size);
        } else {
            size_t offset = out.written - out.head.size();
            size_t size = out.bodyLength - offset;
            n = out.bodyFileOffset >= 0
                    ? socketSendFile(connection, server.executableFile, out.bodyFileOffset + static_cast<long long>(offset), size)
                    : socketSend(connection, reinterpret_cast<const char*>(out.body) + offset, size);
        }
        if (n > 0) { out.written += static_cast<size_t>(n); continue; }
        if (n == 0) return;  // would block: the poll loop continues later
        dropClient(server, connection);  // broken: nothing is retried
        return;
    }
    if (!it->second.closing) {
        it->second.closing = true;
        it->second.closeDeadline = monotonicMillis() + 2000;
        socketShutdownWrite(connection);
    }
}
