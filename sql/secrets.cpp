// Connection passwords: kept in memory for the session, and in the desktop's secret
// store through libsecret when one answers on the session bus, so they survive a
// restart there. Never written anywhere else. Without a session bus address no bus
// is tried at all (no autolaunch); the first failure of the store turns it off for
// the session, so a missing store costs one attempt, not one per query.
#include "sql/sql.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace {

const SecretSchema kSchema = {
    "app.corvana.SqlConnection",
    SECRET_SCHEMA_NONE,
    {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"connection", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

bool serviceMayAnswer(ConnectionBook& book) {
    std::lock_guard hold(book.lock);
    if (book.secretService < 0) {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        book.secretService = bus && *bus ? 1 : 0;
    }
    return book.secretService == 1;
}

// Called with the outcome of every store call: an error means no usable store.
void noteService(ConnectionBook& book, GError* error) {
    if (!error) return;
    g_error_free(error);
    std::lock_guard hold(book.lock);
    book.secretService = 0;
}

}  // namespace

void rememberPassword(ConnectionBook& book, const std::string& name, const std::string& password) {
    {
        std::lock_guard hold(book.lock);
        book.passwords[name] = password;
    }
    if (!serviceMayAnswer(book)) return;
    GError* error = nullptr;
    std::string label = "Corvana: " + name;
    secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr, &error,
                               "folder", book.file.c_str(), "connection", name.c_str(), nullptr);
    noteService(book, error);
}

bool recallPassword(ConnectionBook& book, const std::string& name, std::string& password) {
    {
        std::lock_guard hold(book.lock);
        auto it = book.passwords.find(name);
        if (it != book.passwords.end()) return password = it->second, true;
    }
    if (!serviceMayAnswer(book)) return false;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(&kSchema, nullptr, &error, "folder", book.file.c_str(), "connection",
                                               name.c_str(), nullptr);
    noteService(book, error);
    if (!found) return false;
    password = found;
    secret_password_free(found);
    std::lock_guard hold(book.lock);
    book.passwords[name] = password;
    return true;
}

void forgetPassword(ConnectionBook& book, const std::string& name) {
    {
        std::lock_guard hold(book.lock);
        book.passwords.erase(name);
    }
    if (!serviceMayAnswer(book)) return;
    GError* error = nullptr;
    secret_password_clear_sync(&kSchema, nullptr, &error, "folder", book.file.c_str(), "connection", name.c_str(), nullptr);
    noteService(book, error);
}

// Drivers do not echo passwords, but a message is a poor place to find out otherwise.
std::string withoutSecret(std::string message, const std::string& secret) {
    if (secret.size() < 3) return message;
    for (size_t at; (at = message.find(secret)) != std::string::npos;) message.replace(at, secret.size(), "***");
    return message;
}
