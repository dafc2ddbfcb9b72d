#include "support/shell_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Uses the steady clock so deadlines are not moved by changes to the wall clock.
static long long nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// mkdtemp fills in the XXXXXX in place; failure gives empty text, and the trailing slash lets
// callers append file names directly.
std::string makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "corvana-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) + "/" : "";
}

void copyShellInto(const std::string& dir) {
    // Overwrites so copying into a folder that already holds the executable does not throw.
    fs::copy_file(CORVANA_EXE, dir + "corvana", fs::copy_options::overwrite_existing);
}

void removeTree(const std::string& dir) {
    // The error_code overload swallows failures instead of throwing; the empty check skips a
    // failed makeTempDir result.
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}

// Reads the whole file as bytes; a file that cannot be opened yields empty text.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool startShell(ShellProcess& shell, const std::vector<std::string>& args,
                const std::map<std::string, std::string>& env) {
    std::string dir = makeTempDir();
    copyShellInto(dir);
    return startShellIn(shell, dir, args, env);
}

bool startShellIn(ShellProcess& shell, const std::string& dir, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env) {
    // Copies only when absent, so a test can prepare the folder and its executable beforehand.
    if (!fs::exists(dir + "corvana")) copyShellInto(dir);
    // A shell that has already exited must not take the test down with it.
    signal(SIGPIPE, SIG_IGN);
    shell.dir = dir;
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        // Set before the caller's variables, so `env` can override CORVANA_HEADLESS.
        setenv("CORVANA_HEADLESS", "1", 1);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        // `storage` owns the strings so the argv pointers stay valid up to execv; argv[0] is the
        // copied program's path.
        std::vector<std::string> storage = {dir + "corvana"};
        storage.insert(storage.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& s : storage) argv.push_back(s.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv failed; _exit skips the parent's atexit handlers and stdio
        // flushing in the child.
        _exit(127);
    }
    // The parent closes the child's ends so a read sees end of file once the shell exits.
    close(in[0]);
    close(out[1]);
    shell.pid = pid;
    shell.input = in[1];
    shell.output = out[0];
    std::string status = waitForLine(shell, "status: http://127.0.0.1:", 8000);
    if (status.empty()) return false;
    shell.port = std::atoi(status.c_str() + std::string("status: http://127.0.0.1:").size());
    return shell.port > 0;
}

std::string waitForLine(ShellProcess& shell, const std::string& prefix, int timeoutMillis) {
    long long deadline = nowMillis() + timeoutMillis;
    // `next` survives across reads within one call, so lines already checked are not scanned
    // again; `taken` is resized to match `lines`.
    for (size_t next = 0;;) {
        shell.taken.resize(shell.lines.size(), false);
        for (; next < shell.lines.size(); ++next) {
            if (shell.taken[next] || shell.lines[next].rfind(prefix, 0) != 0) continue;
            shell.taken[next] = true;
            return shell.lines[next];
        }
        long long left = deadline - nowMillis();
        // A negative `output` means end of file was seen, so no further lines can arrive.
        if (left <= 0 || shell.output < 0) return "";
        pollfd p{shell.output, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        ssize_t n = read(shell.output, buffer, sizeof buffer);
        // End of file or a read error closes the pipe; the loop scans once more, then returns
        // empty.
        if (n <= 0) {
            close(shell.output);
            shell.output = -1;
            continue;
        }
        shell.partial.append(buffer, static_cast<size_t>(n));
        // Only complete lines are stored; bytes after the last newline wait in `partial`.
        for (size_t end; (end = shell.partial.find('\n')) != std::string::npos;) {
            shell.lines.push_back(shell.partial.substr(0, end));
            shell.partial.erase(0, end + 1);
        }
    }
}

void sendLine(ShellProcess& shell, const std::string& line) {
    std::string text = line + "\n";
    // SIGPIPE is ignored in startShellIn, so writing to an exited shell fails here rather than
    // killing the test.
    ssize_t ignored = write(shell.input, text.data(), text.size());
    (void)ignored;
}

int stopShell(ShellProcess& shell) {
    int code = -1;
    if (shell.pid > 0) {
        sendLine(shell, "close");
        int status = 0;
        for (int i = 0; i < 500; ++i) {
            if (waitpid(shell.pid, &status, WNOHANG) == shell.pid) {
                // Waits up to 500 × 10 ms = 5 s; death by signal maps to 128 plus the signal, e.g.
                // SIGTERM 15 gives 143. A shell still running is killed, reaped, and reported as
                // -1.
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            usleep(10000);
        }
        if (code < 0) {
            kill(shell.pid, SIGKILL);
            waitpid(shell.pid, &status, 0);
        }
    }
    if (shell.input >= 0) close(shell.input);
    if (shell.output >= 0) close(shell.output);
    removeTree(shell.dir);
    // Resets pid and descriptors to -1, so a second stopShell does nothing.
    shell = ShellProcess{};
    return code;
}

int connectTo(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string rawExchange(int port, const std::string& bytes, int timeoutMillis) {
    int fd = connectTo(port);
    if (fd < 0) return "";
    size_t sent = 0;
    while (sent < bytes.size()) {
        // Loops because send may accept only part of the bytes; MSG_NOSIGNAL keeps a closed peer
        // from raising SIGPIPE.
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    std::string answer;
    long long deadline = nowMillis() + timeoutMillis;
    for (;;) {
        long long left = deadline - nowMillis();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        // Reading stops on timeout, close or error, and whatever arrived so far is returned.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buffer[65536];
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
}

HttpAnswer parseAnswer(const std::string& raw) {
    HttpAnswer a;
    a.raw = raw;
    size_t end = raw.find("\r\n\r\n");
    // With no blank line ending the head, only `raw` is set and status stays 0.
    if (end == std::string::npos) return a;
    a.head = raw.substr(0, end + 4);
    a.body = raw.substr(end + 4);
    std::istringstream lines(raw.substr(0, end));
    std::getline(lines, a.statusLine);
    if (!a.statusLine.empty() && a.statusLine.back() == '\r') a.statusLine.pop_back();
    // In "HTTP/1.1 200 OK" the code starts at offset 9; twelve characters guarantee all three
    // digits.
    if (a.statusLine.size() >= 12) a.status = std::atoi(a.statusLine.c_str() + 9);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The value starts two characters after the colon, skipping ": "; a repeated header keeps
        // only its last value.
        a.headers[name] = line.substr(colon + 2);
    }
    return a;
}

HttpAnswer httpRequest(int port, const std::string& method, const std::string& target, const std::string& body,
                       const std::vector<std::string>& extraHeaders) {
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
    for (const auto& h : extraHeaders) request += h + "\r\n";
    // POST always gets Content-Length, even with an empty body, so the server knows no body
    // follows.
    if (!body.empty() || method == "POST") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    return parseAnswer(rawExchange(port, request));
}
