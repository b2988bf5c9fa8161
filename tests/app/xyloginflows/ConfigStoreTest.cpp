/*
 * Checks what the store holds in memory and what reaches its file, mostly by writing through one
 * store object and reading through a newly made one on the same path. The tests need to start
 * without a file, as the first one shows. Accounts come as number texts or as names, and a name
 * has to resolve to a number before a flag can be stored for it.
 */
#include <gtest/gtest.h>

#include "FlowsTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/RunLoop.h"
#include "store/XyloginConfigStore.h"

namespace {

using flowstest::bytesOf;

TEST(XyloginConfigStoreTest, NewWithoutFileAndLoadsWhatWasWritten) {
    {
        // The inner block ends this store before the second one loads, so the value can only come
        // from the file.
        XyloginConfigStore store;
        EXPECT_EQ(store.cIsNew(), 1);
        EXPECT_TRUE(store.setConfigData("GUID", Bytes(16, 7)));
    }
    XyloginConfigStore again;
    EXPECT_EQ(again.cIsNew(), 0);
    EXPECT_EQ(again.configDataForKey("GUID"), Bytes(16, 7));
}

TEST(XyloginConfigStoreTest, UnreadableFileStartsEmptyAndNew) {
    { XyloginConfigStore store; }
    // The temporary store only supplies the path. The stream is a temporary too and closes at the
    // end of the statement, so the text is on disk before the next store loads.
    std::ofstream(XyloginConfigStore().filePath()) << "garbage";
    XyloginConfigStore store;
    EXPECT_EQ(store.cIsNew(), 1);
    EXPECT_FALSE(store.configDataForKey("GUID"));
}

TEST(XyloginConfigStoreTest, NameOrNumberTable) {
    struct Case {
        const char* account;
        bool isName;
    } cases[] = {
        {"123456789", false}, {" 123456789\t", false}, {"3123456789", false}, {"4123456789", true},
        {"12345678901", true}, {"abc", true},          {"12a4", true},        {"", true},
        {"0", false},
    };
    // Blanks and tabs around the digits are ignored, and empty text counts as a name. 4123456789
    // would still fit in 32 bits but is a name, so the limit for numbers lies lower, somewhere
    // above 3123456789.
    for (const auto& c : cases) EXPECT_EQ(XyloginConfigStore::isPlatNameAccount(c.account), c.isName) << c.account;
}

TEST(XyloginConfigStoreTest, NoPasswordFlags) {
    XyloginConfigStore store;
    // An account without an entry has flag 1, so storing 0 is what makes a difference.
    EXPECT_EQ(store.getNoPwdFlagForUser("10001"), 1u);
    EXPECT_TRUE(store.setNoPwdFlagToConfig(0, "10001"));
    EXPECT_EQ(store.getNoPwdFlagForUser("10001"), 0u);
    EXPECT_EQ(store.getNoPwdFlagForUser("10002"), 1u);
    // An unknown name stores nothing and still succeeds.
    EXPECT_TRUE(store.setNoPwdFlagToConfig(0, "somebody"));
    EXPECT_EQ(store.getNoPwdFlagForUser("somebody"), 1u);
    // A known name resolves to its number.
    store.setNameToConfig("somebody", 10003);
    EXPECT_TRUE(store.setNoPwdFlagToConfig(0, "somebody"));
    EXPECT_EQ(store.getNoPwdFlagForUser("10003"), 0u);
    store.clearNameToUin("somebody");
    EXPECT_EQ(store.nameDictionary().count("somebody"), 0u);
}

TEST(XyloginConfigStoreTest, PasswordSignaturesPerAccount) {
    XyloginConfigStore store;
    EXPECT_TRUE(store.setSavePwdSigToConfig(bytesOf("pwd1"), bytesOf("nopic1"), 10001));
    // Passing no second signature removes the stored one instead of leaving the old value beside
    // the new password signature.
    EXPECT_TRUE(store.setSavePwdSigToConfig(bytesOf("pwd2"), std::nullopt, 10001));
    XyloginConfigStore reloaded;
    EXPECT_EQ(reloaded.pwdSigUser(10001), bytesOf("pwd2"));
    EXPECT_FALSE(reloaded.noPicSigUser(10001));
    reloaded.clearPwdSigUser(10001);
    EXPECT_FALSE(XyloginConfigStore().pwdSigUser(10001));
}

TEST(XyloginConfigStoreTest, FailedWriteRollsBackPasswordSignature) {
    XyloginConfigStore store;
    ASSERT_TRUE(store.setSavePwdSigToConfig(bytesOf("old"), bytesOf("oldpic"), 7));
    // A folder in the file's place makes the write fail.
    std::filesystem::remove(store.filePath());
    // The file must be removed first, or no folder could be made under its name. The inner folder
    // keeps the outer one from being empty, so it cannot simply be replaced by a file.
    std::filesystem::create_directories(std::filesystem::path(store.filePath()) / "blocked");
    EXPECT_FALSE(store.setSavePwdSigToConfig(bytesOf("new"), std::nullopt, 7));
    EXPECT_EQ(store.pwdSigUser(7), bytesOf("old"));
    // The rollback covers both values, also the one the failed call would have removed; otherwise
    // memory would hold a state that was never written.
    EXPECT_EQ(store.noPicSigUser(7), bytesOf("oldpic"));
}

TEST(XyloginConfigStoreTest, SignatureTimesReachTheFileOnWrite) {
    XyloginConfigStore store;
    store.setSigVailidateTime(3600, 0x40);
    EXPECT_EQ(store.sigVailidateBySigType(0x40), 3600u);
    // The new store still reads 0, because setting a time changes only the first object until
    // writeSigTimeToFile is called.
    EXPECT_EQ(XyloginConfigStore().sigVailidateBySigType(0x40), 0u);
    store.writeSigTimeToFile();
    EXPECT_EQ(XyloginConfigStore().sigVailidateBySigType(0x40), 3600u);
    EXPECT_EQ(store.sigVailidateBySigType(0x41), 0u);
}

TEST(XyloginConfigStoreTest, LastLoginAndUserList) {
    XyloginConfigStore store;
    EXPECT_EQ(store.lastLoginTime(), 0u);
    EXPECT_EQ(store.lastLoginSdkVer(), "");
    store.resetLastLoginInfo("5.3.4.1553", "2.1");
    EXPECT_EQ(store.lastLoginTime(), static_cast<std::uint32_t>(RunLoop::main().now()));
    EXPECT_EQ(XyloginConfigStore().lastLoginTime(), store.lastLoginTime());
    EXPECT_EQ(store.lastLoginAppVer(), "2.1");
    EXPECT_FALSE(store.lastLoginUserAccount());
    store.setLastLoginUserAccount("10001");
    store.setLastLoginUserAccount("10002");
    XyloginConfigStore reloaded;
    EXPECT_EQ(reloaded.lastLoginUserAccount(), "10002");
    auto users = reloaded.loginUserList();
    // Sorted so that the test does not depend on the order in which the store lists its users.
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, (std::vector<std::string>{"10001", "10002"}));
}

TEST(XyloginConfigStoreTest, KsidPerAccount) {
    XyloginConfigStore store;
    EXPECT_FALSE(store.ksidForAccount("10001"));
    store.setKsidToConfig(bytesOf("ks"), "10001");
    // Read through a new store: the value is in the file without a separate write call.
    EXPECT_EQ(XyloginConfigStore().ksidForAccount("10001"), bytesOf("ks"));
}

}  // namespace
