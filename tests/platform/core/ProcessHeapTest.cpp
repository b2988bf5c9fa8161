#include "core/ProcessHeap.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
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
    EXPECT_EXIT(std::_Exit(processHeapTestPrepare("always [madvise] never\n", true)), testing::ExitedWithCode(0), "");
}

TEST(ProcessHeapDeathTest, LeavesTheHeapAloneWhereHugePagesAreOff) {
    EXPECT_EXIT(std::_Exit(processHeapTestPrepare("always madvise [never]\n", false)), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::_Exit(processHeapTestPrepare("", false)), testing::ExitedWithCode(0), "");
}
