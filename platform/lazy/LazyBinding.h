#pragma once
// Shared libraries bound on first use. The build (cmake/LazyLibraries.cmake)
// gives every function the program calls from such a library a stub of the
// same name; the first call of any of them loads the library with dlopen,
// points every stub of that library at the real function and goes on into
// it. A program that never calls into the library never loads it, nor the
// libraries it depends on.
#include <cstddef>

extern "C" {

// One library's stubs, laid out by the generated assembly.
struct OvLazyTable {
    const char* soname;
    const char* const* names;
    void** slots;         // where each stub jumps; first to its binder
    std::size_t count;
    std::size_t bound;    // 1 once every slot holds the real function
};

// Loads the table's library (once), fills its slots and returns the real
// function of stub `index`. A library or function that cannot be found ends
// the program with the loader's own status, as a missing library at start
// would.
void* ov_lazy_bind(OvLazyTable* table, std::size_t index);
}

namespace LazyBinding {
// The number of lazily bound libraries loaded so far by this process.
std::size_t loadedLibraries();
}  // namespace LazyBinding
