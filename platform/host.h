// The window host: everything the shell shows or asks of the user goes through this
// one small interface. The desktop host draws a GTK window with WebKitGTK inside;
// the headless host prints one line per event and reads commands from stdin.
#pragma once

#include <string>
#include <vector>

struct ShellState;

enum class MessageIcon { Information, Warning, Error };

constexpr int kMenuCount = 5;  // File, View, Language, Examples, Help

// The menu bar as the shell wants it to look: its titles, item labels by command
// number, and the command numbers that carry a check mark, ascending.
struct MenuView {
    std::string titles[kMenuCount];
    std::vector<std::pair<int, std::string>> items;
    std::vector<int> checked;
};

struct Host {
    bool (*openWindow)(ShellState& state);     // window, menus, status bar and browser; false on failure
    void (*runEventLoop)(ShellState& state);   // ticks pollServer every 15 ms at most until quitRequested
    void (*setStatusText)(const std::string& text);
    void (*setTitle)(const std::string& text);
    void (*setSaveItemEnabled)(bool enabled);
    void (*showMenus)(const MenuView& menus);
    void (*runPageScript)(const std::string& script);  // fire and forget
    void (*navigateTo)(const std::string& url);
    // Information and error boxes answer true; a warning box asks Yes or No.
    bool (*messageBox)(MessageIcon icon, const std::string& title, const std::string& text);
    bool (*chooseReportFile)(const std::string& title, std::string& path);  // false when cancelled
};

/* host_lines.cpp: one stdout line per event, as the headless host prints them */
std::string escapeHostLine(const std::string& text);
void printStatusLine(const std::string& text);
void printTitleLine(const std::string& text);
void printSaveItemLine(bool enabled);
void printMenuLine(const MenuView& menus);
void printScriptLine(const std::string& script);
void printNavigateLine(const std::string& url);
void printFilesLine(const std::string& folder);  // where the shell keeps its files, when not beside it
void printReadoutsLine(const std::string& text);  // the page's readouts in the desktop status bar (trace only)
void printMessageLine(MessageIcon icon, const std::string& title, const std::string& text);

/* headless/headless_host.cpp */
const Host& headlessHost();

/* desktop_loader.cpp: the desktop module (GTK, WebKitGTK) from its bytes; nullptr and err when it cannot load */
const Host* loadDesktopModule(const unsigned char* bytes, size_t size, std::string& err);

/* gtk/embedded_desktop_module.cpp (builds with the desktop host), gtk/no_desktop_host.cpp (without) */
const Host* desktopHost();  // nullptr when this build has no desktop host, or it cannot be loaded
