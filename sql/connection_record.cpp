// A named connection as the front end posts it and as the shell stores and lists it.
// The checks run in the order the answers name them; the password is read beside the
// record and never becomes part of it.
#include "sql/sql.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

using Json = nlohmann::json;

// Matched exactly and case-sensitively against the posted sslmode.
constexpr const char* kSslModes[] = {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};

// Rejects empty text, text longer than maxLength bytes, and any byte below 32 or equal to 127.
// Bytes of 128 and up, as in UTF-8, pass because of the unsigned cast. For example, "Café" passes.
bool isPlainText(std::string_view text, size_t maxLength) {
    if (text.empty() || text.size() > maxLength) return false;
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

// When the member is missing or not a string, `out` is left as it was.
bool stringMember(const Json& body, const char* name, std::string& out) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// An integral number within [low, high]; an absent member keeps `out`.
bool integerMember(const Json& body, const char* name, int low, int high, int& out) {
    auto it = body.find(name);
    if (it == body.end()) return true;
    if (!it->is_number()) return false;
    double value = it->get<double>();
    // A value is whole only if it survives the round trip through long long. 30000.0 passes, but
    // 2.5 becomes 2.0 and fails. Both bounds are inclusive, and booleans fail the is_number check.
    if (value != static_cast<double>(static_cast<long long>(value)) || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

// Only an absolute path without an embedded NUL counts, since c_str would end at the NUL. stat
// follows links, so a link to a regular file passes.
bool isExistingFile(const std::string& path) {
    struct stat st;
    return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos &&
           stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// Names travel in paths and in the stored file: printable text without slashes.
bool isValidConnectionName(std::string_view name) {
    // Allows 1 to 64 plain bytes with no slash of either kind and no space at either end. "prod
    // db" passes and " prod" fails.
    return isPlainText(name, 64) && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.front() != ' ' && name.back() != ' ';
}

// Checks run in a fixed order and the first failure sets err and returns false. Fields read before
// the failure stay written into `connection`. SQLite requests stop after path, so the server
// fields are never read. An absent port or sslmode keeps whatever value `connection` already held.
bool readConnectionRequest(const Json& body, SqlConnection& connection, std::string& password, bool& hasPassword,
                           std::string& err) {
    if (!stringMember(body, "name", connection.name) || !isValidConnectionName(connection.name))
        return err = "connections: ongeldige naam", false;
    if (!stringMember(body, "kind", connection.kind) || (connection.kind != "sqlite" && connection.kind != "postgres"))
        return err = "connections: kind moet sqlite of postgres zijn", false;
    if (!integerMember(body, "timeoutMs", 1, kMaxStatementTimeoutMs, connection.timeoutMs))
        return err = "connections: timeoutMs moet 1.." + std::to_string(kMaxStatementTimeoutMs) + " zijn", false;
    if (connection.kind == "sqlite") {
        if (!stringMember(body, "path", connection.path) || !isExistingFile(connection.path))
            return err = "connections: path moet een bestaand bestand zijn (volledig pad)", false;
        return true;
    }
    if (!stringMember(body, "host", connection.host) || !isPlainText(connection.host, 255))
        return err = "connections: host is verplicht", false;
    if (!integerMember(body, "port", 1, 65535, connection.port)) return err = "connections: port moet 1..65535 zijn", false;
    if (!stringMember(body, "database", connection.database) || !isPlainText(connection.database, 255))
        return err = "connections: database is verplicht", false;
    if (!stringMember(body, "user", connection.user) || !isPlainText(connection.user, 255))
        return err = "connections: user is verplicht", false;
    if (body.contains("sslmode") && (!stringMember(body, "sslmode", connection.sslmode) ||
                                     std::find(std::begin(kSslModes), std::end(kSslModes), connection.sslmode) ==
                                         std::end(kSslModes)))
        return err = "connections: ongeldige sslmode", false;
    // An absent or null password leaves hasPassword false, which the post handler treats as
    // keeping the stored one. An empty string counts as a given password.
    auto secret = body.find("password");
    hasPassword = secret != body.end() && !secret->is_null();
    if (hasPassword && (!secret->is_string() || secret->get<std::string>().find('\0') != std::string::npos))
        return err = "connections: password moet tekst zijn", false;
    if (hasPassword) password = secret->get<std::string>();
    return true;
}

// Never writes a password. SQLite rows leave out the server fields and sslmode.
Json connectionJson(const SqlConnection& c) {
    if (c.kind == "sqlite") return {{"name", c.name}, {"kind", c.kind}, {"path", c.path}, {"timeoutMs", c.timeoutMs}};
    return {{"name", c.name},         {"kind", c.kind}, {"host", c.host},       {"port", c.port},
            {"database", c.database}, {"user", c.user}, {"sslmode", c.sslmode}, {"timeoutMs", c.timeoutMs}};
}

// The stored file is the shell's own, but a hand-edited one is read with the same checks.
bool connectionFromJson(const Json& value, SqlConnection& connection) {
    // The password is erased from the copy, so one added by hand is neither read nor counted. The
    // SQLite branch skips the existence check on path. PostgreSQL entries pass through the full
    // request checks.
    if (!value.is_object()) return false;
    Json copy = value;
    copy.erase("password");
    std::string ignored, err;
    bool hasPassword = false;
    if (copy.value("kind", "") == "sqlite") {
        // A file that went away stays listed; the query then says so.
        if (!stringMember(copy, "name", connection.name) || !isValidConnectionName(connection.name)) return false;
        if (!stringMember(copy, "path", connection.path)) return false;
        connection.kind = "sqlite";
        return integerMember(copy, "timeoutMs", 1, kMaxStatementTimeoutMs, connection.timeoutMs);
    }
    return readConnectionRequest(copy, connection, ignored, hasPassword, err);
}

// The database and sslmode are not compared, so changing only those still reuses the stored
// password.
bool sameServer(const SqlConnection& a, const SqlConnection& b) {
    return a.kind == b.kind && a.host == b.host && a.port == b.port && a.user == b.user;
}
