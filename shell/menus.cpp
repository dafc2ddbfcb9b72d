// The menu bar: built in Dutch, relabelled into the chosen language, with check
// marks that follow the theme and locale stored in settings.ini.
#include "shell/shell.h"

#include "library/library.h"

namespace {

// One row of the menu table. Item rows still carry the index of the title they sit under, but
// buildMenuView reads `title` only for title rows.
struct Label {
    int command;  // 0 for a menu title, then `title` is its index
    int title;
    const char* dutch;
    const char* english;
    const char* french;
};

// The language items 11, 12 and 13 keep their own names in every language.
const Label kLabels[] = {
    {0, 0, "Bestand", "File", "Fichier"},
    {7, 0, "Nieuw", "New", "Nouveau"},
    {1, 0, "Openen...", "Open...", "Ouvrir..."},
    {15, 0, "Importeren...", "Import...", "Importer..."},
    {2, 0, "Opslaan", "Save", "Enregistrer"},
    {3, 0, "Exit", "Exit", "Quitter"},
    {0, 1, "Beeld", "View", "Affichage"},
    {8, 1, "Thema: Licht", "Theme: Light", "Thème: Clair"},
    {9, 1, "Thema: Donker", "Theme: Dark", "Thème: Sombre"},
    {10, 1, "Thema: Systeem", "Theme: System", "Thème: Système"},
    {0, 2, "Taal", "Language", "Langue"},
    {11, 2, "Nederlands", "Nederlands", "Nederlands"},
    {12, 2, "English", "English", "English"},
    {13, 2, "Français", "Français", "Français"},
    {0, 3, "Voorbeeld", "Examples", "Exemples"},
    {4, 3, "Viewer (alleen weergeven)", "Viewer (read-only)", "Visionneuse (lecture seule)"},
    {5, 3, "Locked editor (geen data)", "Locked editor (no data)", "Éditeur verrouillé (sans données)"},
    {6, 3, "Terug naar editor", "Back to editor", "Retour à l'éditeur"},
    {0, 4, "Help", "Help", "Aide"},
    {16, 4, "Help", "Help", "Aide"},
    {17, 4, "Over Corvana", "About Corvana", "À propos de Corvana"},
};

}  // namespace

// Walks kLabels in table order, so items keep that order. Each label comes from uiText, so
// state.shellLanguage picks the text and the `locale` argument only places the check marks. Title
// rows fill titles by index and the other rows append to items.
MenuView buildMenuView(const ShellState& state, const std::string& theme, const std::string& locale) {
    MenuView view;
    for (const Label& l : kLabels) {
        std::string text = uiText(state, l.dutch, l.english, l.french);
        if (l.command == 0) view.titles[l.title] = text;
        else view.items.emplace_back(l.command, text);
    }
    // An empty theme counts as System and an empty locale as Dutch, so a settings.ini without
    // these keys still checks one item in each group. For example, theme "dark" with locale ""
    // gives checked {9, 11}, while an unknown theme such as "blue" checks no theme item.
    const struct { int command; bool on; } checks[] = {
        {8, theme == "light"}, {9, theme == "dark"}, {10, theme == "system" || theme.empty()},
        {11, locale == "nl" || locale.empty()}, {12, locale == "en"}, {13, locale == "fr"},
    };
    for (const auto& c : checks)
        if (c.on) view.checked.push_back(c.command);
    return view;
}

static std::string storedTheme(const ShellState& state) { return readSetting(state, "shell", "theme"); }
static std::string storedLocale(const ShellState& state) { return readSetting(state, "shell", "locale"); }

// Rebuilds the whole view from the stored settings and hands it to the host. The labels follow
// state.shellLanguage as it stands, which can lag the stored locale until refreshShellMenu runs.
void relabelMenus(ShellState& state) {
    state.host->showMenus(buildMenuView(state, storedTheme(state), storedLocale(state)));
}

// The stored locale is copied into shellLanguage before relabelling, so the labels and the
// language check mark agree. In the reverse order the menus would show the previous language.
void refreshShellMenu(ShellState& state) {
    state.shellLanguage = storedLocale(state);
    relabelMenus(state);
}
