// Port selection at start-up: busy ports are skipped, a silent listener costs the
// probe's 600 ms, a running shell is handed over to, and a full range is reported.
// These tests hold ports of the shell's range themselves; when another program
// already holds one, they skip rather than guess.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "support/shell_process.h"

namespace {

int holdPort(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Holds the first `count` ports of the range, or none (and returns false).
bool holdRange(int count, std::vector<int>& held) {
    for (int port = 8377; port < 8377 + count; ++port) {
        int fd = holdPort(port);
        if (fd < 0) {
            for (int h : held) close(h);
            held.clear();
            return false;
        }
        held.push_back(fd);
    }
    return true;
}

int waitExit(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 1500; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(10000);
    }
    return -2;
}

TEST(PortSelection, SkipsPortsHeldByOtherProgramsAfterTheirProbe) {
    std::vector<int> held;
    if (!holdRange(2, held)) GTEST_SKIP() << "ports 8377-8378 are in use here";
    auto start = std::chrono::steady_clock::now();
    ShellProcess shell;
    ASSERT_TRUE(startShell(shell));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(shell.port, 8379);
    // Both held ports accept the probe's connection and never answer: 600 ms each.
    EXPECT_GE(took, std::chrono::milliseconds(1200));
    EXPECT_EQ(httpRequest(8379, "GET", "/api/ping").status, 200);
    EXPECT_EQ(stopShell(shell), 0);
    for (int fd : held) close(fd);
}

TEST(PortSelection, HandsOverToARunningShell) {
    std::vector<int> none;
    if (!holdRange(1, none)) GTEST_SKIP() << "port 8377 is in use here";
    close(none[0]);
    ShellProcess first;
    ASSERT_TRUE(startShell(first));
    ASSERT_EQ(first.port, 8377);
    ShellProcess second;
    EXPECT_FALSE(startShell(second));
    EXPECT_EQ(waitForLine(second, "message: "),
              "message: info Corvana 1.0.1 | Corvana draait al (127.0.0.1:8377).\\nGebruik de reeds geopende instantie.");
    EXPECT_EQ(waitExit(second.pid), 0);
    EXPECT_EQ(std::count_if(second.lines.begin(), second.lines.end(),
                            [](const std::string& l) { return l.rfind("title: ", 0) == 0; }),
              0) << "no window opens";
    second.pid = -1;
    stopShell(second);
    EXPECT_EQ(stopShell(first), 0);
}

TEST(PortSelection, ReportsAFullRange) {
    std::vector<int> held;
    if (!holdRange(11, held)) GTEST_SKIP() << "a port of 8377-8387 is in use here";
    ShellProcess shell;
    EXPECT_FALSE(startShell(shell));
    EXPECT_EQ(waitForLine(shell, "message: ", 15000),
              "message: error Corvana | Geen vrije poort op 127.0.0.1.\\nBezette poorten: 8377, 8378, 8379, 8380, "
              "8381, 8382, 8383, 8384, 8385, 8386, 8387");
    EXPECT_EQ(waitExit(shell.pid), 0);
    shell.pid = -1;
    stopShell(shell);
    for (int fd : held) close(fd);
}

TEST(StartUp, PicksTheFirstReportArgumentAndCreatesTheDataFolder) {
    std::string dir = makeTempDir();
    writeFile(dir + "empty.cvn", "");
    writeFile(dir + "notes.txt", "x");
    ShellProcess shell;
    ASSERT_TRUE(startShellIn(shell, dir, {dir + "missing.cvn", dir + "empty.cvn", dir + "notes.txt"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "datasets"));
    EXPECT_EQ(std::count_if(shell.lines.begin(), shell.lines.end(),
                            [](const std::string& l) { return l.find("open=1") != std::string::npos; }),
              0);
    EXPECT_EQ(stopShell(shell), 0);

    // A plain file named "datasets" does not stop the start.
    dir = makeTempDir();
    writeFile(dir + "datasets", "not a folder");
    ASSERT_TRUE(startShellIn(shell, dir));
    EXPECT_EQ(httpRequest(shell.port, "GET", "/api/ping").status, 200);
    EXPECT_EQ(stopShell(shell), 0);
}

}  // namespace
