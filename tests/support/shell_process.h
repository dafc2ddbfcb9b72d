// Test support: runs the built `corvana` headless in a fresh temporary folder and
// speaks raw HTTP to it over loopback.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

struct ShellProcess {
    pid_t pid = -1;
    int input = -1;          // the shell's stdin
    int output = -1;         // the shell's stdout
    std::string dir;         // programDir, with a trailing '/'
    int port = 0;            // from the first status line
    std::vector<std::string> lines;  // every stdout line read so far
    std::vector<bool> taken;         // lines already returned by waitForLine
    std::string partial;
};

// Copies the executable into a new temporary folder (prepared by `prepare`, if given,
// before start) and starts it headless. Returns false when no status line came.
bool startShell(ShellProcess& shell, const std::vector<std::string>& args = {},
                const std::map<std::string, std::string>& env = {});
std::string makeTempDir();
void copyShellInto(const std::string& dir);  // puts the executable into `dir`
bool startShellIn(ShellProcess& shell, const std::string& dir, const std::vector<std::string>& args = {},
                  const std::map<std::string, std::string>& env = {});
// Returns the earliest line not returned before that begins with `prefix`, waiting
// for more output while there is none; empty text when none comes in time.
std::string waitForLine(ShellProcess& shell, const std::string& prefix, int timeoutMillis = 5000);
void sendLine(ShellProcess& shell, const std::string& line);
int stopShell(ShellProcess& shell);  // sends "close", returns the exit code; removes the folder
void removeTree(const std::string& dir);

struct HttpAnswer {
    int status = 0;          // 0 when nothing or garbage came back
    std::string statusLine;
    std::string head;        // the raw header block
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
    std::string raw;
};

// A plain blocking client connection to 127.0.0.1:port, or -1.
int connectTo(int port);
// Sends raw bytes and reads until the server closes (or the time runs out).
std::string rawExchange(int port, const std::string& bytes, int timeoutMillis = 5000);
HttpAnswer parseAnswer(const std::string& raw);
HttpAnswer httpRequest(int port, const std::string& method, const std::string& target,
                       const std::string& body = "", const std::vector<std::string>& extraHeaders = {});
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
