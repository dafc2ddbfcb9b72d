// The desktop host's own functions, shared by the files of this folder only. One
// main window per process: its widgets live in one file-static record.
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <string>

#include "platform/gtk/desktop_module.h"

struct ShellState;

struct DesktopWindow {
    const DesktopShellCalls* shell = nullptr;  // the only way back into the executable
    ShellState* state = nullptr;
    GtkWidget* window = nullptr;
    GtkWidget* menuBar = nullptr;
    GtkWidget* menuTitles[kMenuCount] = {};
    std::map<int, GtkWidget*> items;  // menu items by command number
    GtkWidget* statusBar = nullptr;
    GtkWidget* readouts = nullptr;    // the page's readouts, at the right end of the status bar
    GtkWidget* webView = nullptr;
    bool trace = false;               // CORVANA_TRACE=1: print the headless host's lines too
    bool settingChecks = false;       // check marks being set by the shell, not chosen by the user
};

DesktopWindow& desktopWindow();

/* gtk_host.cpp */
void showPageReadouts(DesktopWindow& w, const std::string& text);

/* gtk_menus.cpp */
GtkWidget* buildMenuBar(DesktopWindow& w);
void applyMenuView(DesktopWindow& w, const MenuView& menus);
bool runShortcut(DesktopWindow& w, const GdkEventKey* event);

/* gtk_browser.cpp */
GtkWidget* createWebView();
void evaluatePageScript(GtkWidget* webView, const std::string& script);
void loadPage(GtkWidget* webView, const std::string& url);

/* gtk_dialogs.cpp */
bool showMessageDialog(GtkWidget* parent, MessageIcon icon, const std::string& title, const std::string& text);
bool chooseFileDialog(GtkWidget* parent, const std::string& title, std::string& path);

/* gtk_serving.cpp */
void startServing(ShellState& state);
void stopServing();
bool isServing();
