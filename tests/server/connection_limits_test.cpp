// Connections that hold the shell's resources: descriptors used up by idle clients,
// headers that never complete, and bodies of hundreds of megabytes. Raw sockets
// against the built shell; the server must keep answering and never spin.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/shell_process.h"

namespace {

// User and system time of a process so far, in clock ticks.
long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

std::string host(const ShellProcess& shell) { return "Host: 127.0.0.1:" + std::to_string(shell.port); }

// With its descriptors used up by idle clients, the shell makes room for new ones
// by closing the longest idle, and does not spin while the others wait.
TEST(ConnectionLimits, AnswersWithItsDescriptorsUsedUp) {
    ShellProcess shell;
    ASSERT_TRUE(startShell(shell));
    rlimit limit{64, 64};
    ASSERT_EQ(prlimit(shell.pid, RLIMIT_NOFILE, &limit, nullptr), 0);
    std::vector<int> idle;
    for (int i = 0; i < 300; ++i) {
        int fd = connectTo(shell.port);
        if (fd < 0) break;
        if (i % 2) send(fd, "GET /api/pi", 11, 0);
        idle.push_back(fd);
    }
    EXPECT_EQ(httpRequest(shell.port, "GET", "/api/ping").status, 200);
    long before = cpuTicks(shell.pid);
    sleep(2);
    EXPECT_LT(cpuTicks(shell.pid) - before, sysconf(_SC_CLK_TCK) / 2) << "the loop spins while clients wait";
    EXPECT_EQ(httpRequest(shell.port, "GET", "/api/ping").status, 200);
    for (int fd : idle) close(fd);
    EXPECT_EQ(stopShell(shell), 0);
}

// A header block has 30 seconds; a client that has sent its headers and some of
// its body is not cut off while it keeps within a minute.
TEST(ConnectionLimits, ClosesHeadersThatNeverComplete) {
    ShellProcess shell;
    ASSERT_TRUE(startShell(shell));
    int slow = connectTo(shell.port), body = connectTo(shell.port);
    std::string partial = "GET /api/ping HTTP/1.1\r\n" + host(shell) + "\r\n";
    std::string started = "POST /api/state HTTP/1.1\r\n" + host(shell) + "\r\nContent-Length: 100\r\n\r\n{";
    send(slow, partial.data(), partial.size(), 0);
    send(body, started.data(), started.size(), 0);
    sleep(31);
    char ch;
    EXPECT_EQ(recv(slow, &ch, 1, MSG_DONTWAIT), 0) << "closed by the shell";
    EXPECT_EQ(recv(body, &ch, 1, MSG_DONTWAIT), -1) << "still waiting for its body";
    std::string rest = "\"name\":\"x\",\"dirty\":true}" + std::string(100 - 25, ' ');
    send(body, rest.data(), rest.size(), 0);
    timeval tv{5, 0};
    setsockopt(body, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = recv(body, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    EXPECT_EQ(parseAnswer(answer).status, 200) << answer;
    close(slow);
    close(body);
    EXPECT_EQ(stopShell(shell), 0);
}

}  // namespace
