// Blocks performed on an object after a delay, on the virtual clock: when they
// run, what holds the object, and cancelling one object's blocks.
#include <gtest/gtest.h>

#include <vector>

#include "Common/Tools/KWDelayedBlock.h"
#include "core/RunLoop.h"

namespace {

TEST(KWDelayedBlockTest, RunsAfterItsDelayHoldingTheReceiverUntilThen) {
    std::vector<std::string> ran;
    auto notice = New<NSObject>();
    const Weak<NSObject> weakNotice = notice;
    KWDelayedBlock::performBlock(notice, [&] { ran.push_back("close"); }, 2.0);
    notice.reset();
    RunLoop::main().advance(1.9);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(weakNotice.expired()) << "held while the block waits";
    RunLoop::main().advance(0.2);
    EXPECT_EQ(ran, std::vector<std::string>{"close"});
    EXPECT_TRUE(weakNotice.expired());
}

TEST(KWDelayedBlockTest, CancellingDropsOnlyThatReceiversBlocks) {
    std::vector<std::string> ran;
    auto session = New<NSObject>();
    auto other = New<NSObject>();
    KWDelayedBlock::performBlock(session, [&] { ran.push_back("a"); }, 1.0);
    KWDelayedBlock::performBlock(session, [&] { ran.push_back("b"); }, 0.0);
    KWDelayedBlock::performBlock(other, [&] { ran.push_back("other"); }, 1.0);
    KWDelayedBlock::cancelPreviousPerformRequests(*session);
    RunLoop::main().advance(2.0);
    EXPECT_EQ(ran, std::vector<std::string>{"other"});
    // Nothing left to cancel, and later blocks run again.
    KWDelayedBlock::cancelPreviousPerformRequests(*session);
    KWDelayedBlock::performBlock(session, [&] { ran.push_back("c"); }, 0.5);
    RunLoop::main().advance(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"other", "c"}));
}

}  // namespace
