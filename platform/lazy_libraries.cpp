// Binding of the stubs cmake/LazyLibraries.cmake writes for libraries that only some commands use
// (the proxy's libcurl, the SQL sources' libpq, SQLite and libsecret). A stub jumps to its function
// once bound; before that it lands in corvana_lazy_bind with its record in r11, which keeps the
// caller's argument registers, loads the library, stores the function's address in the record and
// jumps on, so the call goes ahead as if it had been linked. Racing first calls bind the same address.
#if defined(__x86_64__) && defined(CORVANA_LAZY_LIBRARIES)
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Laid out as the generated records are: address (0 until bound), library soname, function name.
struct LazySymbol {
    void* address;
    const char* library;
    const char* name;
};

}  // namespace

// A library that was there when the executable was built but is gone now cannot be worked around:
// the process ends with a message naming it, as the dynamic loader would have refused to start.
extern "C" __attribute__((visibility("hidden"), used)) void* corvanaLazyBind(LazySymbol* symbol) {
    // The loader counts references, so a library already loaded is found without loading it again.
    void* library = dlopen(symbol->library, RTLD_NOW | RTLD_LOCAL);
    void* address = library ? dlsym(library, symbol->name) : nullptr;
    if (!address) {
        std::fprintf(stderr, "corvana: cannot load %s from %s: %s\n", symbol->name, symbol->library, dlerror());
        std::abort();
    }
    __atomic_store_n(&symbol->address, address, __ATOMIC_RELEASE);
    return address;
}

// Saves the six integer and eight vector argument registers and rax (the vector count of a variadic
// call such as curl_easy_setopt), binds, restores them and jumps to the function with the caller's
// return address still on the stack.
__asm__(
    ".text\n"
    ".globl corvana_lazy_bind\n"
    ".hidden corvana_lazy_bind\n"
    ".type corvana_lazy_bind, @function\n"
    "corvana_lazy_bind:\n"
    " pushq %rbp\n movq %rsp, %rbp\n andq $-16, %rsp\n subq $192, %rsp\n"
    " movq %rdi, 0(%rsp)\n movq %rsi, 8(%rsp)\n movq %rdx, 16(%rsp)\n movq %rcx, 24(%rsp)\n"
    " movq %r8, 32(%rsp)\n movq %r9, 40(%rsp)\n movq %rax, 48(%rsp)\n"
    " movdqa %xmm0, 64(%rsp)\n movdqa %xmm1, 80(%rsp)\n movdqa %xmm2, 96(%rsp)\n movdqa %xmm3, 112(%rsp)\n"
    " movdqa %xmm4, 128(%rsp)\n movdqa %xmm5, 144(%rsp)\n movdqa %xmm6, 160(%rsp)\n movdqa %xmm7, 176(%rsp)\n"
    " movq %r11, %rdi\n call corvanaLazyBind\n movq %rax, %r11\n"
    " movq 0(%rsp), %rdi\n movq 8(%rsp), %rsi\n movq 16(%rsp), %rdx\n movq 24(%rsp), %rcx\n"
    " movq 32(%rsp), %r8\n movq 40(%rsp), %r9\n movq 48(%rsp), %rax\n"
    " movdqa 64(%rsp), %xmm0\n movdqa 80(%rsp), %xmm1\n movdqa 96(%rsp), %xmm2\n movdqa 112(%rsp), %xmm3\n"
    " movdqa 128(%rsp), %xmm4\n movdqa 144(%rsp), %xmm5\n movdqa 160(%rsp), %xmm6\n movdqa 176(%rsp), %xmm7\n"
    " movq %rbp, %rsp\n popq %rbp\n jmpq *%r11\n"
    ".size corvana_lazy_bind, .-corvana_lazy_bind\n");
#endif
