// JSON from untrusted text, built into a tree in one pass. Members keep the order
// they were written in; a repeated name keeps its first place and takes the last
// value, found by a sort of the names' hashes when a large object closes, so an
// object of a million keys costs n log n, never n squared. The nesting depth is bounded while reading,
// so a body nested 100,000 levels deep is an answer, never a stack overflow.
#include "library/library.h"

#include <functional>
#include <algorithm>
#include <vector>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
using Members = Json::object_t::Container;  // the member list under the ordered map

// Objects up to this size look for a repeated name at every insert; larger ones
// take members as they come and settle repeated names once, when they close.
constexpr size_t kSearchedUpTo = 8;

// A repeated name keeps its first place and takes the last value. The names are
// grouped by hash in one sort, so a million members cost a sort, not a million
// scattered look-ups.
void settleRepeatedNames(Members& members) {
    std::vector<std::pair<size_t, size_t>> byHash(members.size());  // hash, position
    for (size_t i = 0; i < members.size(); ++i) byHash[i] = {std::hash<std::string>{}(members[i].first), i};
    std::sort(byHash.begin(), byHash.end());
    std::vector<bool> dropped(members.size(), false);
    bool any = false;
    for (size_t g = 0; g < byHash.size();) {
        size_t end = g + 1;
        while (end < byHash.size() && byHash[end].first == byHash[g].first) ++end;
        for (size_t a = g; a < end; ++a) {
            size_t first = byHash[a].second;
            if (dropped[first]) continue;
            for (size_t b = a + 1; b < end; ++b) {
                size_t later = byHash[b].second;
                if (dropped[later] || members[later].first != members[first].first) continue;
                members[first].second = std::move(members[later].second);
                dropped[later] = any = true;
            }
        }
        g = end;
    }
    if (!any) return;
    Members kept;
    kept.reserve(members.size());
    for (size_t i = 0; i < members.size(); ++i)
        if (!dropped[i]) kept.emplace_back(members[i].first, std::move(members[i].second));
    members.swap(kept);
}

struct OpenValue {
    Json* value;
    std::string key;  // the member name waiting for its value
};

class TreeBuilder {
public:
    std::optional<Json> root;

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool v) { return place(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return place(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return place(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return place(Json(v)); }
    bool string(std::string& v) { return place(Json(std::move(v))); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(size_t) { return open(Json::object()); }
    bool start_array(size_t) { return open(Json::array()); }
    bool key(std::string& name) {
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    std::vector<OpenValue> open_;

    // Where a member of that name already stands in a small object; the list's size
    // when nowhere, and always for a large one (settled when it closes).
    static size_t findMember(const Members& members, const std::string& name) {
        if (members.size() >= kSearchedUpTo) return members.size();
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i].first == name) return i;
        return members.size();
    }

    bool place(Json&& value) {
        insert(std::move(value));
        return true;
    }

    Json* insert(Json&& value) {
        if (open_.empty()) {
            root = std::move(value);
            return &*root;
        }
        OpenValue& parent = open_.back();
        if (parent.value->is_array()) {
            parent.value->get_ref<Json::array_t&>().push_back(std::move(value));
            return &parent.value->get_ref<Json::array_t&>().back();
        }
        Members& members = parent.value->get_ref<Json::object_t&>();
        size_t at = findMember(members, parent.key);
        if (at < members.size()) {
            members[at].second = std::move(value);
            return &members[at].second;
        }
        members.emplace_back(std::move(parent.key), std::move(value));
        return &members.back().second;
    }

    bool open(Json&& empty) {
        if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) return false;
        Json* value = insert(std::move(empty));
        open_.push_back({value, {}});
        return true;
    }

    bool close() {
        Json* value = open_.back().value;
        if (value->is_object() && value->size() > kSearchedUpTo) settleRepeatedNames(value->get_ref<Json::object_t&>());
        open_.pop_back();
        return true;
    }
};

}  // namespace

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
    TreeBuilder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
    return std::move(builder.root);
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
