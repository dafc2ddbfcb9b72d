// connections.json beside settings.ini: the named connections, without any secret,
// rewritten whole through a temporary file and a rename. The book's lock covers every
// read and rewrite, so a worker storing a tested connection and the loop deleting one
// never interleave.
#include "sql/sql.h"

namespace {

using Json = nlohmann::json;

// The file is read up to 1 MiB (1 << 20 bytes).
constexpr size_t kMaxConnectionsFileBytes = 1 << 20;

// The caller must hold book.lock. A file that cannot be read, is not JSON, or lacks a
// "connections" array yields an empty list. Entries that fail connectionFromJson are dropped one
// by one.
std::vector<SqlConnection> readLocked(const ConnectionBook& book) {
    std::vector<SqlConnection> connections;
    std::string text;
    int64_t size = 0;
    if (!readFilePrefix(book.file, kMaxConnectionsFileBytes, text, size)) return connections;
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("connections") || !root["connections"].is_array())
        return connections;
    for (const Json& item : root["connections"]) {
        SqlConnection connection;
        if (connectionFromJson(item, connection)) connections.push_back(connection);
    }
    return connections;
}

// Rewrites the whole list, indented by two spaces, ending with a newline.
bool writeLocked(const ConnectionBook& book, const std::vector<SqlConnection>& connections) {
    Json list = Json::array();
    for (const SqlConnection& connection : connections) list.push_back(connectionJson(connection));
    return writeFileReplacing(book.file, Json{{"connections", list}}.dump(2) + "\n");
}

}  // namespace

// The book is created on first use, and its file path is fixed from dataDir at that moment.
// Workers hold the shared_ptr, so the book outlives the handler that submitted them.
std::shared_ptr<ConnectionBook> connectionBook(ShellState& state) {
    if (!state.sql.book) {
        state.sql.book = std::make_shared<ConnectionBook>();
        state.sql.book->file = state.dataDir + "connections.json";
    }
    return state.sql.book;
}

std::vector<SqlConnection> readConnections(ConnectionBook& book) {
    std::lock_guard hold(book.lock);
    return readLocked(book);
}

// Reads the whole file on each call and takes the first match. The lock is released on return, so
// the result can be stale by the time a later store or remove runs.
bool findConnection(ConnectionBook& book, const std::string& name, SqlConnection& connection) {
    for (const SqlConnection& stored : readConnections(book))
        if (stored.name == name) return connection = stored, true;
    return false;
}

// Replaces every entry with the same name in place, keeping its position, and appends the
// connection when none matched.
bool storeConnection(ConnectionBook& book, const SqlConnection& connection) {
    std::lock_guard hold(book.lock);
    std::vector<SqlConnection> connections = readLocked(book);
    bool replaced = false;
    for (SqlConnection& stored : connections)
        if (stored.name == connection.name) stored = connection, replaced = true;
    if (!replaced) connections.push_back(connection);
    return writeLocked(book, connections);
}

// Returns false without writing when no entry had the name, for example one removed between the
// find and this call.
bool removeConnection(ConnectionBook& book, const std::string& name) {
    std::lock_guard hold(book.lock);
    std::vector<SqlConnection> connections = readLocked(book);
    size_t before = connections.size();
    std::erase_if(connections, [&](const SqlConnection& stored) { return stored.name == name; });
    return connections.size() != before && writeLocked(book, connections);
}
