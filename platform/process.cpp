// Child processes: started from an argument vector (never through a shell) in a
// process group of their own, observed without waiting, and ended with SIGKILL to
// the whole group followed by a bounded wait. A child is killed by the kernel when
// the shell ends, however it ends, so no browser outlives a killed shell. The
// child's standard streams go to /dev/null, since the shell's own standard output
// may carry the headless line protocol.
#include "platform/platform.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

// Runs in the forked child, so only async-signal-safe calls: the shell may have
// worker threads whose locks were copied mid-use. A failed exec sends its errno
// back through `report`, which closes by itself on a successful exec.
[[noreturn]] static void becomeChild(char* const* argv, int report, pid_t shell) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != shell) _exit(127);  // the shell ended before the line above took hold
    setpgid(0, 0);  // a group of its own, so that ending it also ends the helpers it started
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);  // the shell ignores it; exec keeps an ignored signal ignored
    int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
    syscall(SYS_close_range, 3, ~0U, CLOSE_RANGE_CLOEXEC);
    execve(argv[0], argv, environ);
    int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(127);
}

int startProcess(const std::vector<std::string>& args, std::string& err) {
    if (args.empty()) {
        err = "no program";
        return -1;
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        err = std::strerror(errno);
        return -1;
    }
    pid_t shell = getpid();
    pid_t pid = fork();
    if (pid == 0) becomeChild(argv.data(), report[1], shell);
    int forkError = errno;
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        err = std::strerror(forkError);
        return -1;
    }
    int execError = 0;
    ssize_t n;
    do n = read(report[0], &execError, sizeof execError); while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof execError)) {
        waitpid(pid, nullptr, 0);
        err = std::strerror(execError);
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

// The group goes first: the browser's helpers must not outlive it.
void killProcess(int pid, int waitMillis) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    int exitCode = 0;
    long long deadline = monotonicMillis() + waitMillis;
    while (!processHasEnded(pid, exitCode) && monotonicMillis() < deadline) sleepMillis(5);
}
