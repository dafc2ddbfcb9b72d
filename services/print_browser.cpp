// Finding a Chromium-family browser and the command line that prints a local HTML
// file to PDF with it, kept off the network. CORVANA_BROWSER, when set, is the only
// candidate; otherwise the first of the usual program names found on PATH.
#include "services/services.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

static const char* const kBrowserNames[] = {
    "google-chrome", "google-chrome-stable", "chromium", "chromium-browser", "microsoft-edge", "microsoft-edge-stable",
};

// An existing regular file (after following links) of non-zero size.
static bool isBrowserCandidate(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

std::string findBrowser() {
    std::string chosen = environmentValue("CORVANA_BROWSER");
    if (!chosen.empty()) return isBrowserCandidate(chosen) ? chosen : "";
    std::string path = environmentValue("PATH");
    for (const char* name : kBrowserNames) {
        for (size_t start = 0; start <= path.size();) {
            size_t end = path.find(':', start);
            if (end == std::string::npos) end = path.size();
            std::string folder = path.substr(start, end - start);
            start = end + 1;
            // An empty entry would mean the current folder: never a place to run a browser from.
            if (folder.empty()) continue;
            std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
            if (isBrowserCandidate(candidate)) return candidate;
        }
    }
    return "";
}

// Edge keeps its own profile and takes no user-data-dir.
static bool isEdge(const std::string& browser) {
    std::string file = browser.substr(browser.rfind('/') + 1);
    return file.rfind("microsoft-edge", 0) == 0 || file == "msedge";
}

static std::string fileUrl(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        if (isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

std::vector<std::string> browserArguments(const std::string& browser, const PrintState& job) {
    std::vector<std::string> args = {browser, "--headless", "--disable-gpu", "--no-first-run", "--no-pdf-header-footer"};
    if (!isEdge(browser)) args.push_back("--user-data-dir=" + job.profilePath);
    args.push_back("--print-to-pdf=" + job.pdfPath);
    for (const char* s : {"--disable-background-networking", "--disable-component-update", "--disable-sync",
                          "--disable-extensions"})
        args.push_back(s);
    // Off the network: every request goes to a proxy where nothing listens, loopback
    // included (which a proxy is otherwise bypassed for), and no name resolves.
    for (const char* s : {"--proxy-server=127.0.0.1:9", "--proxy-bypass-list=<-loopback>",
                          "--host-resolver-rules=MAP * ~NOTFOUND"})
        args.push_back(s);
    // The structure tags of a page of positioned boxes say little, and building them
    // doubled Chromium's time on long reports.
    args.push_back("--disable-pdf-tagging");
    // Chromium refuses to run as root with its sandbox on.
    if (geteuid() == 0) args.push_back("--no-sandbox");
    args.push_back(fileUrl(job.htmlPath));
    return args;
}
