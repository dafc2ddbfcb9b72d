// Child processes: started from an argument vector (never through a shell) in a
// process group of their own, observed without waiting, and ended with SIGKILL
// followed by a bounded wait. The child's standard streams go to /dev/null, since
// the shell's own standard output may carry the headless line protocol.
#include "platform/platform.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

int startProcess(const std::vector<std::string>& args, std::string& err) {
    if (args.empty()) {
        err = "no program";
        return -1;
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    for (int fd = 0; fd < 3; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // A group of its own, so that ending it also ends the helpers it started.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    pid_t pid = -1;
    int result = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        err = std::strerror(result);
        return -1;
    }
    return pid;
}

bool processHasEnded(int pid, int& exitCode) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == 0) return false;
    if (r < 0) {
        exitCode = -1;  // already reaped or never ours: treat as ended, badly
        return true;
    }
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

void killProcess(int pid, int waitMillis) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    int exitCode = 0;
    long long deadline = monotonicMillis() + waitMillis;
    while (!processHasEnded(pid, exitCode) && monotonicMillis() < deadline) sleepMillis(5);
}
