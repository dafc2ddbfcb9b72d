// JSON from untrusted text: the nesting depth is checked before anything is built,
// so a body nested 100,000 levels deep is an answer, never a stack overflow.
#include "library/library.h"

#include <nlohmann/json.hpp>

// Counts brackets outside strings; a string's escapes are skipped whole.
bool nestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::ordered_json> parseJsonLimited(std::string_view text) {
    if (!nestingWithin(text, kMaxJsonDepth)) return std::nullopt;
    auto value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<nlohmann::ordered_json> parseBodyObject(const std::string& body) {
    if (body.empty()) return std::nullopt;
    auto value = parseJsonLimited(body);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

std::string bodyName(const std::string& body) {
    auto object = parseBodyObject(body);
    if (!object) return "";
    auto it = object->find("name");
    return it != object->end() && it->is_string() ? it->get<std::string>() : "";
}

// Parsed strings are valid UTF-8 already; the handler only guards the dump.
std::string compactJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
