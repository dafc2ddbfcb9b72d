// The road for long work, in process: a ShellState whose clients sit on socket pairs,
// pieces of work held at a gate, and the loop's collect step run by the test.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/host.h"
#include "server/server.h"
#include "services/services.h"

namespace {

std::vector<std::string>& statusTexts() {
    static std::vector<std::string> texts;
    return texts;
}
void recordStatus(const std::string& text) { statusTexts().push_back(text); }

// Holds pieces of work until opened. Shared with the work it holds, so it outlives a
// worker that was detached while waiting here.
struct Gate {
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> entered{0};
    std::atomic<int> left{0};
    void pass() {
        ++entered;
        std::unique_lock hold(lock);
        opened.wait(hold, [&] { return open; });
        ++left;
    }
    void release() {
        std::lock_guard hold(lock);
        open = true;
        opened.notify_all();
    }
};

Work gatedWork(std::shared_ptr<Gate> gate, std::string body) {
    return [gate, body] {
        gate->pass();
        WorkAnswer answer;
        answer.body = body;
        return answer;
    };
}

struct Client {
    int server = -1;  // the descriptor the shell holds
    int peer = -1;    // the test's end
};

class BackgroundWork : public ::testing::Test {
protected:
    void SetUp() override {
        host = headlessHost();
        host.setStatusText = recordStatus;
        statusTexts().clear();
        state = std::make_unique<ShellState>();
        state->host = &host;
    }
    void TearDown() override {
        if (state) closeServer(state->server);
        state.reset();
        for (int fd : peers) close(fd);
        peers.clear();
    }

    Client connect() {
        int pair[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair), 0);
        state->server.connections[pair[0]].serial = state->server.nextSerial++;
        peers.push_back(pair[1]);
        return {pair[0], pair[1]};
    }
    // Runs the loop's collect step until the client's answer is complete (the shell
    // shuts its side after the last byte) or some seconds have passed.
    std::string answerOf(const Client& client) {
        std::string raw;
        for (int i = 0; i < 2000; ++i) {
            collectFinishedWork(*state);
            char buffer[4096];
            ssize_t n = read(client.peer, buffer, sizeof buffer);
            if (n == 0) break;
            if (n > 0) raw.append(buffer, static_cast<size_t>(n));
            else usleep(5000);
        }
        return raw;
    }
    void collectAll() {
        for (int i = 0; i < 2000 && hasBackgroundWork(*state); ++i) {
            collectFinishedWork(*state);
            usleep(5000);
        }
        collectFinishedWork(*state);
    }

    Host host;
    std::unique_ptr<ShellState> state;
    std::vector<int> peers;
};

std::string bodyOf(const std::string& raw) {
    size_t end = raw.find("\r\n\r\n");
    return end == std::string::npos ? "" : raw.substr(end + 4);
}

std::string statusLineOf(const std::string& raw) { return raw.substr(0, raw.find("\r\n")); }

