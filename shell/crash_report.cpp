// The crash report. A fatal signal writes four lines to "crash-report.txt" beside
// the executable and ends the process with exit code 0. The handlers run on their
// own stack, so a stack overflow is caught too, and use only async-signal-safe
// calls: the path and texts are prepared before any fault can happen.
#include "shell/shell.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

char gReportPath[4096];
uintptr_t gStackTop = 0;    // an address near the top of the main stack
uintptr_t gStackLimit = 0;  // how far the main stack may grow
alignas(16) char gAlternateStack[64 * 1024];

// The operating system's exception codes and what the report says for each.
struct CrashText {
    uint32_t code;
    const char* text;
};
const CrashText kCrashTexts[] = {
    {0xC0000005, "Invalid memory access"},
    {0xC000008C, "Array bounds exceeded"},
    {0x80000003, "Debugger breakpoint reached"},
    {0x80000002, "Misaligned data access"},
    {0xC000008D, "Denormal floating-point operand"},
    {0xC000008E, "Division by zero (floating-point)"},
    {0xC000008F, "Inexact floating-point result"},
    {0xC0000090, "Invalid floating-point operation"},
    {0xC0000091, "Floating-point overflow (exponent to great)"},
    {0xC0000092, "Floating-point stack overflow or underflow"},
    {0xC0000093, "Floating-point underflow (exponent too small)"},
    {0xC000001D, "Illegal instruction"},
    {0xC0000006, "Memory page error"},
    {0xC0000094, "Division by zero "},
    {0xC0000095, "Integer overflow"},
    {0xC0000026, "Exception handler returned unknown value"},
    {0xC0000025, "Exception handler tried to continue after non-continuable exception"},
    {0xC0000096, "Privileged instruction"},
    {0x80000004, "Single step trap"},
    {0xC00000FD, "Stack overflow"},
};

bool isStackOverflow(uintptr_t address) {
    if (gStackTop == 0 || address >= gStackTop) return false;
    uintptr_t lowest = gStackTop > gStackLimit ? gStackTop - gStackLimit : 0;
    uintptr_t guard = 1024 * 1024;  // the guard area and what lies just below the stack's reach
    return address + guard >= lowest;
}

uint32_t exceptionCodeFor(int sig, const siginfo_t* info) {
    switch (sig) {
        case SIGSEGV:
            return isStackOverflow(reinterpret_cast<uintptr_t>(info->si_addr)) ? 0xC00000FD : 0xC0000005;
        case SIGFPE:
            switch (info->si_code) {
                case FPE_INTDIV: return 0xC0000094;
                case FPE_INTOVF: return 0xC0000095;
                case FPE_FLTDIV: return 0xC000008E;
                case FPE_FLTOVF: return 0xC0000091;
                case FPE_FLTUND: return 0xC0000093;
                case FPE_FLTRES: return 0xC000008F;
                case FPE_FLTINV: return 0xC0000090;
                default: return 0xC0000090;
            }
        case SIGILL: return info->si_code == ILL_PRVOPC ? 0xC0000096 : 0xC000001D;
        case SIGBUS: return info->si_code == BUS_ADRALN ? 0x80000002 : 0xC0000006;
        case SIGTRAP: return info->si_code == TRAP_TRACE ? 0x80000004 : 0x80000003;
        default: return 0xC0000005;
    }
}

// Appends text to a fixed buffer without allocating.
struct LineBuffer {
    char bytes[512];
    size_t length = 0;
    void add(const char* s) {
        while (*s && length < sizeof bytes) bytes[length++] = *s++;
    }
    void addSigned(int32_t value) {
        char digits[16];
        int n = 0;
        int64_t v = value;
        bool negative = v < 0;
        if (negative) v = -v;
        do { digits[n++] = static_cast<char>('0' + v % 10); v /= 10; } while (v > 0);
        if (negative) add("-");
        while (n > 0 && length < sizeof bytes) bytes[length++] = digits[--n];
    }
};

void writeCrashReport(int sig, siginfo_t* info, void*) {
    uint32_t code = exceptionCodeFor(sig, info);
    const char* text = "Unknown error code";
    for (const CrashText& t : kCrashTexts)
        if (t.code == code) text = t.text;
    LineBuffer report;
    report.add("errorCode: ");
    report.addSigned(static_cast<int32_t>(code));
    report.add("\r\nerror: ");
    report.add(text);
    report.add("\r\nline: -1\r\nfile: source positions are not recorded in this build\r\n");
    int fd = open(gReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ssize_t ignored = write(fd, report.bytes, report.length);
        (void)ignored;
        close(fd);
    }
    _exit(0);
}

}  // namespace

void installCrashHandler(const std::string& programDir) {
    std::string path = programDir + "crash-report.txt";
    if (path.size() < sizeof gReportPath) std::memcpy(gReportPath, path.c_str(), path.size() + 1);
    int top = 0;
    gStackTop = reinterpret_cast<uintptr_t>(&top);
    rlimit limit{};
    gStackLimit = getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur
                                                                                          : 8 * 1024 * 1024;
    stack_t alternate{};
    alternate.ss_sp = gAlternateStack;
    alternate.ss_size = sizeof gAlternateStack;
    sigaltstack(&alternate, nullptr);
    struct sigaction action{};
    action.sa_sigaction = writeCrashReport;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP}) sigaction(sig, &action, nullptr);
}
