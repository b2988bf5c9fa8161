#include "core/ProcessHeap.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

char* processHeapTestBreak() { return static_cast<char*>(::sbrk(0)); }

// Each case runs in a child process of its own: the set-up acts once per process.
int processHeapTestPrepare(const char* mode, bool expectApplied) {
    // As at a program's start: little free room at the heap's top, whatever
    // the test process did before the fork.
    ::malloc_trim(0);
    char* const before = processHeapTestBreak();
    const ProcessHeap::Setup setup = ProcessHeap::prepare(mode);
    if (setup.applied != expectApplied) return 2;
    if (!expectApplied) return processHeapTestBreak() == before && setup.grownBytes == 0 ? 0 : 3;
    if (setup.grownBytes < ProcessHeap::kPadBytes / 2) return 4;
    // The pad is there: a few megabytes of small blocks do not move the break.
    char* const padded = processHeapTestBreak();
    std::vector<void*> blocks;
    blocks.reserve(64);
    for (int i = 0; i < 48; ++i) blocks.push_back(std::malloc(48 << 10));
    const bool stayed = processHeapTestBreak() == padded;
    for (void* b : blocks) std::free(b);
    if (!stayed) return 5;
    // A second call changes nothing and reports the first.
    const ProcessHeap::Setup again = ProcessHeap::prepare(mode);
    if (again.applied != setup.applied || again.grownBytes != setup.grownBytes) return 6;
    if (processHeapTestBreak() != padded) return 7;
    return 0;
}

// The kernel flags ("VmFlags: rd wr mr ...") of the mapping holding `address`,
// from /proc/self/smaps; empty if none holds it.
std::string processHeapTestFlagsAt(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        unsigned long start = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (line.find(' ') != std::string::npos && (range >> std::hex >> start >> dash >> end) && dash == '-') {
            inside = wanted >= start && wanted < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line + ' ';
        }
    }
    return {};
}

// Under AddressSanitizer malloc is the sanitizer's own: no C library heap or
// arenas to pad or advise, and the set-up rightly reports that it did nothing.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kProcessHeapTestHasLibcHeap = false;
#else
constexpr bool kProcessHeapTestHasLibcHeap = true;
#endif

// The kernel answers "which mapping holds this address" from 6.11 on.
bool processHeapTestKernelAnswersMappingQueries() {
    utsname name{};
    if (::uname(&name) != 0) return false;
    int major = 0, minor = 0;
    if (std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return false;
    return major > 6 || (major == 6 && minor >= 11);
}

// In a child process: a thread's own arena heap asks for huge pages after the
// call, and the thread's next blocks come from the heap's second 2 MB (the
// first were touched when the arena was made); the main arena's heap is never
// taken for one.
int processHeapTestAdviseThreadHeap(const char* mode, bool expectAdvised) {
    // As in the simulator: thread heaps then start with the pad's room.
    ::malloc_trim(0);
    ProcessHeap::prepare(mode);
    bool advised = !expectAdvised;
    std::string flagsOnThread;
    std::uintptr_t offsetInHeap = 0;
    std::thread thread([&] {
        advised = ProcessHeap::adviseThreadHeap(mode);
        void* block = std::malloc(256);
        flagsOnThread = processHeapTestFlagsAt(block);
        offsetInHeap = reinterpret_cast<std::uintptr_t>(block) & ((std::uintptr_t{64} << 20) - 1);
        std::free(block);
    });
    thread.join();
    if (advised != expectAdvised) return 2;
    if ((flagsOnThread.find(" hg ") != std::string::npos) != expectAdvised) return 3;
    if ((offsetInHeap >= (std::uintptr_t{2} << 20)) != expectAdvised) return 6;
    // The main thread's blocks come from the main heap, which does not have
    // an arena heap's layout: nothing is advised there.
    void* mainBlock = std::malloc(256);
    const std::string before = processHeapTestFlagsAt(mainBlock);
    if (ProcessHeap::adviseThreadHeap(mode)) return 4;
    if (processHeapTestFlagsAt(mainBlock) != before) return 5;
    std::free(mainBlock);
    return 0;
}

// In a child process: a thread that takes over the arena of a thread that
// ended, with free blocks left in its first 2 MB, still gets its next blocks
// larger than those from the heap's second 2 MB.
int processHeapTestAdviseReusedArena() {
    ::malloc_trim(0);
    ProcessHeap::prepare("always [madvise] never\n");
    std::uintptr_t firstHeap = 0;
    std::thread first([&] {
        std::vector<void*> blocks;
        for (int i = 0; i < 16; ++i) blocks.push_back(std::malloc(16 << 10));
        firstHeap = reinterpret_cast<std::uintptr_t>(blocks[0]) & ~((std::uintptr_t{64} << 20) - 1);
        for (std::size_t i = 0; i < blocks.size(); i += 2) std::free(blocks[i]);
    });
    first.join();
    bool advised = false;
    std::uintptr_t block = 0;
    std::thread second([&] {
        advised = ProcessHeap::adviseThreadHeap("always [madvise] never\n");
        void* larger = std::malloc(64 << 10);
        block = reinterpret_cast<std::uintptr_t>(larger);
        std::free(larger);
    });
    second.join();
    if (!advised) return 2;
    // The C library hands the arena of a thread that ended to the next new one.
    if ((block & ~((std::uintptr_t{64} << 20) - 1)) != firstHeap) return 4;
    return block - firstHeap >= (std::uintptr_t{2} << 20) ? 0 : 3;
}

// In a fresh process (a death test re-run as its own process, so that no
// other test's threads made arenas before): a thread that made its arena
// before the call keeps it and its huge-page advice; threads started after it
// share the arenas made so far and one more, even while all run at once.
int processHeapTestShareThreadArenas(const char* mode) {
    ::malloc_trim(0);
    ProcessHeap::prepare(mode);
    const std::size_t before = ProcessHeap::arenaCount();
    if (before == 0) return 2;
    std::mutex mutex;
    std::condition_variable changed;
    int settled = 0;
    bool release = false;
    bool ownAdvised = false;
    std::thread own([&] {
        ownAdvised = ProcessHeap::adviseThreadHeap(mode);
        std::unique_lock lock(mutex);
        ++settled;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return settled == 1; });
    }
    if (ProcessHeap::arenaCount() != before + 1) return 3;
    const std::size_t limit = ProcessHeap::shareThreadArenas(1);
    if (limit != before + 2) return 4;
    // A second call changes nothing.
    if (ProcessHeap::shareThreadArenas(5) != limit) return 5;
    std::vector<std::thread> sharing;
    std::vector<void*> blocks;  // kept where the compiler cannot drop the allocation
    for (int i = 0; i < 6; ++i) {
        sharing.emplace_back([&] {
            void* block = std::malloc(256);
            std::unique_lock lock(mutex);
            blocks.push_back(block);
            ++settled;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        });
    }
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return settled == 7; });
    }
    const std::size_t after = ProcessHeap::arenaCount();
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    own.join();
    for (std::thread& t : sharing) t.join();
    for (void* block : blocks) std::free(block);
    if (after != limit) return 6;
    return ownAdvised == ProcessHeap::grantsHugePages(mode) ? 0 : 7;
}

}  // namespace

