// The event lines of the window hosts: one line per thing the window shows, flushed
// at once. The headless host prints them always; the desktop host prints the same
// lines under CORVANA_TRACE=1, so a test can follow a real window.
#include <cstdio>

#include "platform/host.h"

// One event per line: a backslash doubles, a line break (CR LF or LF) becomes "\n".
std::string escapeHostLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\') out += "\\\\";
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') { out += "\\n"; ++i; }
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

static void printLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printStatusLine(const std::string& text) { printLine("status: " + escapeHostLine(text)); }
void printTitleLine(const std::string& text) { printLine("title: " + escapeHostLine(text)); }
void printSaveItemLine(bool enabled) { printLine(enabled ? "save-item: enabled" : "save-item: disabled"); }
void printScriptLine(const std::string& script) { printLine("script: " + escapeHostLine(script)); }
void printNavigateLine(const std::string& url) { printLine("navigate: " + escapeHostLine(url)); }
void printFilesLine(const std::string& folder) { printLine("files: " + escapeHostLine(folder)); }
void printReadoutsLine(const std::string& text) { printLine("readouts: " + escapeHostLine(text)); }

void printMenuLine(const MenuView& menus) {
    std::string checks;
    for (int n : menus.checked) checks += (checks.empty() ? "" : ",") + std::to_string(n);
    printLine("menu: " + escapeHostLine(menus.titles[0]) + " checks=" + checks);
}

void printMessageLine(MessageIcon icon, const std::string& title, const std::string& text) {
    const char* kind = icon == MessageIcon::Information ? "info" : icon == MessageIcon::Warning ? "warning" : "error";
    printLine(std::string("message: ") + kind + " " + escapeHostLine(title) + " | " + escapeHostLine(text));
}
