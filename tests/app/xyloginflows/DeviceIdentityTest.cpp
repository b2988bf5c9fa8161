/*
 * Checks how the device GUID is chosen, kept and built into encrypted blocks, together with the
 * device facts and the platform set-up that publishes them. genGuid() picks the GUID and records
 * its source and flags, while the configuration and the keychain hold the copies read on a later
 * start. A fresh XyloginConfigStore plays that later start. The secure-GUID calls build on one
 * another: genGuid(), generateSecGUID_SecG(), setSaveSecGUIDInfoToConfig() for an account, then
 * generateSecGUID_DA1(), which yields nothing while no data is saved.
 */
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "crypto/XloginTea.h"
#include "device/XyloginDeviceFacts.h"
#include "device/XyloginDeviceIdentity.h"
#include "foundation/Crypto.h"
#include "log/ErrorLogReport.h"
#include "network/keychain/KeychainStore.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/XyloginConfigStore.h"
#include "store/XyloginPlatformData.h"

namespace {

// Passing std::nullopt describes a device that gives no vendor identifier, which pushes genGuid()
// to its random fallback.
XyloginDeviceIdentityFacts vendorFacts(std::optional<std::string> vendor = std::string("VENDOR-1")) {
    XyloginDeviceIdentityFacts facts;
    facts.systemMajorVersion = 9;
    facts.vendorIdentifier = std::move(vendor);
    return facts;
}

TEST(XyloginDeviceIdentityTest, FirstStartUsesTheVendorDigestAndKeepsIt) {
    XyloginConfigStore config;
    XyloginDeviceIdentity identity(config, vendorFacts());
    identity.genGuid();
    EXPECT_EQ(identity.guid(), Crypto::md5("VENDOR-1"));
    // The source numbers seen in these tests are 1 for the configuration copy, 2 for the keychain
    // copy, 19 for the vendor digest and 20 for a random value. cIsDiff is 0 only when the
    // configuration already held the GUID.
    EXPECT_EQ(identity.cGUIDSrc(), 19);
    EXPECT_EQ(identity.cIsDiff(), 1);
    EXPECT_EQ(identity.cIsGetGuid(), 1);
    EXPECT_EQ(identity.cReadFailFlag(), 0);
    // Read through a new store, which proves that the GUID was written out and is not just held in
    // memory by `config`.
    EXPECT_EQ(XyloginConfigStore().configDataForKey("GUID"), identity.guid());
    EXPECT_EQ(KeychainStore::shared().dataForAccount("xylogin.guid", "device"), identity.guid());

    XyloginConfigStore config2;
    XyloginDeviceIdentity second(config2, vendorFacts());
    second.genGuid();
    EXPECT_EQ(second.cGUIDSrc(), 1);
    EXPECT_EQ(second.cIsDiff(), 0);
    EXPECT_EQ(second.guid(), identity.guid());
}

TEST(XyloginDeviceIdentityTest, WithoutAnIdentifierTheGuidIsRandom) {
    XyloginConfigStore config;
    XyloginDeviceIdentity identity(config, vendorFacts(std::nullopt));
    identity.genGuid();
    EXPECT_EQ(identity.cGUIDSrc(), 20);
    // The flag tells whether an identifier was obtained from the device; a random GUID is still
    // usable but leaves it at 0.
    EXPECT_EQ(identity.cIsGetGuid(), 0);
    EXPECT_EQ(identity.guid().size(), 16u);
    EXPECT_NE(identity.guid(), Bytes(16, 0));
}

TEST(XyloginDeviceIdentityTest, ConfigurationWithoutGuidFallsBackToTheKeychainCopy) {
    Bytes kept(16, 0x42);
    KeychainStore::shared().setData(kept, "xylogin.guid", "device");
    { XyloginConfigStore().setConfigData("OTHER", Bytes{1}); }
    XyloginConfigStore config;
    // The configuration must exist and lack only its GUID. A new one would count as a first start,
    // where a missing GUID is no read failure and cReadFailFlag stays 0.
    ASSERT_EQ(config.cIsNew(), 0);
    XyloginDeviceIdentity identity(config, vendorFacts());
    identity.genGuid();
    EXPECT_EQ(identity.guid(), kept);
    EXPECT_EQ(identity.cGUIDSrc(), 2);
    EXPECT_EQ(identity.cIsDiff(), 1);
    EXPECT_EQ(identity.cReadFailFlag() & 0x01, 0x01);
    // The recovered GUID is written back, so the next start finds it in the configuration again.
    EXPECT_EQ(XyloginConfigStore().configDataForKey("GUID"), kept);
}

TEST(XyloginDeviceIdentityTest, MalformedKeychainCopySetsTheReadFailureBit) {
    // A GUID has 16 bytes, so a 40-byte entry is rejected. Bit 0x02 records that, and the vendor
    // digest is used as on a first start.
    KeychainStore::shared().setData(Bytes(40, 1), "xylogin.guid", "device");
    XyloginConfigStore config;
    XyloginDeviceIdentity identity(config, vendorFacts());
    identity.genGuid();
    EXPECT_EQ(identity.cReadFailFlag() & 0x02, 0x02);
    EXPECT_EQ(identity.cGUIDSrc(), 19);
}

TEST(XyloginDeviceIdentityTest, DeviceChangeIsNoticed) {
    {
        XyloginConfigStore config;
        XyloginDeviceIdentity identity(config, vendorFacts("A"));
        // The first check has nothing to compare with; it stores the identifier and reports no
        // change.
        identity.checkDevice();
        EXPECT_EQ(identity.cDevChgFlag(), 0);
    }
    XyloginConfigStore config;
    XyloginDeviceIdentity same(config, vendorFacts("A"));
    same.checkDevice();
    EXPECT_EQ(same.cDevChgFlag(), 0);
    // Runs on the configuration that last saw "A", so "B" differs and sets 0x08.
    XyloginDeviceIdentity changed(config, vendorFacts("B"));
    changed.checkDevice();
    EXPECT_EQ(changed.cDevChgFlag(), 0x08);
}

TEST(XyloginDeviceIdentityTest, GuidForReportIsBase64) {
    XyloginConfigStore config;
    XyloginDeviceIdentity identity(config, vendorFacts());
    identity.setGuid(Bytes(16, 0));
    // Sixteen bytes are 128 bits, which takes 22 base64 characters of 6 bits and two padding
    // signs, 24 in all.
    EXPECT_EQ(identity.guidForReport(), "AAAAAAAAAAAAAAAAAAAAAA==");
}

TEST(XyloginDeviceIdentityTest, DeviceBlockRoundTripsUnderSecG) {
    XyloginConfigStore config;
    XyloginDeviceIdentity identity(config, vendorFacts());
    identity.genGuid();
    Bytes seed{1, 2, 3, 4, 5, 6, 7, 8};
    auto secG = identity.generateSecGUID_SecG(Bytes{9, 9, 9}, seed);
    ASSERT_TRUE(secG);
    // SecG is the MD5 of the GUID, the device password and the salt, in that order. The salt here
    // is the three bytes of value 9 passed above.
    std::string digestInput(identity.guid().begin(), identity.guid().end());
    digestInput.append(identity.devPwd().begin(), identity.devPwd().end());
    digestInput.append("\x09\x09\x09");
    EXPECT_EQ(*secG, Crypto::md5(digestInput));
    ASSERT_TRUE(identity.setSaveSecGUIDInfoToConfig(10001));

    // Only the GUID is given to this object. The SecG, the device password and the seed must come
    // from what was saved for account 10001, or the block could not be built.
    XyloginDeviceIdentity later(config, vendorFacts());
    later.setGuid(identity.guid());
    auto cipher = later.generateSecGUID_DA1(10001, 16, 2, 100);
    ASSERT_TRUE(cipher);
    Bytes plain;
    ASSERT_TRUE(teaDecryptBytes(*cipher, *secG, plain));
    // The block is 62 bytes: two leading bytes, the account in 8, the GUID in 16, the device
    // password in 16, three 4-byte numbers and the 8-byte seed. Numbers are big-endian, so 10001
    // (0x2711) ends in 0x11 at index 9.
    ASSERT_EQ(plain.size(), XyloginDeviceIdentity::kDa1PlainSize);
    EXPECT_EQ(plain[0], 0);
    EXPECT_EQ(plain[1], 1);
    EXPECT_EQ(plain[9], 10001 & 0xff);
    EXPECT_EQ(Bytes(plain.begin() + 10, plain.begin() + 26), identity.guid());
    EXPECT_EQ(Bytes(plain.begin() + 26, plain.begin() + 42), identity.devPwd());
    EXPECT_EQ(plain[45], 16);
    EXPECT_EQ(plain[49], 2);
    auto time = (std::uint32_t(plain[50]) << 24) | (plain[51] << 16) | (plain[52] << 8) | plain[53];
    // The last argument, 100, is an offset in seconds added to the current time.
    EXPECT_EQ(time, static_cast<std::uint32_t>(RunLoop::main().now()) + 100);
    EXPECT_EQ(Bytes(plain.begin() + 54, plain.end()), seed);
}

TEST(XyloginDeviceIdentityTest, DeviceBlockRefusesMissingOrMalformedParts) {
    XyloginConfigStore config;
    XyloginDeviceIdentity identity(config, vendorFacts());
    identity.genGuid();
    EXPECT_FALSE(identity.generateSecGUID_DA1(10001, 16, 2, 0));  // nothing stored
    // A 7-byte seed passes here and is saved without complaint; its length is checked only when
    // the block is built.
    ASSERT_TRUE(identity.generateSecGUID_SecG(Bytes{1}, Bytes(7, 1)));
    ASSERT_TRUE(identity.setSaveSecGUIDInfoToConfig(10001));
    EXPECT_FALSE(identity.generateSecGUID_DA1(10001, 16, 2, 0));  // a 7-byte seed
    // Replaces the seed alone. The SecG and device password saved before stay valid, so the block
    // can now be built.
    EXPECT_TRUE(identity.setSaveRandSeedToConfig(Bytes(8, 1), 10001));
    EXPECT_TRUE(identity.generateSecGUID_DA1(10001, 16, 2, 0));
    EXPECT_FALSE(identity.setSaveRandSeedToConfig(std::nullopt, 10001));
}

TEST(XyloginDeviceIdentityTest, OversizedSaltIsRefused) {
    XyloginConfigStore config;
    XyloginDeviceIdentity identity(config, vendorFacts());
    identity.genGuid();
    // The digest input may reach 512 bytes: 16 of GUID, 16 of device password and 480 of salt. One
    // more byte is refused.
    EXPECT_TRUE(identity.generateSecGUID_SecG(Bytes(480, 1), Bytes(8, 1)));
    EXPECT_FALSE(identity.generateSecGUID_SecG(Bytes(481, 1), Bytes(8, 1)));
}

TEST(XyloginDeviceIdentityTest, NoSecretOfTheSecureGuidInTheConfigurationFile) {
    XyloginConfigStore config;
    XyloginDeviceIdentity identity(config, vendorFacts());
    identity.genGuid();
    ASSERT_TRUE(identity.generateSecGUID_SecG(Bytes{1}, Bytes(8, 1)));
    ASSERT_TRUE(identity.setSaveSecGUIDInfoToConfig(10001));
    XyloginConfigStore reloaded;
    EXPECT_FALSE(reloaded.hasDictionary("XyloginSecGUIDDPwd"));
    EXPECT_FALSE(reloaded.hasDictionary("XyloginSecGUIDG"));
}

// A machine name without an entry, such as "iPad5,1", comes back unchanged.
TEST(XyloginDeviceFactsTest, ModelTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"iPhone3,3", "iPhone 4"}, {"iPad5,1", "iPad5,1"}, {"x86_64", "IMAC"},
        {"i386", "iPhone Simulator"}, {"iPod4,1", "iPod Touch 4G"}, {"iPhone4,1", "iPhone 4S"},
    };
    for (auto [machine, model] : cases) EXPECT_EQ(XyloginDeviceFacts::deviceModelForMachine(machine), model);
    EXPECT_TRUE(XyloginDeviceFacts::isLowDevice("iPod4,1"));
    EXPECT_FALSE(XyloginDeviceFacts::isLowDevice("iPhone4,1"));
}

