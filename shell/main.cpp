// The executable's entry point: `corvana render ...` renders without a window or a port;
// anything else starts the shell, with one ShellState for the whole process.
#include <cstdio>
#include <cstring>

#include "runner/runner.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "render") == 0) return runRenderCommand({argv + 2, argv + argc});
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return std::fputs(renderUsage(), stdout), 0;
    static ShellState state;
    return runShell(state, argc, argv);
}
