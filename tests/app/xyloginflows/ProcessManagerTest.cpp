// The sign-in core's process manager and its plain rules: tags of pool
// processes, reuse after a reset, tag look-ups, the pending settings handed
// to the next process, the engine's values as library results, the version
// word and the caller's reset.
#include <gtest/gtest.h>

#include "XloginSdk.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "signin/UserLoginProcessManager.h"
#include "store/XyloginPlatformData.h"
#include "tlv/XloginAccountTlvs.h"

namespace {
// Gives each test a fresh manager. The tests that need a whole XloginSdk create their own and use
// the fixture only for the reset of the shared state.
class ProcessManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        XyloginPlatformData::resetShared();
        XyloginPlatformInfo::resetShared();
    }
    UserLoginProcessManager manager{8001, 0, 1, nullptr, nullptr};
};

TEST_F(ProcessManagerTest, PoolProcessesTakeTheNextTagsAndAreReusedAfterAReset) {
    // Tags are compared relative to the default process, since its own index is not fixed here.
    // Pool processes follow in steps of 10.
    const auto base = manager.defaultUserLoginProcess().dwProcessIndex();
    auto& first = manager.emptyUserLoginProcess();
    auto& second = manager.emptyUserLoginProcess();
    auto& third = manager.emptyUserLoginProcess();
    EXPECT_EQ(first.dwProcessIndex(), base + 10);
    EXPECT_EQ(second.dwProcessIndex(), base + 20);
    EXPECT_EQ(third.dwProcessIndex(), base + 30);
    second.resetLoginProcess();
    // A reset makes the process idle, and the pool hands out the same object again, with its tag,
    // before it grows.
    EXPECT_EQ(&manager.emptyUserLoginProcess(), &second);
    // With two idle processes the later one in the pool is taken.
    first.resetLoginProcess();
    third.resetLoginProcess();
    EXPECT_EQ(&manager.emptyUserLoginProcess(), &third);

    EXPECT_EQ(manager.userLoginProcessByTag(base + 20), &second);
    // The pool stopped at base + 30, so base + 40 is unknown and gives null. Tag 0 is a shorthand
    // for the default process.
    EXPECT_EQ(manager.userLoginProcessByTag(base + 40), nullptr);
    EXPECT_EQ(manager.userLoginProcessByTag(0), &manager.defaultUserLoginProcess());
}

TEST_F(ProcessManagerTest, PendingSettingsGoToTheNextProcessOnly) {
    auto face = New<XloginTlv_0x166>();
    face->wTlvT = 0x166;
    manager.setPublicBasicInfoTlv(face);
    manager.dwTmpSubAppid = 7;
    // Fetching the process is what hands the settings over: the TLV and the sub-appid 7 move into
    // it and the manager's own value drops to 0.
    auto& chosen = manager.defaultUserLoginProcess();
    EXPECT_TRUE(chosen.protocol().basicTlvByTag(0x166));
    EXPECT_EQ(chosen.dwTmpSubAppid, 7u);
    EXPECT_EQ(manager.dwTmpSubAppid, 0u);
    auto& next = manager.emptyUserLoginProcess();
    EXPECT_FALSE(next.protocol().basicTlvByTag(0x166));
    // With nothing pending the next process has 1 and not the 7 that was already used up.
    EXPECT_EQ(next.dwTmpSubAppid, 1u);
}

TEST_F(ProcessManagerTest, EngineValuesBecomeLibraryResults) {
    UserLoginProcess process(8001, 0, 1, nullptr);
    struct Case {
        int engine;
        std::int32_t result;
        std::int32_t inProcess;
    };
    // Engine values without a result of their own, such as 9 and -1, fall to 16, the same as 3 and
    // 4. Only 0 marks the process as running.
    for (const Case& c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{2, 2, 0}, Case{3, 16, 0}, Case{4, 16, 0},
                          Case{5, 19, 0}, Case{9, 16, 0}, Case{-1, 16, 0}}) {
        SCOPED_TRACE(c.engine);
        // Cleared for each case, otherwise the 1 left by the first case would show up in the later
        // ones.
        process.iInProcess = 0;
        EXPECT_EQ(XloginSdk::returnValue(c.engine, process), c.result);
        EXPECT_EQ(process.iInProcess, c.inProcess);
    }
}

TEST_F(ProcessManagerTest, VersionTextBecomesTheRequestsWord) {
    // The first number goes into the lowest byte: 3, 1, 0 and 12 give 03, 01, 00 and 0C from the
    // bottom up, read as 0x0C000103.
    EXPECT_EQ(XloginSdk::versionWord("3.1.0.12"), 0x0C000103u);
    EXPECT_EQ(XloginSdk::versionWord("1.0.0.0"), 1u);
    // Too few parts, no text, too many parts, a letter, a part above 255 and an empty part. None
    // of them is read in part; the whole word becomes 0.
    for (const char* text : {"3.1.0", "", "1.2.3.4.5", "1.x.0.0", "1.256.0.0", "1..0.0"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(XloginSdk::versionWord(text), 0u);
    }
}

TEST_F(ProcessManagerTest, CallersResetEndsOnlyARunningSignIn) {
    XloginSdk core("1.0.0.0", 1, nullptr);
    // No process has this tag, so there is nothing to reset and the answer is 0.
    EXPECT_EQ(core.resetLoginProcess(123456), 0);
    auto& process = core.manager().defaultUserLoginProcess();
    // Resetting a process that is not signing in gives the same answer as resetting a running one.
    EXPECT_EQ(core.resetLoginProcess(0), kXloginCoreDone);
    process.setILoginState(kXloginStatePassword);
    process.tmpUserAccount = "10001";
    EXPECT_EQ(core.resetLoginProcess(0), kXloginCoreDone);
    EXPECT_EQ(process.iLoginStateValue(), kXloginStateNone);
    EXPECT_TRUE(process.tmpUserAccount.empty());
    // Nothing waits for an answer afterwards.
    EXPECT_EQ(core.checkPictureAndLogin("10001", "abcd", 0), kXloginCoreBusy);
    EXPECT_EQ(core.checkSmsCodeAndLogin("10001", "1234", 0, 0), kXloginCoreBusy);
}

TEST_F(ProcessManagerTest, PasswordKindMustFitTheFlag) {
    XloginSdk core("1.0.0.0", 1, nullptr);
    // Raw bytes do not go with the last argument 1, and text does not go with 3. Both calls are
    // turned down before the process leaves its idle state, which the final check confirms.
    EXPECT_EQ(core.loginWithPasswd("10001", 16, Bytes{1, 2}, 0, 1), kXloginCoreNotStartable);
    EXPECT_EQ(core.loginWithPasswd("10001", 16, std::string("pw"), 0, 3), kXloginCoreNotStartable);
    // No remembered signature to decode.
    EXPECT_EQ(core.loginWithPasswd("10001", 16, std::monostate{}, 0, 16), kXloginCoreUndecodable);
    EXPECT_EQ(core.manager().defaultUserLoginProcess().iLoginStateValue(), kXloginStateNone);
}

}  // namespace