TEST(XyloginDeviceFactsTest, PhoneNumberForms) {
    // "86-" is dropped, while another country code loses its hyphen and gains "00": "852-91234567"
    // becomes "00", "852" and "91234567". A number without a hyphen is left alone, and 49
    // characters is the longest accepted.
    EXPECT_EQ(XyloginDeviceFacts::PhoneNoConvert("86-13800000000"), "13800000000");
    EXPECT_EQ(XyloginDeviceFacts::PhoneNoConvert("852-91234567"), "0085291234567");
    EXPECT_EQ(XyloginDeviceFacts::PhoneNoConvert("13800000000"), "13800000000");
    EXPECT_FALSE(XyloginDeviceFacts::PhoneNoConvert(std::string(50, '1')));
    EXPECT_TRUE(XyloginDeviceFacts::PhoneNoConvert(std::string(49, '1')));
}

// The flags are bits. Removing Pskey clears bit 1, so "b" goes from 3 to 2 and "a" reaches 0 and
// disappears; removing Pt4Token clears bit 2, which drops "c" instead. A missing name is ignored.
TEST(XyloginDeviceFactsTest, DomainFlagRemoval) {
    XyloginDeviceFacts facts;
    auto fill = [&] {
        facts.RemoveDomainList();
        facts.addDomain(std::string("a"), 1);
        facts.addDomain(std::string("b"), 3);
        facts.addDomain(std::string("c"), 2);
        facts.addDomain(std::nullopt, 3);
    };
    fill();
    facts.RemovePskeyDomainList();
    EXPECT_EQ(facts.domainDict(), (std::map<std::string, std::uint32_t>{{"b", 2}, {"c", 2}}));
    fill();
    facts.RemovePt4TokenDomainList();
    EXPECT_EQ(facts.domainDict(), (std::map<std::string, std::uint32_t>{{"a", 1}, {"b", 1}}));
    // Adding a known domain replaces its flags: "a" goes from 1 to 2 and not to 3.
    facts.addDomain(std::string("a"), 2);
    EXPECT_EQ(facts.domainDict().at("a"), 2u);
}

