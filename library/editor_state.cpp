// The editor state the front end reports: the report's name and whether it has
// unsaved changes, shown in the window title and on the Save item.
#include "library/library.h"

#include <nlohmann/json.hpp>

#include "server/server.h"
#include "shell/shell.h"

CORVANA_ROUTE_HANDLER(handleState) {
    (void)method, (void)path, (void)query;
    auto object = parseBodyObject(body);
    if (!object) return sendError(state, connection, "400 Bad Request", "state: body is geen JSON");
    auto name = object->find("name"), dirty = object->find("dirty");
    if (name == object->end() || !name->is_string() || dirty == object->end() || !dirty->is_boolean())
        return sendError(state, connection, "400 Bad Request", "state: name (string) en dirty (boolean) vereist");
    const std::string& text = name->get_ref<const std::string&>();
    state.library.dirty = dirty->get<bool>();
    state.host->setTitle("Corvana \xE2\x80\x94 " + text + (state.library.dirty ? " \xE2\x80\xA2" : ""));
    state.host->setSaveItemEnabled(state.library.dirty);
    sendText(state, connection, "200 OK", kJsonType,
             "{\"name\":" + jsonQuote(text) + ",\"dirty\":" + (state.library.dirty ? "true" : "false") + "}");
}