TEST_F(BackgroundWork, AnswersEachConnectionWithWhatItsWorkGave) {
    Client good = connect(), thrown = connect(), oddThrow = connect();
    submitWork(*state, good.server, [] {
        WorkAnswer answer;
        answer.body = "{\"n\":1}";
        answer.statusText = "Klaar";
        return answer;
    });
    submitWork(*state, thrown.server, []() -> WorkAnswer { throw std::runtime_error("kapot"); });
    submitWork(*state, oddThrow.server, []() -> WorkAnswer { throw 7; });

    std::string raw = answerOf(good);
    EXPECT_EQ(statusLineOf(raw), "HTTP/1.1 200 OK");
    EXPECT_NE(raw.find("Content-Type: application/json; charset=utf-8\r\n"), std::string::npos);
    EXPECT_EQ(bodyOf(raw), "{\"n\":1}");
    raw = answerOf(thrown);
    EXPECT_EQ(statusLineOf(raw), "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(bodyOf(raw), "{\"error\":\"interne fout: kapot\"}");
    EXPECT_EQ(bodyOf(answerOf(oddThrow)), "{\"error\":\"interne fout\"}");
    collectAll();
    EXPECT_EQ(statusTexts(), std::vector<std::string>{"Klaar"});
    EXPECT_FALSE(hasBackgroundWork(*state));
}

// Two pieces run and four wait; the next is refused at once with 503, and every
// accepted piece is still answered once the workers are free.
TEST_F(BackgroundWork, RefusesWorkPastTheQueueBound) {
    auto gate = std::make_shared<Gate>();
    std::vector<Client> accepted;
    for (int i = 0; i < kBackgroundWorkers; ++i) {
        accepted.push_back(connect());
        submitWork(*state, accepted.back().server, gatedWork(gate, "{\"i\":" + std::to_string(i) + "}"));
    }
    while (gate->entered < kBackgroundWorkers) usleep(1000);
    for (size_t i = 0; i < kMaxWaitingWork; ++i) {
        accepted.push_back(connect());
        submitWork(*state, accepted.back().server, gatedWork(gate, "{\"i\":" + std::to_string(accepted.size() - 1) + "}"));
    }
    Client refused = connect();
    submitWork(*state, refused.server, gatedWork(gate, "{}"));
    std::string raw = answerOf(refused);
    EXPECT_EQ(statusLineOf(raw), "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(bodyOf(raw), "{\"error\":\"te veel werk tegelijk, probeer het zo opnieuw\"}");
    EXPECT_TRUE(hasBackgroundWork(*state));

    gate->release();
    for (size_t i = 0; i < accepted.size(); ++i)
        EXPECT_EQ(bodyOf(answerOf(accepted[i])), "{\"i\":" + std::to_string(i) + "}");
    collectAll();
    EXPECT_FALSE(hasBackgroundWork(*state));
}

// The client left and a new one got the same descriptor: the answer is not its own.
TEST_F(BackgroundWork, AReusedDescriptorNeverGetsAnotherConnectionsAnswer) {
    auto gate = std::make_shared<Gate>();
    Client first = connect();
    submitWork(*state, first.server, [gate] {
        gate->pass();
        WorkAnswer answer;
        answer.body = "{\"for\":\"first\"}";
        answer.statusText = "Geprint: x";
        return answer;
    });
    dropClient(state->server, first.server);
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair), 0);
    if (pair[0] != first.server) {
        ASSERT_EQ(dup2(pair[0], first.server), first.server);
        close(pair[0]);
    }
    peers.push_back(pair[1]);
    state->server.connections[first.server].serial = state->server.nextSerial++;

    gate->release();
    collectAll();
    EXPECT_FALSE(state->server.connections.at(first.server).answering);
    char byte;
    EXPECT_LT(read(pair[1], &byte, 1), 0) << "nothing was written to the later connection";
    EXPECT_EQ(statusTexts(), std::vector<std::string>{"Geprint: x"}) << "the status bar still tells";
}

// At exit a piece that finishes within the grace is waited for; one that does not is
// left to a detached worker, which may finish later, after the state is gone, without harm.
TEST_F(BackgroundWork, ExitWaitsBrieflyThenLeavesRunningWorkBehind) {
    auto quick = std::make_shared<Gate>();
    submitWork(*state, connect().server, gatedWork(quick, "{}"));
    while (quick->entered < 1) usleep(1000);
    std::thread opener([quick] {
        usleep(100 * 1000);
        quick->release();
    });
    EXPECT_TRUE(stopBackgroundWork(*state)) << "the workers were joined";
    opener.join();
    EXPECT_EQ(quick->left, 1);

    TearDown();
    SetUp();
    auto stuck = std::make_shared<Gate>();
    submitWork(*state, connect().server, gatedWork(stuck, "{}"));
    while (stuck->entered < 1) usleep(1000);
    EXPECT_FALSE(stopBackgroundWork(*state)) << "the workers were detached";
    closeServer(state->server);
    state.reset();
    EXPECT_EQ(stuck->left, 0) << "the state went while the piece still ran";
    stuck->release();
    for (int i = 0; i < 1000 && stuck->left == 0; ++i) usleep(1000);
    EXPECT_EQ(stuck->left, 1);
}

}  // namespace
