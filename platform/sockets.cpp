// POSIX sockets for the loopback server and the running-instance probe. The
// listener is bound to 127.0.0.1 only; every client socket is non-blocking.
#include "platform/platform.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Reads the current flags first so O_NONBLOCK is added without clearing any other flag; false when
// either fcntl call fails.
static bool setNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

static sockaddr_in loopbackAddress(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

int listenLoopback(int port, std::string& err) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) { err = strerror(errno); return -1; }
    // A port held only by connections in TIME_WAIT counts as free.
    int yes = 1;
    // Its result is ignored: without the option, bind can still fail with the port in use.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr = loopbackAddress(port);
    // Short-circuit order means errno belongs to whichever step failed first, and the descriptor
    // is closed so none leaks.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, SOMAXCONN) != 0 ||
        !setNonBlocking(fd)) {
        err = strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

int acceptClient(int listener) {
    for (;;) {
        int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) return fd;
        // A connection that was reset before we took it is simply gone; look for the next.
        if (errno == ECONNABORTED || errno == EINTR) continue;
        // Lets the caller tell a full descriptor or memory budget apart from an empty queue; any
        // other error, EAGAIN included, reads as no client waiting.
        bool starved = errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM;
        return starved ? kOutOfDescriptors : kNoClientWaiting;
    }
}

long socketReceive(int fd, char* buffer, size_t size) {
    for (;;) {
        ssize_t n = recv(fd, buffer, size, 0);
        if (n > 0) return static_cast<long>(n);
        // recv returning 0 is the peer's orderly shutdown, distinct from a would-block -1.
        if (n == 0) return kPeerClosed;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? kWouldBlock : kSocketBroken;
    }
}

long socketSend(int fd, const char* data, size_t size) {
    for (;;) {
        // MSG_NOSIGNAL turns a write to a closed peer into EPIPE (answered -1) instead of a
        // SIGPIPE.
        ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

void socketShutdownWrite(int fd) { shutdown(fd, SHUT_WR); }

void socketClose(int fd) { close(fd); }

int connectLoopback(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr = loopbackAddress(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool waitForDescriptors(std::vector<pollfd>& fds, int timeoutMillis) {
    int n = poll(fds.data(), fds.size(), timeoutMillis);
    // A timeout, an error and an interrupted poll all answer false; poll fills each entry's
    // revents.
    return n > 0;
}
