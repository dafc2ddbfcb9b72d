// Builds without GTK and WebKitGTK have no desktop host; the headless host serves.
#include "platform/host.h"

const Host* desktopHost() { return nullptr; }
