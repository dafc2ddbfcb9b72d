// How a command refuses: it throws `CommandRejected`, the store catches it and answers with the code and
// message. The working copy is thrown away with it, so a refused command never leaves a half change.

export class CommandRejected extends Error {
  constructor(readonly code: string, message: string) {
    super(message);
    this.name = 'CommandRejected';
  }
}

/** Refuses the running command. */
export function reject(code: string, message: string): never {
  throw new CommandRejected(code, message);
}

export function invalidArgs(message: string): never {
  return reject('invalid-args', message);
}
