// The small functions through which every area talks to the window: status text,
// page scripts, navigation, message boxes, the language pick and the discard check.
#include "shell/shell.h"

std::string uiText(const ShellState& state, const std::string& dutch, const std::string& english,
                   const std::string& french) {
    if (state.shellLanguage == "en") return english;
    if (state.shellLanguage == "fr") return french;
    return dutch;
}

void setStatusText(ShellState& state, const std::string& text) { state.host->setStatusText(text); }

void runPageScript(ShellState& state, const std::string& script) { state.host->runPageScript(script); }

void navigateTo(ShellState& state, const std::string& url) { state.host->navigateTo(url); }

// Always appends, even when the flag is already there.
std::string withEmbedFlag(const std::string& url) {
    return url + (url.find('?') != std::string::npos ? "&embed=1" : "?embed=1");
}

bool showMessage(ShellState& state, MessageIcon icon, const std::string& title, const std::string& text) {
    return state.host->messageBox(icon, title, text);
}

bool confirmDiscard(ShellState& state) {
    if (!state.library.dirty) return true;
    return showMessage(state, MessageIcon::Warning,
                       uiText(state, "Rapport is gewijzigd", "Report has unsaved changes", "Le rapport a été modifié"),
                       uiText(state, "Wijzigingen gaan verloren. Toch doorgaan?", "Changes will be lost. Continue anyway?",
                              "Les modifications seront perdues. Continuer quand même ?"));
}
