// Test support: a small HTTP server on 127.0.0.1 that plays the upstream of the
// proxy. Every connection is served on a thread of its own; a handler writes
// raw response bytes, so malformed, slow and oversized answers are easy to make.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct UpstreamRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased, in order
    std::string body;
};

using UpstreamHandler = std::function<void(int fd, const UpstreamRequest& request)>;

struct UpstreamServer {
    int listener = -1;
    int port = 0;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::mutex lock;
    std::vector<UpstreamRequest> seen;  // every request served, under `lock`
    UpstreamHandler handler;
};

bool startUpstream(UpstreamServer& server, UpstreamHandler handler);
void stopUpstream(UpstreamServer& server);
std::vector<UpstreamRequest> seenRequests(UpstreamServer& server);

// Writes everything, ignoring a peer that has gone; false once the peer is gone.
bool sendAll(int fd, std::string_view bytes);
// A complete answer with "Connection: close" and, unless `headerLines` names one, a Content-Length.
std::string upstreamAnswer(const std::string& statusLine, const std::vector<std::string>& headerLines,
                           const std::string& body);
std::string gzipped(std::string_view bytes);
int closedLoopbackPort();  // a port on 127.0.0.1 where nothing listens
