#pragma once
// The process's main heap, set up for a start that allocates a few megabytes
// at once. Left alone, the C library grows the heap 132 KB at a time and every
// 4 KB page of it costs a page fault on first touch (about 600 of them in a
// start, 10-14 µs each on a virtual machine). Set up, the heap keeps a pad of
// several megabytes at its top, and where the kernel gives transparent huge
// pages to memory that asks for them, the grown part asks: each whole 2 MB of
// it costs one fault.
#include <cstddef>
#include <string_view>

class ProcessHeap {
public:
    struct Setup {
        bool applied = false;        // the pad is in place and the heap grew by it
        std::size_t grownBytes = 0;  // how far the break moved
        bool hugePages = false;      // the grown part asks for huge pages
    };

    // The free room kept at the heap's top, and the size of its first step.
    static constexpr std::size_t kPadBytes = std::size_t{4} << 20;

    // First thing in `main`, before other threads start: reads the kernel's
    // mode from /sys/kernel/mm/transparent_hugepage/enabled. Where huge pages
    // are off (or the file is missing) nothing changes. Only the first call of
    // a process acts; later ones return its result.
    static Setup prepare();
    // The same with the mode's text given (tests run it in a child process).
    static Setup prepare(std::string_view kernelMode);

    // Whether the mode's text ("always [madvise] never") gives huge pages to
    // memory that asks for them.
    static bool grantsHugePages(std::string_view kernelMode);

    // First thing on a thread whose early work waits on page faults (a
    // thread that loads fonts or decodes pictures while something waits for
    // it): the heap of the thread's C library arena asks for huge pages. Its
    // first 2 MB were touched when the arena was made, so that no fault there
    // can get a huge page; in a fresh arena (whose heap starts with the pad's
    // room, after prepare()) one block kept for good (address space, no
    // memory) spans the rest of them, and the thread's blocks come from the
    // second 2 MB, one fault for all. The heap is found from a fresh
    // block's address and advised only once the kernel's mappings confirm an
    // arena heap's layout (read-write from the heap's 64 MB boundary, reserved
    // up to the next); only where the kernel grants huge pages and can say
    // which mapping holds an address (Linux 6.11 on). Returns whether the heap
    // asks now; false changes nothing. Costs up to 2 MB of memory per arena.
    static bool adviseThreadHeap();
    // The same with the mode's text given (tests).
    static bool adviseThreadHeap(std::string_view kernelMode);

    // Threads that have no C library arena yet share the arenas made so far
    // and at most `newArenas` more, instead of each making one (a 64 MB
    // reservation trimmed by munmap, mprotects, and first-touch faults in
    // every new heap, for threads that mostly allocate a few kilobytes).
    // Call it once the threads that need arenas of their own (those calling
    // adviseThreadHeap) have made theirs. The C library fixes the limit when it
    // would next make an arena, so only the first call of a process acts, and
    // only while no thread has made an arena past the library's own limit.
    // Returns the limit set (arenas in all, the main one included), or 0.
    static std::size_t shareThreadArenas(std::size_t newArenas);
    // The arenas the C library has made so far, the main one included; 0 when
    // it cannot tell.
    static std::size_t arenaCount();
};
