// Report items and folder listings: the .cvn files directly in a folder, in
// UTF-16 order of their file names, each with its size and modification time.
#include "library/library.h"

#include "server/server.h"

std::string containerItem(const std::string& folder, const std::string& fileName) {
    // A Linux file name need not be UTF-8; the list stays valid JSON all the same.
    std::string id = validUtf8(fileName.substr(0, fileName.size() - 4));
    std::string path = folder + fileName;
    return "{\"id\":" + jsonQuote(id) + ",\"name\":" + jsonQuote(id) + ",\"modifiedAt\":" +
           jsonQuote(fileTimestamp(path)) + ",\"sizeBytes\":" + std::to_string(fileSize(path)) + "}";
}

std::string reportItem(const ShellState& state, const std::string& id) {
    return containerItem(state.datasetsDir, id + ".cvn");
}

void listContainerFolder(ShellState& state, int connection, const std::string& folder) {
    std::string answer = "[";
    for (const std::string& name : filesEndingIn(folder, ".cvn")) {
        if (answer.size() > 1) answer += ',';
        answer += containerItem(folder, name);
    }
    answer += ']';
    sendText(state, connection, "200 OK", kJsonType, answer);
}

CORVANA_ROUTE_HANDLER(handleReportList) {
    (void)method, (void)path, (void)query, (void)body;
    listContainerFolder(state, connection, state.datasetsDir);
}