TEST(ProcessHeapTest, ReadsTheKernelsMode) {
    struct Case {
        const char* text;
        bool grants;
    };
    const Case cases[] = {
        {"always [madvise] never\n", true},
        {"[always] madvise never\n", true},
        {"always madvise [never]\n", false},
        {"", false},
        {"madvise", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ProcessHeap::grantsHugePages(c.text), c.grants) << c.text;
}

TEST(ProcessHeapDeathTest, GrowsOnceWhereHugePagesAreGiven) {
    if (!kProcessHeapTestHasLibcHeap) GTEST_SKIP() << "the sanitizer's allocator has no C library heap";
    EXPECT_EXIT(std::_Exit(processHeapTestPrepare("always [madvise] never\n", true)), testing::ExitedWithCode(0), "");
}

TEST(ProcessHeapDeathTest, LeavesTheHeapAloneWhereHugePagesAreOff) {
    EXPECT_EXIT(std::_Exit(processHeapTestPrepare("always madvise [never]\n", false)), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::_Exit(processHeapTestPrepare("", false)), testing::ExitedWithCode(0), "");
}

TEST(ProcessHeapDeathTest, AdvisesAThreadsOwnArenaHeapOnly) {
    if (!kProcessHeapTestHasLibcHeap) GTEST_SKIP() << "the sanitizer's allocator has no C library heap";
    if (!processHeapTestKernelAnswersMappingQueries()) GTEST_SKIP() << "the kernel cannot say which mapping holds an address";
    EXPECT_EXIT(std::_Exit(processHeapTestAdviseThreadHeap("always [madvise] never\n", true)), testing::ExitedWithCode(0),
                "");
}

TEST(ProcessHeapDeathTest, AdvisesAnArenaTakenOverFromAThreadThatEnded) {
    if (!kProcessHeapTestHasLibcHeap) GTEST_SKIP() << "the sanitizer's allocator has no C library heap";
    if (!processHeapTestKernelAnswersMappingQueries()) GTEST_SKIP() << "the kernel cannot say which mapping holds an address";
    EXPECT_EXIT(std::_Exit(processHeapTestAdviseReusedArena()), testing::ExitedWithCode(0), "");
}

TEST(ProcessHeapDeathTest, AdvisesNoThreadHeapWhereHugePagesAreOff) {
    EXPECT_EXIT(std::_Exit(processHeapTestAdviseThreadHeap("always madvise [never]\n", false)),
                testing::ExitedWithCode(0), "");
}

TEST(ProcessHeapDeathTest, ThreadsStartedLaterShareTheArenasMadeSoFarAndOneMore) {
    if (!kProcessHeapTestHasLibcHeap) GTEST_SKIP() << "the sanitizer's allocator has no C library arenas";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const bool answers = processHeapTestKernelAnswersMappingQueries();
    EXPECT_EXIT(std::_Exit(processHeapTestShareThreadArenas(answers ? "always [madvise] never\n" : "")),
                testing::ExitedWithCode(0), "");
}
