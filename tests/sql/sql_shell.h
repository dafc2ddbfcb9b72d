// A headless shell for the SQL tests, with the secret service out of reach (the memory
// path), and helpers that post connections and queries and read the answers as JSON.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/shell_process.h"

struct SqlShell : ::testing::Test {
    ShellProcess shell;
    std::string connectionName;  // the one `rows` asks

    void SetUp() override { ASSERT_TRUE(startShell(shell, {}, {{"DBUS_SESSION_BUS_ADDRESS", ""}})); }
    void TearDown() override { stopShell(shell); }

    // Queries and test connections may take a while: a longer wait than httpRequest's.
    HttpAnswer exchange(const std::string& method, const std::string& target, const std::string& body = "") {
        return parseAnswer(rawExchange(shell.port,
                                       method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(shell.port) +
                                           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body,
                                       30000));
    }
    HttpAnswer post(const std::string& target, const nlohmann::json& body) { return exchange("POST", target, body.dump()); }
    HttpAnswer addConnection(const nlohmann::json& body) { return post("/api/connections", body); }
    HttpAnswer query(const std::string& connection, const std::string& sql, const nlohmann::json& params = nlohmann::json::object(),
                     const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json body = {{"connection", connection}, {"sql", sql}, {"params", params}};
        body.update(extra);
        return post("/api/query", body);
    }
    // The rows of a query on `connectionName` that must succeed.
    nlohmann::json rows(const std::string& sql, const nlohmann::json& params = nlohmann::json::object()) {
        HttpAnswer answer = query(connectionName, sql, params);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return json(answer)["rows"];
    }
    static nlohmann::json json(const HttpAnswer& answer) { return nlohmann::json::parse(answer.body, nullptr, false); }
    static std::string error(const HttpAnswer& answer) { return json(answer).value("error", ""); }

    // Every byte of every file the shell left in its folders.
    std::string everyFileText() {
        std::string all;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(shell.dir, ec); it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().filename() != "corvana") all += readFile(it->path().string());
        return all;
    }
};
