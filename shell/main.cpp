// The executable's entry point: one ShellState for the whole process.
#include "shell/shell.h"

int main(int argc, char** argv) {
    static ShellState state;
    return runShell(state, argc, argv);
}
