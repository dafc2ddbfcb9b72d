// The desktop host: one GTK main window with the menu bar, the embedded browser
// filling the middle and the status bar, driven by the GLib main loop. The status
// bar is the window's only one: the shell's texts on the left, the page's readouts
// (which the page then leaves out of its own layout) on the right.
// The window does what the shell asks and nothing more; all command logic stays
// in the shell. Under CORVANA_TRACE=1 it also prints the headless host's lines.
// This folder is built as a module of its own (see desktop_module.h); its one
// export, at the end of this file, hands the shell the host table.
#include "platform/gtk/gtk_host.h"

#include "shell/shell_state.h"

namespace {

constexpr int kWidth = 1280, kHeight = 840, kMinWidth = 960, kMinHeight = 600;

bool gtkReady() {
    static bool ready = gtk_init_check(nullptr, nullptr);
    return ready;
}

gboolean onDeleteEvent(GtkWidget*, GdkEvent*, gpointer) {
    DesktopWindow& w = desktopWindow();
    if (w.state) w.state->quitRequested = true;
    return TRUE;  // the loop ends and the process exits; the window goes with it
}

gboolean onWindowKey(GtkWidget*, GdkEventKey* event, gpointer) { return runShortcut(desktopWindow(), event); }

bool openWindow(ShellState& state) {
    if (!gtkReady()) return false;
    DesktopWindow& w = desktopWindow();
    w.state = &state;
    w.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(w.window), "Corvana 1.0.1");
    gtk_window_set_default_size(GTK_WINDOW(w.window), kWidth, kHeight);
    gtk_window_set_position(GTK_WINDOW(w.window), GTK_WIN_POS_CENTER);
    g_signal_connect(w.window, "delete-event", G_CALLBACK(onDeleteEvent), nullptr);
    g_signal_connect(w.window, "key-press-event", G_CALLBACK(onWindowKey), nullptr);

    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(column), buildMenuBar(w), FALSE, FALSE, 0);
    w.statusBar = gtk_statusbar_new();
    w.readouts = gtk_label_new("");
    gtk_label_set_ellipsize(GTK_LABEL(w.readouts), PANGO_ELLIPSIZE_START);
    gtk_box_pack_end(GTK_BOX(gtk_statusbar_get_message_area(GTK_STATUSBAR(w.statusBar))), w.readouts, FALSE, FALSE, 0);
    w.webView = createWebView();
    gtk_box_pack_start(GTK_BOX(column), w.webView, TRUE, TRUE, 0);
    gtk_box_pack_end(GTK_BOX(column), w.statusBar, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(w.window), column);

    GdkGeometry hints = {};
    hints.min_width = kMinWidth;
    hints.min_height = kMinHeight;
    gtk_window_set_geometry_hints(GTK_WINDOW(w.window), nullptr, &hints, GDK_HINT_MIN_SIZE);
    gtk_widget_show_all(w.window);
    return true;
}

// Serves until Exit or the close box sets quitRequested; the timer and the socket
// watch are gone when this returns.
void runEventLoop(ShellState& state) {
    startServing(state);
    while (!state.quitRequested) g_main_context_iteration(nullptr, TRUE);
    stopServing();
}

void setStatusText(const std::string& text) {
    DesktopWindow& w = desktopWindow();
    if (w.trace) printStatusLine(text);
    gtk_statusbar_remove_all(GTK_STATUSBAR(w.statusBar), 0);
    gtk_statusbar_push(GTK_STATUSBAR(w.statusBar), 0, text.c_str());
}

void setTitle(const std::string& text) {
    DesktopWindow& w = desktopWindow();
    if (w.trace) printTitleLine(text);
    gtk_window_set_title(GTK_WINDOW(w.window), text.c_str());
}

void setSaveItemEnabled(bool enabled) {
    DesktopWindow& w = desktopWindow();
    if (w.trace) printSaveItemLine(enabled);
    gtk_widget_set_sensitive(w.items[2], enabled);
}

void showMenus(const MenuView& menus) {
    DesktopWindow& w = desktopWindow();
    if (w.trace) printMenuLine(menus);
    applyMenuView(w, menus);
}

void runPageScript(const std::string& script) {
    DesktopWindow& w = desktopWindow();
    if (w.trace) printScriptLine(script);
    evaluatePageScript(w.webView, script);
}

void navigateTo(const std::string& url) {
    DesktopWindow& w = desktopWindow();
    if (w.trace) printNavigateLine(url);
    loadPage(w.webView, url);
}

// Without a display there is no box to show: the line goes to stdout instead,
// and a question is answered No.
bool messageBox(MessageIcon icon, const std::string& title, const std::string& text) {
    DesktopWindow& w = desktopWindow();
    if (w.trace || !gtkReady()) printMessageLine(icon, title, text);
    if (!gtkReady()) return icon != MessageIcon::Warning;
    return showMessageDialog(w.window, icon, title, text);
}

bool chooseReportFile(const std::string& title, std::string& path) {
    return gtkReady() && chooseFileDialog(desktopWindow().window, title, path);
}

}  // namespace

void showPageReadouts(DesktopWindow& w, const std::string& text) {
    if (w.trace) printReadoutsLine(text);
    if (w.readouts) gtk_label_set_text(GTK_LABEL(w.readouts), text.c_str());
}

static DesktopWindow newDesktopWindow() {
    DesktopWindow w;
    w.trace = g_strcmp0(g_getenv("CORVANA_TRACE"), "1") == 0;
    return w;
}

DesktopWindow& desktopWindow() {
    static DesktopWindow w = newDesktopWindow();
    return w;
}

extern "C" __attribute__((visibility("default"))) const Host* corvanaDesktopHost(const DesktopShellCalls* calls) {
    desktopWindow().shell = calls;
    static const Host host = {openWindow, runEventLoop, setStatusText, setTitle, setSaveItemEnabled, showMenus,
                              runPageScript, navigateTo, messageBox, chooseReportFile};
    return &host;
}
