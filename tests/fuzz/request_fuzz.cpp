// libFuzzer target for request assembly, gatekeeping and routing. Each input is
// written into one end of a real socket pair whose other end the server holds as a
// connection; the server polls until it answers or stops reading, and until the work
// it handed to its background workers is done. Whatever comes back must be one
// well-framed answer, and the server must not crash or leak.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "platform/platform.h"
#include "server/server.h"
#include "services/services.h"

static ShellState& fuzzState() {
    static ShellState state;
    static bool ready = false;
    if (!ready) {
        char dir[] = "/tmp/corvana-fuzz-XXXXXX";
        state.programDir = std::string(mkdtemp(dir)) + "/";
        state.datasetsDir = state.programDir + "datasets/";
        state.templatesDir = state.programDir + "templates/";
        state.settingsFile = state.programDir + "settings.ini";
        state.port = 8377;
        state.host = &headlessHost();
        registerRoutes(state.server);
        registerAssets(state.server);
        ready = true;
    }
    return state;
}

static void checkFraming(const std::string& answer) {
    if (answer.empty()) return;  // incomplete requests are never answered
    if (answer.compare(0, 9, "HTTP/1.1 ") != 0) abort();
    size_t end = answer.find("\r\n\r\n");
    if (end == std::string::npos) abort();
    std::string head = answer.substr(0, end + 4);
    size_t at = head.find("\r\nContent-Length: ");
    if (at == std::string::npos) abort();
    long length = std::strtol(head.c_str() + at + 18, nullptr, 10);
    if (static_cast<size_t>(length) != answer.size() - end - 4) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ShellState& state = fuzzState();
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair) != 0) return 0;
    Connection& connection = state.server.connections[pair[0]];
    connection.serial = state.server.nextSerial++;
    connection.openedAt = connection.lastActivity = monotonicMillis();  // as an accept sets them
    ssize_t written = write(pair[1], data, size);
    (void)written;
    shutdown(pair[1], SHUT_WR);
    for (int i = 0; i < 8 && state.server.connections.count(pair[0]); ++i) pollServer(state);
    // Work handed to the background workers (POST /api/pdf) ends before the next input,
    // so every input meets an idle queue.
    for (int i = 0; i < 5000 && hasBackgroundWork(state); ++i) {
        usleep(1000);
        pollServer(state);
    }
    std::string answer;
    char buffer[65536];
    for (ssize_t n; (n = read(pair[1], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    checkFraming(answer);
    dropClient(state.server, pair[0]);
    close(pair[1]);
    return 0;
}
