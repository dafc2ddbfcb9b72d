// Framing of every answer: five fixed headers (and any the handler adds), the exact
// byte length, no caching, and the connection closed once the last byte is out. Writes
// never block: what the socket does not take now is queued and sent as it drains.
// Assets go out from the executable file's cached pages (sendfile), never copied per
// request; large bodies are moved in, never copied; a stream's body is made part by
// part as the socket drains.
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

// Bodies at least this large are moved into the answer; smaller ones ride in the head's buffer,
// so head and body leave in one send.
constexpr size_t kMoveBodyBytes = 64 * 1024;

// What an answer's body is: small owned text, a large owned text, constant bytes or a stream.
struct AnswerBody {
    std::string_view text = {};
    std::string* moved = nullptr;
    const Asset* borrowed = nullptr;
    std::shared_ptr<AnswerStream> stream = {};
    std::string_view extraHeaders = {};  // each line ending in CRLF
};

// Queues one answer: the head, then the body. A connection answers once; later calls are ignored.
static void queueAnswer(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                        AnswerBody body) {
    auto it = state.server.connections.find(connection);
    if (it == state.server.connections.end() || it->second.answering) return;
    Connection& c = it->second;
    size_t length = body.borrowed ? body.borrowed->size
                    : body.moved  ? body.moved->size()
                    : body.stream ? body.stream->length()
                                  : body.text.size();
    c.answering = true;
    c.dispatched = true;
    Outgoing& out = c.out;
    out.head = "HTTP/1.1 ";
    out.head.append(status);
    out.head += "\r\nContent-Type: ";
    out.head.append(contentType);
    out.head += "\r\nContent-Length: " + std::to_string(length) + "\r\n";
    out.head.append(body.extraHeaders);
    out.head += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    out.head.append(body.text);
    out.body = nullptr;
    out.bodyLength = 0;
    out.bodyFileOffset = -1;
    if (body.borrowed && body.borrowed->size > 0) {
        out.body = body.borrowed->bytes;
        out.bodyLength = body.borrowed->size;
        out.bodyFileOffset = state.server.executableFile >= 0 ? body.borrowed->fileOffset : -1;
    } else if (body.moved && !body.moved->empty()) {
        out.ownedBody = std::move(*body.moved);
        out.body = reinterpret_cast<const unsigned char*>(out.ownedBody.data());
        out.bodyLength = out.ownedBody.size();
    }
    out.streamLeft = body.stream ? length : 0;
    out.stream = std::move(body.stream);
    out.written = 0;
    // The receive buffer is no longer needed once an answer is on its way.
    std::vector<char>().swap(c.bytes);
    c.length = 0;
    flushConnection(state.server, connection);
}

void sendResponse(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                  const unsigned char* bytes, size_t length) {
    std::string_view text(reinterpret_cast<const char*>(bytes), bytes ? length : 0);
    queueAnswer(state, connection, status, contentType, {.text = text});
}

// Like sendResponse, for bytes that live as long as the process (the asset table):
// they are written straight from where they are, never copied.
void sendStaticResponse(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                        const Asset& asset) {
    queueAnswer(state, connection, status, contentType, {.borrowed = &asset});
}

void sendText(ShellState& state, int connection, std::string_view status, std::string_view contentType,
              std::string_view text) {
    queueAnswer(state, connection, status, contentType, {.text = text});
}

void sendOwnedText(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                   std::string&& body, std::string_view extraHeaders) {
    if (body.size() < kMoveBodyBytes)
        return queueAnswer(state, connection, status, contentType, {.text = body, .extraHeaders = extraHeaders});
    queueAnswer(state, connection, status, contentType, {.moved = &body, .extraHeaders = extraHeaders});
}

void sendStream(ShellState& state, int connection, std::string_view status, std::string_view contentType,
                std::shared_ptr<AnswerStream> stream) {
    queueAnswer(state, connection, status, contentType, {.stream = std::move(stream)});
}

void sendError(ShellState& state, int connection, std::string_view status, std::string_view message) {
    sendText(state, connection, status, "application/json; charset=utf-8", "{\"error\":" + jsonQuote(message) + "}");
}

void sendOk(ShellState& state, int connection) {
    sendText(state, connection, "200 OK", "application/json; charset=utf-8", "{\"ok\":true}");
}

// The stream's next part becomes the body to write; at most one part per call, so one
// connection's stream never holds the loop for more than a part's making. False when the
// stream broke off short of its length.
static bool refillFromStream(Outgoing& out) {
    out.head.clear();
    out.ownedBody.clear();
    out.written = 0;
    if (!out.stream->more(out.ownedBody) || out.ownedBody.empty()) return false;
    if (out.ownedBody.size() > out.streamLeft) out.ownedBody.resize(out.streamLeft);
    out.streamLeft -= out.ownedBody.size();
    out.body = reinterpret_cast<const unsigned char*>(out.ownedBody.data());
    out.bodyLength = out.ownedBody.size();
    return true;
}

// Writes what the socket takes now. Once everything is out, the write side is shut
// and the connection lingers briefly so that unread request bytes cannot turn the
// close into a reset that destroys the answer in flight.
void flushConnection(ServerState& server, int connection) {
    auto it = server.connections.find(connection);
    if (it == server.connections.end() || !it->second.answering) return;
    Outgoing& out = it->second.out;
    bool refilled = false;
    for (;;) {
        size_t total = out.head.size() + out.bodyLength;
        while (out.written < total) {
            long n;
            if (out.written < out.head.size()) {
                // The head waits for the body's first bytes, so both leave in one segment.
                const char* data = out.head.data() + out.written;
                size_t size = out.head.size() - out.written;
                bool moreComing = out.bodyLength > 0 || out.streamLeft > 0;
                n = moreComing ? socketSendMore(connection, data, size) : socketSend(connection, data, size);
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
        if (out.streamLeft == 0) break;
        if (refilled) return;  // the next part waits for the next pass of the loop
        if (!refillFromStream(out)) return dropClient(server, connection);
        refilled = true;
    }
    out.stream.reset();
    releaseOffLoop(std::move(out.ownedBody));
    if (!it->second.closing) {
        it->second.closing = true;
        it->second.closeDeadline = monotonicMillis() + 2000;
        socketShutdownWrite(connection);
    }
}
