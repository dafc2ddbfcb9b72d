// The server's two ways into the GLib main loop: the 15 ms timer, and a watch on
// the listening and client sockets so a request is served as soon as its bytes
// have arrived. Both call pollServer, never one inside the other; the socket set
// is taken afresh after every pass, since a pass accepts and closes connections.
#include <poll.h>

#include <vector>

#include "platform/gtk/gtk_host.h"
#include "shell/shell_state.h"

namespace {

struct Serving {
    ShellState* state = nullptr;
    GSource* sockets = nullptr;
    guint timer = 0;
    std::vector<GPollFD> watched;  // the GPollFDs the socket source polls; stable between passes
};

Serving& serving() {
    static Serving s;
    return s;
}

void watchSockets(Serving& s) {
    for (GPollFD& fd : s.watched) g_source_remove_poll(s.sockets, &fd);
    std::vector<pollfd> fds;
    desktopWindow().shell->appendWaitDescriptors(s.state->server, fds);
    s.watched.clear();
    for (const pollfd& p : fds) {
        gushort events = G_IO_ERR | G_IO_HUP;
        if (p.events & POLLIN) events |= G_IO_IN;
        if (p.events & POLLOUT) events |= G_IO_OUT;
        s.watched.push_back({p.fd, events, 0});
    }
    for (GPollFD& fd : s.watched) g_source_add_poll(s.sockets, &fd);
}

void servePass() {
    Serving& s = serving();
    desktopWindow().shell->pollServer(*s.state);
    if (s.sockets) watchSockets(s);
}

gboolean prepareSockets(GSource*, gint* timeout) {
    *timeout = -1;
    return FALSE;
}

gboolean checkSockets(GSource*) {
    for (const GPollFD& fd : serving().watched)
        if (fd.revents & fd.events) return TRUE;
    return FALSE;
}

gboolean dispatchSockets(GSource*, GSourceFunc, gpointer) {
    servePass();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs kSocketFuncs = {prepareSockets, checkSockets, dispatchSockets, nullptr, nullptr, nullptr};

gboolean onTick(gpointer) {
    servePass();
    return G_SOURCE_CONTINUE;
}

}  // namespace

void startServing(ShellState& state) {
    Serving& s = serving();
    if (s.sockets) return;
    s.state = &state;
    s.sockets = g_source_new(&kSocketFuncs, sizeof(GSource));
    g_source_attach(s.sockets, nullptr);
    watchSockets(s);
    s.timer = g_timeout_add(15, onTick, nullptr);
}

// Safe from inside a pass: a destroyed source is not dispatched again.
void stopServing() {
    Serving& s = serving();
    if (!s.sockets) return;
    for (GPollFD& fd : s.watched) g_source_remove_poll(s.sockets, &fd);
    s.watched.clear();
    g_source_destroy(s.sockets);
    g_source_unref(s.sockets);
    s.sockets = nullptr;
    g_source_remove(s.timer);
    s.timer = 0;
}

bool isServing() { return serving().sockets != nullptr; }
