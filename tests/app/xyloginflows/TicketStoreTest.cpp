/*
 * Runs the ticket store from one account's table in memory up to the encrypted file on disk.
 * Tickets built by one helper go into a MemUserAppidSig, which is queried directly, sealed into
 * single records, archived, or written out through the platform singleton's signature file. For
 * the file tests, resetting that singleton and asking for it again stands for a restart, so the
 * bytes must be on disk before the next request. The expiry tests move time with
 * RunLoop::main().advance instead of waiting. The last tests cover the encrypted account list,
 * where each change yields a new byte string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FlowsTestSupport.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "crypto/XloginTea.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/PropertyList.h"
#include "store/MemSigArchive.h"
#include "store/MemUserAppidSig.h"
#include "store/XyloginPlatformData.h"
#include "store/XyloginSigFile.h"

namespace {

using flowstest::bytesOf;

Ref<MemSig> ticket(const std::string& name, std::uint32_t appid, std::string_view bytes = "t",
                   std::string_view key = "") {
    return New<MemSig>(name, appid, bytesOf(bytes), bytesOf(key));
}

// A file that cannot be opened gives empty Bytes and no error, so a caller that indexes the result
// needs the file to exist.
Bytes fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class TicketStoreTest : public ::testing::Test {
protected:
    // Both singletons outlive a single test, so dropping them keeps one test's tickets and
    // read-fail flags out of the next.
    void TearDown() override {
        XyloginPlatformData::resetShared();
        XyloginPlatformInfo::resetShared();
    }
};

TEST_F(TicketStoreTest, SameNameReplacesTheTicketAndKeepsTheEntry) {
    MemUserAppidSig user;
    user.setSig(ticket("ST", 16, "one"));
    user.setPriority(3, 100, 16);
    user.setSig(ticket("ST", 16, "two"));
    EXPECT_EQ(user.sigByAppid(16, "ST")->sig, bytesOf("two"));
    // The entry is keyed by the app id as decimal text. Priority and lifetime belong to the entry
    // and not to the ticket, which is why 3 and 100 outlast the replacement.
    auto entry = user.userSigList().entry("16");
    EXPECT_EQ(entry->dwPriority, 3u);
    EXPECT_EQ(entry->dwExpTime, 100u);
    user.removeSigByAppid(16, "ST");
    EXPECT_FALSE(user.sigByAppid(16, "ST"));
    EXPECT_TRUE(user.userSigList().entry("16"));  // the entry stays
    EXPECT_FALSE(user.sigByAppid(99, "ST"));
}

TEST_F(TicketStoreTest, ExpiryByAppid) {
    MemUserAppidSig user;
    EXPECT_TRUE(user.hasExpireByAppid(16, 0));  // no entry
    user.setSig(ticket("ST", 16));
    user.setPriority(1, 100, 16);
    // The age is now 50 against a stored lifetime of 100. A second argument of 0 means the stored
    // lifetime, and otherwise the shorter of the two counts: 100, 40 and 100 in the next three
    // checks.
    RunLoop::main().advance(50);
    EXPECT_FALSE(user.hasExpireByAppid(16, 0));
    EXPECT_TRUE(user.hasExpireByAppid(16, 40));    // the app's shorter lifetime
    EXPECT_FALSE(user.hasExpireByAppid(16, 500));  // a longer one: the stored lifetime
    // The age reaches 100, and an age equal to the lifetime already counts as expired.
    RunLoop::main().advance(50);
    EXPECT_TRUE(user.hasExpireByAppid(16, 0));
    EXPECT_TRUE(user.hasExpireByAppid(16, 500));
}

TEST_F(TicketStoreTest, ExpiryBySignatureType) {
    MemUserAppidSig user;
    user.setSig(ticket("ST", 16));
    user.setPriority(1, 100, 16);
    // Zero has the opposite effect here from hasExpireByAppid: the ticket counts as expired at
    // once instead of falling back to the stored 100. With a validity of 10 it is fresh at age 0
    // and expired at age 10, although the entry's own lifetime still has 90 to run.
    EXPECT_TRUE(user.hasExpireBySigType(0x40, 16, 0));  // no validity configured
    EXPECT_FALSE(user.hasExpireBySigType(0x40, 16, 10));
    RunLoop::main().advance(10);
    EXPECT_TRUE(user.hasExpireBySigType(0x40, 16, 10));
}

TEST_F(TicketStoreTest, TopPriorityAppid) {
    MemAppidSigManager empty;
    EXPECT_EQ(empty.topPriorityAppid(), 0u);
    MemUserAppidSig user;
    user.setSig(ticket("ST", 16));
    user.setSig(ticket("ST", 21));
    user.setPriority(3, 0, 16);
    user.setPriority(1, 0, 21);
    // The lower number wins: app id 21 with priority 1 comes before 16 with priority 3. A table
    // without entries gives 0.
    EXPECT_EQ(user.topPriorityAppid(), 21u);
    user.setPriority(3, 0, 21);
    EXPECT_EQ(user.topPriorityAppid(), 16u);  // tie: first in table order
    user.setOpenSig_v2(ticket("A", 5));       // "OPEN_V2" is not an app-id entry
    EXPECT_EQ(user.topPriorityAppid(), 16u);
}

TEST_F(TicketStoreTest, OpenAndDomainTickets) {
    MemUserAppidSig user;
    // The lookup number 100 comes from the ticket's name, while its app id is 16.
    user.setOpenSig(ticket("100", 16));
    EXPECT_TRUE(user.openSigByAppid(100));
    // Tickets of the v2 form add up: two names under app id 7 are both kept, and the lookup
    // returns them as a list.
    user.setOpenSig_v2(ticket("A", 7));
    user.setOpenSig_v2(ticket("B", 7));
    EXPECT_EQ(user.openSigByAppid_v2(7).size(), 2u);
    EXPECT_TRUE(user.openSigByAppid_v2(8).empty());
    user.setSKeySig(ticket("game.example", 16));
    EXPECT_TRUE(user.skeySigByDomain("game.example"));
    user.setKeySig(ticket("PT", 16), "PT4TOKEN");
    EXPECT_TRUE(user.sigByDomain("PT", "PT4TOKEN"));
    // The result tells whether there was something to remove, so the same call fails the second
    // time.
    EXPECT_TRUE(user.removeSigByKey("PT4TOKEN"));
    EXPECT_FALSE(user.removeSigByKey("PT4TOKEN"));
    // Both v2 tickets sit under this one key, so a single removal empties the list for app id 7.
    EXPECT_TRUE(user.removeSigByKey("OPEN_V2"));
    EXPECT_TRUE(user.openSigByAppid_v2(7).empty());
}

TEST_F(TicketStoreTest, PasswordTicketRecordBelongsToItsAccount) {
    Bytes key = bytesOf("0123456789abcdef");
    MemUserAppidSig owner;
    owner.setUserUin(10001);
    Bytes record;
    // The record carries the owner's account number along with the ticket, and decoding compares
    // it with the account that reads.
    ASSERT_TRUE(owner.encodeUserPwdSig(ticket("TGTGT", 16, "secret", "sessionkey"), key, record));
    MemSig read;
    EXPECT_EQ(owner.decodeUserPwdSigData(record, 16, key, read), 0);
    EXPECT_EQ(read.sigName, "TGTGT");
    EXPECT_EQ(read.sig, bytesOf("secret"));
    EXPECT_EQ(read.sigKey, bytesOf("sessionkey"));
    EXPECT_EQ(read.dwAppid, 16u);

    MemUserAppidSig other;
    other.setUserUin(10002);
    // A fresh MemSig is used so that a refused decode can be seen to leave the output unfilled.
    MemSig untouched;
    EXPECT_EQ(other.decodeUserPwdSigData(record, 16, key, untouched), -1);
    EXPECT_TRUE(untouched.sig.empty());
    // The wrong key has the same 16 bytes of length as the right one, so the refusal comes from
    // its content and not its size.
    EXPECT_EQ(owner.decodeUserPwdSigData(record, 16, bytesOf("fedcba9876543210"), read), -1);
}

TEST_F(TicketStoreTest, ShortKeyIsRefusedInsteadOfABuiltInKey) {
    MemUserAppidSig owner;
    Bytes record;
    // The key has 5 bytes where the other tests pass 16. The encoder reports failure and leaves
    // the record empty.
    EXPECT_FALSE(owner.encodeUserPwdSig(ticket("TGTGT", 16), bytesOf("short"), record));
    EXPECT_TRUE(record.empty());
}

TEST_F(TicketStoreTest, TruncatedRecordIsRefused) {
    Bytes key = bytesOf("0123456789abcdef");
    // The first four bytes, 0x00002711, are 10001 and the next four are 16, both big-endian. They
    // match the reader's account and app id, so the name length is the part left to refuse.
    Bytes plain = {0, 0, 0x27, 0x11, 0, 0, 0, 16, 0, 5, 'T'};  // name says 5 bytes, 1 follows
    MemUserAppidSig owner;
    owner.setUserUin(10001);
    MemSig read;
    EXPECT_EQ(owner.decodeUserPwdSigData(teaEncryptBytes(plain, key), 16, key, read), -1);
}

TEST_F(TicketStoreTest, JumpLoginRecordCarriesTheTgtAndTheAccount) {
    Bytes key = bytesOf("0123456789abcdef");
    MemUserAppidSig owner;
    owner.setUserUin(10001);
    Bytes record;
    // Encoding needs a ticket named "TGT" under the app id and fails until one is set.
    EXPECT_FALSE(owner.encodeUserJumpLoginBuff(16, key, record));
    owner.setSig(ticket("TGT", 16, "a2"));
    ASSERT_TRUE(owner.encodeUserJumpLoginBuff(16, key, record));
    // The reader starts without an account number and takes it from the record, unlike the
    // password record, which must match the number already set.
    MemUserAppidSig reader;
    MemSig read;
    EXPECT_EQ(reader.decodeUserJumpLoginBuff(record, key, read), 0);
    EXPECT_EQ(reader.userUin(), 10001u);
    EXPECT_EQ(read.sig, bytesOf("a2"));
}

TEST_F(TicketStoreTest, ArchiveRoundTripAndOlderArchives) {
    MemUserAppidSig user;
    user.setUserUin(10001);
    user.userInfo()->sNickName = "Nick";
    user.userInfo()->sFaceUrl = "https://faces.example/1.png";
    auto st = ticket("ST", 16, "st", "k");
    st->dwSigTime = 5;
    st->sigDesc = "service";
    user.setSig(st);
    user.setPriority(2, 30, 16);
    user.setOpenSig_v2(ticket("A", 7));
    auto restored = MemSigArchive::unarchiveUser(MemSigArchive::archiveUser(user));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->userUin(), 10001u);
    EXPECT_EQ(restored->userInfo()->sFaceUrl, "https://faces.example/1.png");
    EXPECT_EQ(restored->sigByAppid(16, "ST")->sigDesc, "service");
    EXPECT_EQ(restored->sigByAppid(16, "ST")->dwSigTime, 5u);
    EXPECT_EQ(restored->userSigList().entry("16")->dwExpTime, 30u);
    EXPECT_EQ(restored->openSigByAppid_v2(7).size(), 1u);

    // Erasing keys imitates an archive written without these fields. A missing number reads as 0
    // and a missing optional text as unset, so the ticket still loads.
    Value older = MemSigArchive::archiveSig(*st);
    older.erase("dwSigTime");
    older.erase("sigDesc");
    auto sig = MemSigArchive::unarchiveSig(older);
    ASSERT_TRUE(sig);
    EXPECT_EQ(sig->dwSigTime, 0u);
    EXPECT_FALSE(sig->sigDesc);
    Value info = MemSigArchive::archiveUserInfo(*user.userInfo());
    info.erase("sFaceUrl");
    EXPECT_FALSE(MemSigArchive::unarchiveUserInfo(info)->sFaceUrl);
    // A missing key is tolerated, but one of the wrong type is not: text in place of the app id
    // makes the whole ticket come back empty.
    Value wrong = older;
    wrong["dwAppid"] = "sixteen";
    EXPECT_FALSE(MemSigArchive::unarchiveSig(wrong));
}

TEST_F(TicketStoreTest, TicketsSurviveARestartOnlyEncrypted) {
    {
        auto& data = XyloginPlatformData::shared();
        auto user = New<MemUserAppidSig>();
        user->setUserUin(10001);
        user->setSig(ticket("ST", 16, "TICKET-BYTES-IN-THE-CLEAR"));
        data.sigFile().sigDictionary()["10001"] = user;
        ASSERT_TRUE(data.sigFile().writeSigDataTofile());
    }
    Bytes onDisk = fileBytes(XyloginSigFile::filePath());
    std::string text(onDisk.begin(), onDisk.end());
    // Neither the ticket's bytes nor the "bplist" marker of a binary property list may show up in
    // the raw file.
    EXPECT_EQ(text.find("TICKET-BYTES-IN-THE-CLEAR"), std::string::npos);
    EXPECT_EQ(text.find("bplist"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(XyloginSigFile::filePath()).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);

    XyloginPlatformData::resetShared();  // a new start of the app
    auto& again = XyloginPlatformData::shared();
    auto& tickets = again.sigFile().sigDictionary();
    // This must stop the test on failure, because operator[] below would insert an empty reference
    // for a missing account and then dereference it.
    ASSERT_EQ(tickets.count("10001"), 1u);
    EXPECT_EQ(tickets["10001"]->sigByAppid(16, "ST")->sig, bytesOf("TICKET-BYTES-IN-THE-CLEAR"));
    EXPECT_TRUE(again.sigFile().removeSig("ST", 10001, 16));
    EXPECT_FALSE(again.sigFile().removeSig("ST", 10001, 16));
}

TEST_F(TicketStoreTest, TamperedFileIsRefused) {
    {
        auto& data = XyloginPlatformData::shared();
        auto user = New<MemUserAppidSig>();
        user->setSig(ticket("ST", 16));
        data.sigFile().sigDictionary()["10001"] = user;
        ASSERT_TRUE(data.sigFile().writeSigDataTofile());
    }
    XyloginPlatformData::resetShared();
    Bytes cipher = fileBytes(XyloginSigFile::filePath());
    // The first, middle and last byte are changed in turn, each in a new copy of the intact file,
    // so damage never adds up across rounds.
    for (std::size_t at : {std::size_t{0}, cipher.size() / 2, cipher.size() - 1}) {
        Bytes tampered = cipher;
        tampered[at] ^= 0x5a;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the store is created again.
        std::ofstream(XyloginSigFile::filePath(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(tampered.data()), static_cast<std::streamsize>(tampered.size()));
        auto& data = XyloginPlatformData::shared();
        EXPECT_TRUE(data.sigFile().sigDictionary().empty()) << at;
        // Masking first and comparing with the whole mask demands that each of its bits is set,
        // while other flags may have any value.
        EXPECT_EQ(data.identity().cReadFailFlag() & XyloginSigFile::kReadFailEveryKey, XyloginSigFile::kReadFailEveryKey);
        XyloginPlatformData::resetShared();
    }
}

TEST_F(TicketStoreTest, PlainArchiveFileIsNotReadAsPlain) {
    MemSigArchive::SigDictionary plainTickets;
    plainTickets["10001"] = New<MemUserAppidSig>();
    // The archive is well formed and holds one account, so an empty dictionary afterwards shows
    // that the missing encryption is what gets it refused.
    Bytes plain = MemSigArchive::archiveDictionary(plainTickets);
    std::ofstream(XyloginSigFile::filePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(plain.data()), static_cast<std::streamsize>(plain.size()));
    EXPECT_TRUE(XyloginPlatformData::shared().sigFile().sigDictionary().empty());
}

TEST_F(TicketStoreTest, FileOfAnotherKeyIsRefused) {
    MemSigArchive::SigDictionary tickets;
    tickets["10001"] = New<MemUserAppidSig>();
    // The content is a valid archive and the key has 16 bytes, so only the choice of key sets it
    // apart.
    Bytes cipher = teaEncryptBytes(MemSigArchive::archiveDictionary(tickets), bytesOf("a built-in key!!"));
    std::ofstream(XyloginSigFile::filePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
    EXPECT_TRUE(XyloginPlatformData::shared().sigFile().sigDictionary().empty());
}

// The guid alone opens the list for display, and the account numbers need the key as well.
struct UserListFixture {
    Bytes guid = Bytes(16, 0x11);
    Bytes key = bytesOf("0123456789abcdef");
    static Ref<XloginUserInfo> user(std::uint32_t uin, std::string nick, std::optional<std::string> face) {
        return New<XloginUserInfo>(uin, std::move(nick), std::move(face));
    }
};

TEST_F(TicketStoreTest, AccountListInsertReadDelete) {
    UserListFixture f;
    Bytes one, two, three;
    // No list exists yet, hence nullopt. Each later step reads the previous output and writes its
    // own: one, two, three.
    EXPECT_EQ(XloginUserInfo::insertUserInfoToPasteboard(f.user(10001, "甲", "https://f.example/1"), f.guid, f.key,
                                                         std::nullopt, one),
              0);
    EXPECT_EQ(XloginUserInfo::insertUserInfoToPasteboard(f.user(10002, "", std::nullopt), f.guid, f.key, one, two), 0);
    std::map<std::uint32_t, Ref<XloginUserInfo>> byAccount;
    EXPECT_EQ(XloginUserInfo::data2UserDict(two, f.guid, f.key, byAccount), 0);
    ASSERT_EQ(byAccount.size(), 2u);
    EXPECT_EQ(byAccount[10001]->sNickName, "甲");
    // A face URL that was unset on insert reads back as empty text, not as unset.
    EXPECT_EQ(byAccount[10002]->sFaceUrl, "");
    auto list = XloginUserInfo::readUserInfoListFromPasteboard(f.guid, two);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->dwUserUin, 0u);  // the list for display carries no numbers
    EXPECT_EQ(XloginUserInfo::deleteUserInfoFromPasteboard(10001, f.guid, f.key, two, three), 0);
    // Cleared so that entries from the earlier read cannot affect the counts.
    byAccount.clear();
    XloginUserInfo::data2UserDict(three, f.guid, f.key, byAccount);
    EXPECT_EQ(byAccount.count(10001), 0u);
    EXPECT_EQ(byAccount.count(10002), 1u);
}

TEST_F(TicketStoreTest, AccountListErrors) {
    UserListFixture f;
    std::vector<Ref<XloginUserInfo>> users;
    EXPECT_EQ(XloginUserInfo::data2UserArray(Bytes{}, f.guid, users), XloginUserInfo::kListUndecryptable);
    EXPECT_EQ(XloginUserInfo::data2UserArray(Bytes(16, 1), Bytes{}, users), XloginUserInfo::kListNoGuid);
    // Two zero bytes are a user count of 0, which is a valid empty list and not an error.
    EXPECT_EQ(XloginUserInfo::data2UserArray(teaEncryptBytes(Bytes{0, 0}, f.guid), f.guid, users), 0);
    EXPECT_TRUE(users.empty());
    Bytes cut = {0, 1, 0, 9, 'h'};  // one user whose URL claims 9 bytes
    EXPECT_EQ(XloginUserInfo::data2UserArray(teaEncryptBytes(cut, f.guid), f.guid, users), XloginUserInfo::kListBadField);
    Bytes out;
    EXPECT_EQ(XloginUserInfo::deleteUserInfoFromPasteboard(1, f.guid, f.key, Bytes(16, 1), out),
              XloginUserInfo::kListUnreadable);
    EXPECT_TRUE(out.empty());
    // Inserting into an unreadable list succeeds and starts a new one with just this user, whereas
    // the deletion above fails and leaves its output empty.
    EXPECT_EQ(XloginUserInfo::insertUserInfoToPasteboard(f.user(7, "n", std::nullopt), f.guid, f.key, Bytes(16, 1), out),
              0);
    std::map<std::uint32_t, Ref<XloginUserInfo>> byAccount;
    XloginUserInfo::data2UserDict(out, f.guid, f.key, byAccount);
    EXPECT_EQ(byAccount.size(), 1u);
}

}  // namespace
