// The desktop module loader with bytes that cannot be a desktop module: each one is
// refused with a reason and no host, so the shell can stay headless. (The real module
// is loaded by the desktop window test.)
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "platform/host.h"

namespace {

// A real shared object without the module's entry: the zlib the shell links.
std::string sharedObjectBytes() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&zlibVersion), &info) || !info.dli_fname) return "";
    std::ifstream in(info.dli_fname, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DesktopLoader, RefusesWhatIsNotADesktopModule) {
    std::string zlib = sharedObjectBytes();
    ASSERT_GT(zlib.size(), 1000u);
    const struct { const char* name; std::string bytes; const char* reason; } cases[] = {
        {"empty", "", "too short"},
        {"not an object", std::string(4096, 'x'), "invalid ELF header"},
        {"no entry", zlib, "has no corvanaDesktopHost"},
    };
    for (const auto& c : cases) {
        std::string err;
        const Host* host =
            loadDesktopModule(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), err);
        EXPECT_EQ(host, nullptr) << c.name;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.name << ": " << err;
    }
}

}  // namespace
