// Preferences in settings.ini, read and changed by the front end. A change takes
// the members in a fixed order and writes each at once, so a refused member stops
// the request with the earlier ones already stored.
#include "library/library.h"

#include <strings.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "server/server.h"
#include "shell/shell.h"

namespace {

// Kind picks the check storedText applies to an incoming member and how prefsAnswer turns the
// stored text back into JSON.
enum class Kind { Theme, Locale, Width, Flag };

// group and key name the settings.ini line; key is also the JSON member name in both the request
// body and the answer.
struct Preference {
    const char* group;
    const char* key;
    Kind kind;
};

// Requests are applied in this table's order, not the body's. A refused member stops the request
// there, so every entry above it stays written.
const Preference kPreferences[] = {
    {"shell", "theme", Kind::Theme},        {"shell", "locale", Kind::Locale},
    {"ui", "railLeftWidth", Kind::Width},   {"ui", "railRightWidth", Kind::Width},
    {"ui", "railLeftCollapsed", Kind::Flag}, {"ui", "railRightCollapsed", Kind::Flag},
};

// True only for a JSON string equal, with case, to one allowed word; "Dark" or a number is
// refused.
bool oneOf(const nlohmann::ordered_json& v, std::initializer_list<const char*> allowed) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    for (const char* a : allowed)
        if (s == a) return true;
    return false;
}

// The stored text of an accepted value, or "" when the value is refused.
std::string storedText(Kind kind, const nlohmann::ordered_json& v) {
    switch (kind) {
        case Kind::Theme: return oneOf(v, {"light", "dark", "system"}) ? v.get<std::string>() : "";
        case Kind::Locale: return oneOf(v, {"nl", "en", "fr"}) ? v.get<std::string>() : "";
        case Kind::Flag: return v.is_boolean() ? (v.get<bool>() ? "1" : "0") : "";
        // The fraction is dropped before the range check: 250.9 is stored as "250", 10000.7 as
        // "10000", and 0.5 becomes 0 and is refused.
        case Kind::Width: {
            if (!v.is_number()) return "";
            double whole = std::trunc(v.get<double>());
            return whole >= 1 && whole <= 10000 ? std::to_string(static_cast<int>(whole)) : "";
        }
    }
    return "";
}

// The object is built by hand from the file. Members missing or stored empty are left out, so with
// nothing stored the answer is "{}".
std::string prefsAnswer(const ShellState& state) {
    std::string text = readSettingsFile(state), answer;
    for (const Preference& p : kPreferences) {
        std::string stored = iniValue(text, p.group, p.key);
        if (stored.empty()) continue;
        answer += answer.empty() ? "{" : ",";
        answer += jsonQuote(p.key) + ":";
        // A stored flag other than "1" reads back as false.
        if (p.kind == Kind::Width) answer += std::to_string(parseInteger(stored));
        else if (p.kind == Kind::Flag) answer += stored == "1" ? "true" : "false";
        else answer += jsonQuote(stored);
    }
    return answer.empty() ? "{}" : answer + "}";
}

}  // namespace

// Any method other than GET, in any case, is treated as a change.
CORVANA_ROUTE_HANDLER(handlePrefs) {
    (void)path, (void)query;
    if (strcasecmp(method.c_str(), "GET") == 0) return sendText(state, connection, "200 OK", kJsonType, prefsAnswer(state));
    auto object = parseBodyObject(body);
    if (!object) return sendError(state, connection, "400 Bad Request", "prefs: body is geen JSON");
    for (const Preference& p : kPreferences) {
        auto member = object->find(p.key);
        if (member == object->end()) continue;
        std::string stored = storedText(p.kind, *member);
        if (stored.empty()) return sendError(state, connection, "400 Bad Request", std::string("prefs: ongeldige ") + p.key);
        writeSetting(state, p.group, p.key, stored);
    }
    // Reached only when every member present was accepted. The answer is read back from the file,
    // so it shows what was stored, not what was sent.
    refreshShellMenu(state);
    sendText(state, connection, "200 OK", kJsonType, prefsAnswer(state));
}
