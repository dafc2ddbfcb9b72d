// The canvas sends its command data through the designer's one command runner.

export { runCommand, runCommands } from '../editor/runCommand';
