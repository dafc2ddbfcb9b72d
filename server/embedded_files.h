// The front end's built files, compiled into the executable at build time.
#pragma once

#include <cstddef>

struct EmbeddedFile {
    const char* path;  // URL path as built, beginning with "/"
    const unsigned char* bytes;
    size_t size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const size_t kEmbeddedFileCount;
