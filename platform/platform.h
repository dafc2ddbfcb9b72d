// The Linux layer under the shell: loopback sockets, time, the executable's folder,
// environment and signals. Everything above it is free of platform calls, so another
// operating system is one more implementation of these functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct pollfd;

/* sockets.cpp */
// Results of socketReceive besides a positive byte count.
constexpr long kPeerClosed = 0;
constexpr long kWouldBlock = -1;
constexpr long kSocketBroken = -2;

int listenLoopback(int port, std::string& err);  // non-blocking listener on 127.0.0.1, or -1
constexpr int kNoClientWaiting = -1;
constexpr int kOutOfDescriptors = -2;  // accept failed for lack of descriptors (or memory)
int acceptClient(int listener);         // non-blocking client, or one of the two above
long socketReceive(int fd, char* buffer, size_t size);
long socketSend(int fd, const char* data, size_t size);  // bytes taken, 0 would block, -1 broken
void socketShutdownWrite(int fd);
void socketClose(int fd);
int connectLoopback(int port);  // plain blocking connect to 127.0.0.1, or -1
bool waitForDescriptors(std::vector<pollfd>& fds, int timeoutMillis);

/* system.cpp */
long long monotonicMillis();
void sleepMillis(int millis);
std::string executableDir();  // with a trailing '/'
std::string environmentValue(const char* name);
void raiseDescriptorLimit();

/* process.cpp */
int startProcess(const std::vector<std::string>& args, std::string& err);  // pid, or -1 when it cannot start
bool processHasEnded(int pid, int& exitCode);  // never waits; reaps the process once it has ended
void killProcess(int pid, int waitMillis);     // SIGKILL to its group, then waits at most waitMillis

/* temp_files.cpp */
enum class CreateOutcome { Created, Exists, Failed };
std::string temporaryFolder();  // $TMPDIR, else /tmp; with a trailing '/'
CreateOutcome createPrivateFile(const std::string& path, std::string_view bytes);  // exclusive, mode 0600
CreateOutcome createPrivateFolder(const std::string& path);                        // exclusive, mode 0700
void removeFile(const std::string& path);
void removeFolderTree(const std::string& path);  // never follows a symbolic link

/* user_folders.cpp */
bool folderIsWritable(const std::string& path);
std::string userDataHome();  // $XDG_DATA_HOME or ~/.local/share, with a trailing '/'; "" when unknown

/* file_writer.cpp */
bool writeAll(int fd, std::string_view bytes);  // every byte, resuming after interruptions
struct FileWriter {
    int fd = -1;
    bool failed = false;    // a write failed: closeWriter answers false and removes the file
    std::string path;
    std::string gathered;   // small pieces not yet written
};
CreateOutcome openPrivateWriter(const std::string& path, FileWriter& writer);  // exclusive, mode 0600
void writePiece(FileWriter& writer, std::string_view bytes);
bool closeWriter(FileWriter& writer);  // false when anything failed; the file is then removed

/* send_file.cpp */
struct MappedRange {
    uintptr_t start, end;  // addresses of a mapping of the executable file
    long long fileOffset;  // where `start` lies in the file
};
int openExecutableFile();  // the running executable, read-only, or -1
std::vector<MappedRange> executableMappings();
long long fileOffsetOf(const std::vector<MappedRange>& ranges, const void* bytes, size_t size);  // -1: not mapped
long socketSendFile(int fd, int file, long long offset, size_t size);  // as socketSend
long socketSendMore(int fd, const char* data, size_t size);  // as socketSend; more follows at once

/* file_copy.cpp */
// The first `count` bytes (fewer when the file is shorter) and the size; false when it cannot be read.
bool readFileHead(const std::string& path, size_t count, std::string& head, long long& size);
bool copyFileReplacing(const std::string& from, const std::string& to);
