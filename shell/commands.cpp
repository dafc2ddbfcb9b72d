// The menu commands. Most run a guarded snippet in the page, which does nothing
// while the front end has not installed its hook; the rest change the shell's own
// settings or open a dialog.
#include "shell/shell.h"

#include "library/library.h"
#include "services/services.h"

// Saves the choice before refreshing the menu, so the rebuilt menu reflects the new theme; the
// page hook and status text follow. Only the fixed values "light", "dark" and "system" reach it,
// placed inside the quoted script argument.
static void setTheme(ShellState& state, const std::string& v) {
    writeSetting(state, "shell", "theme", v);
    refreshShellMenu(state);
    runPageScript(state, "if(window.desktopSetTheme)window.desktopSetTheme('" + v + "')");
    setStatusText(state, uiText(state, "Thema: ", "Theme: ", "Thème: ") + v);
}

// Same order as setTheme; the status reads, for example, "Language: fr" with the label in the
// current interface language.
static void setLanguage(ShellState& state, const std::string& v) {
    writeSetting(state, "shell", "locale", v);
    refreshShellMenu(state);
    runPageScript(state, "if(window.desktopSetLocale)window.desktopSetLocale('" + v + "')");
    setStatusText(state, uiText(state, "Taal", "Language", "Langue") + ": " + v);
}

// Maps menu command ids to actions; any unlisted id does nothing.
void runMenuCommand(ShellState& state, int command) {
    switch (command) {
        case 7:
            // When the user declines to discard, the page keeps its document and no status is set.
            if (!confirmDiscard(state)) return;
            runPageScript(state, "if(window.desktopNewDoc)window.desktopNewDoc()");
            return setStatusText(state, uiText(state, "Nieuw rapport", "New report", "Nouveau rapport"));
        case 1: return runPageScript(state, "if(window.desktopOpenLibrary)window.desktopOpenLibrary()");
        case 15: return importReportFile(state);
        case 2: return runPageScript(state, "if(window.desktopSaveRequest)window.desktopSaveRequest()");
        // Only raises the flag; nothing is closed here.
        case 3: state.quitRequested = true; return;
        case 8: return setTheme(state, "light");
        case 9: return setTheme(state, "dark");
        case 10: return setTheme(state, "system");
        case 11: return setLanguage(state, "nl");
        case 12: return setLanguage(state, "en");
        case 13: return setLanguage(state, "fr");
        case 4: return runExampleJob(state, "viewer");
        case 5: return runExampleJob(state, "designer-locked");
        // location.replace reloads the start page without adding a history entry.
        case 6: return runPageScript(state, "location.replace('" + withEmbedFlag("/") + "')");
        case 16: return runPageScript(state, "if(window.desktopOpenHelp)window.desktopOpenHelp()");
        case 17: return runPageScript(state, "if(window.desktopOpenAbout)window.desktopOpenAbout()");
        default: return;
    }
}
