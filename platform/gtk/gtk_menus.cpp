// The menu bar of the desktop window: built in Dutch with the shell's command
// numbers, relabelled and checked from the shell's MenuView, and the window
// shortcuts, which the items show as their accelerators. The window owns Ctrl+N,
// Ctrl+O, Ctrl+S and F1: they are caught before the page or an open menu sees
// them, so the page's own save shortcut never fires a second save.
#include "platform/gtk/gtk_host.h"

#include <algorithm>

namespace {

constexpr int kSeparator = -1;

struct ItemRow {
    int command;  // kSeparator, or 0 after the last item
    const char* label;
    bool checkable;
    guint key = 0;  // the window shortcut that runs it, shown beside the label
    GdkModifierType modifiers = static_cast<GdkModifierType>(0);
};

struct MenuRow {
    const char* title;
    ItemRow items[7];
};

const MenuRow kMenus[kMenuCount] = {
    {"Bestand", {{7, "Nieuw", false, GDK_KEY_n, GDK_CONTROL_MASK}, {1, "Openen...", false, GDK_KEY_o, GDK_CONTROL_MASK},
                 {15, "Importeren...", false}, {2, "Opslaan", false, GDK_KEY_s, GDK_CONTROL_MASK},
                 {kSeparator, nullptr, false}, {3, "Exit", false}}},
    {"Beeld", {{8, "Thema: Licht", true}, {9, "Thema: Donker", true}, {10, "Thema: Systeem", true}}},
    {"Taal", {{11, "Nederlands", true}, {12, "English", true}, {13, "Français", true}}},
    {"Voorbeeld", {{4, "Viewer (alleen weergeven)", false}, {5, "Locked editor (geen data)", false},
                   {kSeparator, nullptr, false}, {6, "Terug naar editor", false}}},
    {"Help", {{16, "Help", false, GDK_KEY_F1}, {17, "Over Corvana", false}}},
};

void onItemActivated(GtkMenuItem*, gpointer command) {
    DesktopWindow& w = desktopWindow();
    if (w.settingChecks || !w.state) return;
    w.shell->runMenuCommand(*w.state, GPOINTER_TO_INT(command));
}

gboolean onMenuKey(GtkWidget*, GdkEventKey* event, gpointer) { return runShortcut(desktopWindow(), event); }

// Without a compositor the page does not repaint what a closed menu covered by itself.
void onMenusClosed(GtkMenuShell*, gpointer) {
    DesktopWindow& w = desktopWindow();
    if (w.webView) gtk_widget_queue_draw(w.webView);
}

GtkWidget* buildMenu(DesktopWindow& w, const MenuRow& row) {
    GtkWidget* menu = gtk_menu_new();
    g_signal_connect(menu, "key-press-event", G_CALLBACK(onMenuKey), nullptr);
    for (const ItemRow& item : row.items) {
        if (item.command == 0) break;
        if (item.command == kSeparator) {
            gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
            continue;
        }
        GtkWidget* widget = item.checkable ? gtk_check_menu_item_new_with_label(item.label)
                                           : gtk_menu_item_new_with_label(item.label);
        // Shown only: the key itself is handled by runShortcut, so no accelerator group is needed.
        if (item.key) gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(widget))), item.key,
                                                item.modifiers);
        g_signal_connect(widget, "activate", G_CALLBACK(onItemActivated), GINT_TO_POINTER(item.command));
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
        w.items[item.command] = widget;
    }
    return menu;
}

}  // namespace

GtkWidget* buildMenuBar(DesktopWindow& w) {
    w.menuBar = gtk_menu_bar_new();
    g_signal_connect(w.menuBar, "key-press-event", G_CALLBACK(onMenuKey), nullptr);
    g_signal_connect(w.menuBar, "deactivate", G_CALLBACK(onMenusClosed), nullptr);
    for (int i = 0; i < kMenuCount; ++i) {
        w.menuTitles[i] = gtk_menu_item_new_with_label(kMenus[i].title);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(w.menuTitles[i]), buildMenu(w, kMenus[i]));
        gtk_menu_shell_append(GTK_MENU_SHELL(w.menuBar), w.menuTitles[i]);
    }
    return w.menuBar;
}

void applyMenuView(DesktopWindow& w, const MenuView& menus) {
    for (int i = 0; i < kMenuCount; ++i) gtk_menu_item_set_label(GTK_MENU_ITEM(w.menuTitles[i]), menus.titles[i].c_str());
    for (const auto& [command, label] : menus.items) {
        auto found = w.items.find(command);
        if (found != w.items.end()) gtk_menu_item_set_label(GTK_MENU_ITEM(found->second), label.c_str());
    }
    // Setting a check mark activates the item; the guard keeps that from running its command.
    w.settingChecks = true;
    for (const auto& [command, widget] : w.items) {
        if (!GTK_IS_CHECK_MENU_ITEM(widget)) continue;
        bool on = std::find(menus.checked.begin(), menus.checked.end(), command) != menus.checked.end();
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), on);
    }
    w.settingChecks = false;
}

// The shortcut keys of the menu items run their command and are consumed, wherever
// the focus is. While the Save item is greyed, Ctrl+S does nothing, like the item.
bool runShortcut(DesktopWindow& w, const GdkEventKey* event) {
    if (!w.state) return false;
    GdkModifierType mods = static_cast<GdkModifierType>(event->state & gtk_accelerator_get_default_mod_mask());
    guint key = gdk_keyval_to_lower(event->keyval);
    for (const MenuRow& menu : kMenus)
        for (const ItemRow& item : menu.items) {
            if (item.key == 0 || item.key != key || item.modifiers != mods) continue;
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(w.menuBar));
            if (gtk_widget_get_sensitive(w.items[item.command])) w.shell->runMenuCommand(*w.state, item.command);
            return true;
        }
    return false;
}
