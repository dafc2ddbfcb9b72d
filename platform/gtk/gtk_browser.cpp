// The embedded browser: a WebKitWebView with developer extras, its profile and
// cache folders, the page function pbPing, the corvanaStatus channel through which
// the page hands its readouts to the window's status bar, fire-and-forget scripts
// and navigation.
// Needs WebKitGTK 2.40 or later (evaluate_javascript and script replies); the
// build checks that, so no version test is needed here.
#include <webkit2/webkit2.h>

#include "platform/gtk/gtk_host.h"

namespace {

std::string variable(const char* name) {
    const char* value = g_getenv(name);
    return value ? value : "";
}

// The profile follows WEBVIEW2_USER_DATA_FOLDER, which start-up derives from
// LOCALAPPDATA; otherwise it sits in the user's data folder.
std::string profileFolder() {
    std::string chosen = variable("WEBVIEW2_USER_DATA_FOLDER");
    if (!chosen.empty()) return chosen;
    return std::string(g_get_user_data_dir()) + "/Corvana/WebKit";
}

std::string cacheFolder() { return std::string(g_get_tmp_dir()) + "/WebView2_Cache"; }

// pbPing answers every call, whatever its arguments, with the same JSON text.
gboolean onPing(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer) {
    JSCValue* answer = jsc_value_new_string(jsc_value_get_context(message), "{\"pong\": true}");
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    return TRUE;
}

// The page posts its readouts as one text; anything else clears them. Its presence
// is also how the page knows it runs inside this window.
gboolean onStatus(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer) {
    char* text = jsc_value_is_string(message) ? jsc_value_to_string(message) : nullptr;
    showPageReadouts(desktopWindow(), text ? text : "");
    g_free(text);
    JSCValue* answer = jsc_value_new_undefined(jsc_value_get_context(message));
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    return TRUE;
}

const char kPingScript[] =
    "window.pbPing = function () { return window.webkit.messageHandlers.pbPing.postMessage(null); };";

WebKitUserContentManager* createContentManager() {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-with-reply-received::pbPing", G_CALLBACK(onPing), nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "pbPing", nullptr);
    g_signal_connect(content, "script-message-with-reply-received::corvanaStatus", G_CALLBACK(onStatus), nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "corvanaStatus", nullptr);
    WebKitUserScript* script = webkit_user_script_new(kPingScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    return content;
}

}  // namespace

GtkWidget* createWebView() {
    std::string profile = profileFolder(), cache = cacheFolder();
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", profile.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    WebKitUserContentManager* content = createContentManager();
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                              "user-content-manager", content, nullptr));
    g_object_unref(content);
    g_object_unref(context);
    g_object_unref(data);
    webkit_settings_set_enable_developer_extras(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)), TRUE);
    return view;
}

void evaluatePageScript(GtkWidget* webView, const std::string& script) {
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(webView), script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
}

void loadPage(GtkWidget* webView, const std::string& url) {
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(webView), url.c_str());
}