TEST(XyloginDeviceFactsTest, EcdhKeysAreSetOnce) {
    XyloginDeviceFacts facts;
    // Only the first 16 of the 20 bytes are kept as the share key. Once a key is set, a second
    // pair is ignored, public key included.
    facts.setECDHShareKey(Bytes(20, 1), Bytes(25, 2));
    EXPECT_EQ(facts.ecdhShareKey(), Bytes(16, 1));
    EXPECT_EQ(facts.dwEcdhSvrEnable(), 1u);
    facts.setECDHShareKey(Bytes(16, 3), Bytes(25, 4));
    EXPECT_EQ(facts.ecdhShareKey(), Bytes(16, 1));
    EXPECT_EQ(facts.ecdhCliPubKey(), Bytes(25, 2));
    facts.disableECDH();
    EXPECT_EQ(facts.dwEcdhSvrEnable(), 0u);
}

TEST(XyloginPlatformDataTest, SetUpPublishesTheIdentityToTheWireLayer) {
    XyloginPlatformInfo::resetShared();
    // Constructing the platform data is enough to generate the GUID and copy it, with its source,
    // to the shared platform info.
    XyloginPlatformData data(vendorFacts("V"));
    EXPECT_EQ(XyloginPlatformInfo::shared().guid, Crypto::md5("V"));
    EXPECT_EQ(XyloginPlatformInfo::shared().cGUIDSrc, 19);
    EXPECT_TRUE(data.ksidStore().tgtgtKeyFromKeyChain());
    data.config().setKsidToConfig(Bytes{5}, "10001");
    EXPECT_EQ(data.ksidForUser("10001"), Bytes{5});
    EXPECT_EQ(data.ksidForUser("10002"), Bytes{});
    // For a low-end device this turns file logging off and notes it as bit 0x10 in the identity's
    // flags.
    EXPECT_TRUE(data.closeLowIOSDevLog("iPod1,1"));
    EXPECT_EQ(data.identity().cReadFailFlag() & 0x10, 0x10);
    EXPECT_FALSE(ErrorLogReport::fileLogging());
    // The logging switch is global, so it is turned back on for the tests that follow.
    ErrorLogReport::setFileLogging(true);
    XyloginPlatformInfo::resetShared();
}

}  // namespace
