#include "lazy/LazyBinding.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

std::mutex& lazyBindingMutex() {
    static std::mutex m;
    return m;
}

std::atomic<std::size_t> lazyLoadedCount{0};

[[noreturn]] void lazyBindingFailed(const char* what, const char* name) {
    const char* why = dlerror();
    std::fprintf(stderr, "cannot load %s %s: %s\n", what, name, why ? why : "not found");
    std::fflush(stderr);
    _exit(127);
}

}  // namespace

// The stubs' common path: keeps every argument register (integer, vector,
// and %al's count of vector arguments of variadic calls) across the binding,
// then jumps into the real function as if the stub had been it.
asm(R"(
    .text
    .globl ov_lazy_trampoline
    .hidden ov_lazy_trampoline
    .type ov_lazy_trampoline,@function
ov_lazy_trampoline:
    push %rbp
    mov %rsp, %rbp
    sub $192, %rsp
    mov %rdi, 0(%rsp)
    mov %rsi, 8(%rsp)
    mov %rdx, 16(%rsp)
    mov %rcx, 24(%rsp)
    mov %r8, 32(%rsp)
    mov %r9, 40(%rsp)
    mov %rax, 48(%rsp)
    movdqa %xmm0, 64(%rsp)
    movdqa %xmm1, 80(%rsp)
    movdqa %xmm2, 96(%rsp)
    movdqa %xmm3, 112(%rsp)
    movdqa %xmm4, 128(%rsp)
    movdqa %xmm5, 144(%rsp)
    movdqa %xmm6, 160(%rsp)
    movdqa %xmm7, 176(%rsp)
    mov %r10, %rdi
    mov %r11, %rsi
    call ov_lazy_bind@PLT
    mov %rax, %r11
    mov 0(%rsp), %rdi
    mov 8(%rsp), %rsi
    mov 16(%rsp), %rdx
    mov 24(%rsp), %rcx
    mov 32(%rsp), %r8
    mov 40(%rsp), %r9
    mov 48(%rsp), %rax
    movdqa 64(%rsp), %xmm0
    movdqa 80(%rsp), %xmm1
    movdqa 96(%rsp), %xmm2
    movdqa 112(%rsp), %xmm3
    movdqa 128(%rsp), %xmm4
    movdqa 144(%rsp), %xmm5
    movdqa 160(%rsp), %xmm6
    movdqa 176(%rsp), %xmm7
    leave
    jmp *%r11
    .size ov_lazy_trampoline, .-ov_lazy_trampoline
)");

extern "C" void* ov_lazy_bind(OvLazyTable* table, std::size_t index) {
    std::lock_guard lock(lazyBindingMutex());
    if (!__atomic_load_n(&table->bound, __ATOMIC_ACQUIRE)) {
        // Local: the library's symbols stay out of the global scope, so it
        // never interposes on anything the program already uses. Lazy: the
        // functions its tree calls are bound as they are first called (a
        // sixth of the instructions of loading libcurl's tree went to binding
        // all of them up front); the listed ones are looked up right below.
        void* handle = dlopen(table->soname, RTLD_LAZY | RTLD_LOCAL);
        if (!handle) lazyBindingFailed("library", table->soname);
        for (std::size_t i = 0; i < table->count; ++i) {
            void* function = dlsym(handle, table->names[i]);
            if (!function) lazyBindingFailed("function", table->names[i]);
            __atomic_store_n(&table->slots[i], function, __ATOMIC_RELEASE);
        }
        __atomic_store_n(&table->bound, std::size_t{1}, __ATOMIC_RELEASE);
        lazyLoadedCount.fetch_add(1, std::memory_order_relaxed);
    }
    return table->slots[index];
}

std::size_t LazyBinding::loadedLibraries() { return lazyLoadedCount.load(std::memory_order_relaxed); }
