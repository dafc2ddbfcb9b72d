// State owned by the SQL sources: the book of named connections. The book is shared
// with the workers that test connections and run queries, so it sits behind a shared
// pointer and guards itself; nothing else of ShellState reaches a worker.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

struct ConnectionBook {
    std::mutex lock;                            // held only for a file rewrite or a map look-up
    std::string file;                           // dataDir + "connections.json"
    std::map<std::string, std::string> passwords;  // by connection name; this session only
    int secretService = -1;                     // -1 not yet tried, 0 absent, 1 answering
};

struct SqlState {
    std::shared_ptr<ConnectionBook> book;  // made with the first request that needs it
};
