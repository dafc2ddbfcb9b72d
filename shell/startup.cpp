// Start-up and the one way out. Start-up prepares the state, fixes the folders
// beside the executable, binds the first free loopback port of 8377..8387 (or hands
// over to a shell already running there), opens the window and runs its loop.
// Every path out ends in quitShell, with exit code 0.
#include "shell/shell.h"

#include <poll.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "library/library.h"
#include "platform/platform.h"
#include "server/server.h"
#include "services/services.h"

namespace fs = std::filesystem;

// The listener is closed first so no new request starts during shutdown. Every C stream is flushed
// here because std::_Exit does not flush buffered output.
void quitShell(ShellState& state) {
    closeServer(state.server);
    std::fflush(nullptr);
    // Work still running past its grace would meet the static destructors: leave without them.
    if (!stopBackgroundWork(state)) std::_Exit(0);
    std::exit(0);
}

// Returns false at once when nothing accepts on the port. Otherwise it sends a ping and reads for
// at most 600 ms, polling without a wait and sleeping 10 ms after each empty read. It stops once
// the header block is complete, and answers true only if the text received so far holds both " 200
// " and "\"ok\":".
bool probeRunningInstance(int port) {
    int fd = connectLoopback(port);
    if (fd < 0) return false;
    static const char kProbe[] = "GET /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    socketSend(fd, kProbe, sizeof kProbe - 1);
    std::string answer;
    long long start = monotonicMillis();
    char buffer[8192];
    while (monotonicMillis() - start < 600) {
        std::vector<pollfd> fds = {{fd, POLLIN, 0}};
        long n = waitForDescriptors(fds, 0) ? socketReceive(fd, buffer, sizeof buffer) : kWouldBlock;
        if (n > 0) {
            answer.append(buffer, static_cast<size_t>(n));
            if (answer.find("\r\n\r\n") != std::string::npos) break;
        } else {
            sleepMillis(10);
        }
    }
    socketClose(fd);
    return answer.find(" 200 ") != std::string::npos && answer.find("\"ok\":") != std::string::npos;
}

// Looks only at the text after the last '/' or '\' and compares what follows its last dot to
// "cvn", ignoring case. For example, "a.v2/Report.CVN" gives "Report.CVN", which passes.
// "a.cvn/report" gives "report", which has no dot and fails.
static bool hasReportExtension(const std::string& arg) {
    size_t slash = arg.find_last_of("/\\");
    std::string segment = slash == std::string::npos ? arg : arg.substr(slash + 1);
    size_t dot = segment.rfind('.');
    return dot != std::string::npos && strcasecmp(segment.c_str() + dot + 1, "cvn") == 0;
}

// Skips argv[0] and returns the first argument that names an existing regular file of at least one
// byte. Missing or empty files are passed over, and if none qualifies the result is empty.
std::string findReportArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!hasReportExtension(arg)) continue;
        std::error_code ec;
        if (fs::is_regular_file(arg, ec) && fs::file_size(arg, ec) >= 1 && !ec) return arg;
    }
    return "";
}

// The desktop host is used only when CORVANA_HEADLESS is not "1", DISPLAY or WAYLAND_DISPLAY is
// set, and desktopHost returns one.
static const Host& chooseHost() {
    bool display = !environmentValue("DISPLAY").empty() || !environmentValue("WAYLAND_DISPLAY").empty();
    if (environmentValue("CORVANA_HEADLESS") != "1" && display && desktopHost()) return *desktopHost();
    return headlessHost();
}

// Only datasets/ is created here. templates/ is made by chooseDataDir, and only for a user data
// folder. A failed creation is ignored.
static void resolveFolders(ShellState& state) {
    state.programDir = executableDir();
    state.dataDir = chooseDataDir(state.programDir);
    state.datasetsDir = state.dataDir + "datasets/";
    state.templatesDir = state.dataDir + "templates/";
    state.settingsFile = state.dataDir + "settings.ini";
    std::error_code ec;
    if (!fs::is_directory(state.datasetsDir, ec)) fs::create_directory(state.datasetsDir, ec);
}

static void pointBrowserProfile() {
    std::string local = environmentValue("LOCALAPPDATA");
    if (!local.empty()) setenv("WEBVIEW2_USER_DATA_FOLDER", (local + "/Corvana/WebView2").c_str(), 1);
}

// Binds the first free port, or hands over to a shell that already answers on one.
static void selectPort(ShellState& state) {
    // A port that will not bind but answers the ping belongs to a running shell, so the user is
    // told and the process ends. A port held by anything else is skipped. For example, if 8377 is
    // busy with another program and 8378 binds, the result is port 8378.
    for (int port = kFirstPort; port <= kLastPort; ++port) {
        std::string err;
        if (openServer(state.server, port, err)) {
            state.port = port;
            return;
        }
        if (probeRunningInstance(port)) {
            showMessage(state, MessageIcon::Information, kAppTitle,
                        "Corvana draait al (127.0.0.1:" + std::to_string(port) +
                            ").\r\nGebruik de reeds geopende instantie.");
            quitShell(state);
        }
    }
    // Lists all eleven ports, "8377, 8378, …, 8387", for the error message.
    std::string ports;
    for (int port = kFirstPort; port <= kLastPort; ++port) ports += (ports.empty() ? "" : ", ") + std::to_string(port);
    showMessage(state, MessageIcon::Error, "Corvana", "Geen vrije poort op 127.0.0.1.\r\nBezette poorten: " + ports);
    quitShell(state);
}

// The host is chosen first because every message box goes through state.host. SIGPIPE is ignored
// so a write to a closed socket fails instead of ending the process. The crash handler uses
// dataDirFor, which creates nothing, because the folders are resolved only afterwards. Assets and
// routes are registered before a port is bound.
int runShell(ShellState& state, int argc, char** argv) {
    state.host = &chooseHost();
    std::signal(SIGPIPE, SIG_IGN);
    raiseDescriptorLimit();
    // Beside the executable as always, unless that folder is an installed, read-only one.
    installCrashHandler(dataDirFor(executableDir()));
    registerAssets(state.server);
    registerRoutes(state.server);
    resolveFolders(state);
    removeLeftoverTempFiles(state);
    pointBrowserProfile();
    selectPort(state);

    if (!state.host->openWindow(state)) {
        showMessage(state, MessageIcon::Error, kAppTitle, "OpenWindow() mislukt.");
        quitShell(state);
    }
    std::string base = "http://127.0.0.1:" + std::to_string(state.port);
    state.host->setTitle(kAppTitle);
    refreshShellMenu(state);
    state.host->setSaveItemEnabled(true);
    setStatusText(state, base);
    // A headless run that keeps its files in the user data folder prints where they are.
    if (state.dataDir != state.programDir && state.host == &headlessHost()) printFilesLine(state.dataDir);
    navigateTo(state, withEmbedFlag(base + "/"));

    // The report is opened after the first navigation. On success the page is reloaded with
    // open=1.
    state.reportArgument = findReportArgument(argc, argv);
    if (!state.reportArgument.empty() && openReportFile(state, state.reportArgument)) {
        navigateTo(state, base + "/?open=1&embed=1");
        setStatusText(state, "Geopend: " + state.reportArgument);
    }
    // The loop returns once quitRequested is set, and every path then ends in quitShell.
    state.host->runEventLoop(state);
    quitShell(state);
}
