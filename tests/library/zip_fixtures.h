// Report containers for the library tests: real ZIP files made with libarchive,
// and hand-built ones whose central directory states sizes the data does not have.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using ZipEntries = std::vector<std::pair<std::string, std::string>>;  // name, bytes

void makeContainer(const std::string& path, const ZipEntries& entries);
// One deflated entry whose directory records `declaredSize` as its uncompressed size.
void makeLyingContainer(const std::string& path, const std::string& name, const std::string& bytes,
                        uint32_t declaredSize);
ZipEntries readContainer(const std::string& path);  // every entry, in archive order
