// Message boxes and the open-file dialog of the desktop window. Both are modal and
// run their own loop; the server waits meanwhile (its watch is stopped), so no
// request is handled while a command is still asking the user.
#include "platform/gtk/gtk_host.h"

namespace {

// GTK labels break lines at LF; the shell's texts use CR LF.
std::string withPlainLineBreaks(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

struct ServerPause {
    bool wasServing = isServing();
    ServerPause() { stopServing(); }
    ~ServerPause() {
        if (wasServing) startServing(*desktopWindow().state);
    }
};

}  // namespace

// Information and error boxes have one OK button and answer true; a warning asks
// Yes or No and answers true only for Yes.
bool showMessageDialog(GtkWidget* parent, MessageIcon icon, const std::string& title, const std::string& text) {
    GtkMessageType type = icon == MessageIcon::Information ? GTK_MESSAGE_INFO
                          : icon == MessageIcon::Warning   ? GTK_MESSAGE_WARNING
                                                           : GTK_MESSAGE_ERROR;
    GtkButtonsType buttons = icon == MessageIcon::Warning ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK;
    std::string body = withPlainLineBreaks(text);
    GtkWidget* dialog = gtk_message_dialog_new(parent ? GTK_WINDOW(parent) : nullptr, GTK_DIALOG_MODAL, type, buttons,
                                               "%s", body.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    ServerPause pause;
    int answer = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return icon == MessageIcon::Warning ? answer == GTK_RESPONSE_YES : true;
}

// One filter, "Corvana (*.cvn)", that matches the extension in any letter case.
bool chooseFileDialog(GtkWidget* parent, const std::string& title, std::string& path) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        title.c_str(), parent ? GTK_WINDOW(parent) : nullptr, GTK_FILE_CHOOSER_ACTION_OPEN,
        g_dgettext("gtk30", "_Cancel"), GTK_RESPONSE_CANCEL, g_dgettext("gtk30", "_Open"), GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, "Corvana (*.cvn)");
    gtk_file_filter_add_pattern(filter, "*.[cC][vV][nN]");
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    ServerPause pause;
    bool chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    if (chosen) {
        char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        chosen = name != nullptr;
        if (name) path = name;
        g_free(name);
    }
    gtk_widget_destroy(dialog);
    return chosen;
}
