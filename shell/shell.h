// The shell's own area: start-up and its one way out, the window-facing text
// functions, the menus and their commands, and the crash report.
#pragma once

#include <string>

#include "platform/host.h"
#include "shell/shell_state.h"

constexpr const char* kAppTitle = "Corvana 1.0.1";
constexpr int kFirstPort = 8377;
constexpr int kLastPort = 8387;

/* startup.cpp */
int runShell(ShellState& state, int argc, char** argv);
bool probeRunningInstance(int port);
std::string findReportArgument(int argc, char** argv);
[[noreturn]] void quitShell(ShellState& state);

/* storage_folders.cpp */
std::string dataDirFor(const std::string& programDir);     // programDir, or the user's data folder
std::string chooseDataDir(const std::string& programDir);  // dataDirFor, made and seeded when it is the user's
std::string installedTemplatesDir(const std::string& programDir);
void seedTemplates(const std::string& installedDir, const std::string& templatesDir);

/* window_text.cpp */
std::string uiText(const ShellState& state, const std::string& dutch, const std::string& english,
                   const std::string& french);
void setStatusText(ShellState& state, const std::string& text);
void runPageScript(ShellState& state, const std::string& script);
void navigateTo(ShellState& state, const std::string& url);
std::string withEmbedFlag(const std::string& url);
bool confirmDiscard(ShellState& state);
bool showMessage(ShellState& state, MessageIcon icon, const std::string& title, const std::string& text);

/* menus.cpp */
void relabelMenus(ShellState& state);
void refreshShellMenu(ShellState& state);
MenuView buildMenuView(const ShellState& state, const std::string& theme, const std::string& locale);

/* commands.cpp */
void runMenuCommand(ShellState& state, int command);

/* crash_report.cpp */
void installCrashHandler(const std::string& programDir);
