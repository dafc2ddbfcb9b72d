// GET, POST and DELETE on /api/connections. A posted connection is stored only once a
// test connection with it succeeded, so a wrong password or an unreachable server
// leaves nothing behind; the test and the secret store's D-Bus calls run on the road
// for long work. No answer ever carries a password.
#include "sql/sql.h"

#include "server/server.h"
#include "services/services.h"

namespace {

using Json = nlohmann::json;

constexpr size_t kMaxConnectionBodyBytes = 64 * 1024;
constexpr std::string_view kPrefix = "/api/connections/";

WorkAnswer storeTested(ConnectionBook& book, const SqlConnection& connection, std::string password, bool reuse) {
    if (reuse) recallPassword(book, connection.name, password);
    WorkAnswer answer = testConnection(connection, password);
    if (answer.status != "200 OK") return answer;
    if (!storeConnection(book, connection)) return errorAnswer("500 Internal Server Error", "cannot write file");
    if (connection.kind == "postgres" && !password.empty()) rememberPassword(book, connection.name, password);
    else forgetPassword(book, connection.name);
    answer.body = "{\"ok\":true}";
    return answer;
}

}  // namespace

CORVANA_ROUTE_HANDLER(handleConnectionList) {
    (void)method, (void)path, (void)query, (void)body;
    Json list = Json::array();
    for (const SqlConnection& stored : readConnections(*connectionBook(state))) list.push_back(connectionJson(stored));
    sendText(state, connection, "200 OK", kJsonType, list.dump(-1, ' ', false, Json::error_handler_t::replace));
}

CORVANA_ROUTE_HANDLER(handleConnectionPost) {
    (void)method, (void)path, (void)query;
    if (body.size() > kMaxConnectionBodyBytes)
        return sendError(state, connection, "413 Content Too Large", "connections: body te groot");
    auto parsed = parseBodyObject(body);
    Json request = parsed ? Json::parse(compactJson(*parsed), nullptr, false) : Json();
    if (!request.is_object()) return sendError(state, connection, "400 Bad Request", "connections: body is geen JSON-object");
    SqlConnection wanted;
    std::string password, err;
    bool hasPassword = false;
    if (!readConnectionRequest(request, wanted, password, hasPassword, err))
        return sendError(state, connection, "400 Bad Request", err);
    std::shared_ptr<ConnectionBook> book = connectionBook(state);
    // Without a new password the stored one is kept, but only for the same server and user.
    SqlConnection stored;
    bool reuse = wanted.kind == "postgres" && !hasPassword && findConnection(*book, wanted.name, stored) && sameServer(stored, wanted);
    submitWork(state, connection, [book, wanted, password = std::move(password), reuse]() mutable {
        return storeTested(*book, wanted, std::move(password), reuse);
    });
}

CORVANA_ROUTE_HANDLER(handleConnectionDelete) {
    (void)method, (void)query, (void)body;
    std::string name = path.substr(std::min(path.size(), kPrefix.size()));
    if (!isValidConnectionName(name)) return sendError(state, connection, "400 Bad Request", "connections: ongeldige naam");
    std::shared_ptr<ConnectionBook> book = connectionBook(state);
    SqlConnection stored;
    if (!findConnection(*book, name, stored))
        return sendError(state, connection, "404 Not Found", "connections: onbekende verbinding '" + name + "'");
    submitWork(state, connection, [book, name] {
        if (!removeConnection(*book, name)) return errorAnswer("500 Internal Server Error", "cannot write file");
        forgetPassword(*book, name);
        WorkAnswer answer;
        answer.body = "{\"ok\":true}";
        return answer;
    });
}
