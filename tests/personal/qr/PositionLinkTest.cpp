// Position links: which texts get the blob (the maker's hosts by the URL's
// host only), the blob's form and signature, and decoding.
#include <gtest/gtest.h>

#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "network/settings/DeploymentSettings.h"
#include "personal/qrcode/OVPositionLink.h"
#include "session/OVAppConstant.h"
#include "support/TestEnvironment.h"

namespace {

// Runs the position link functions directly, without a scanner or a page. The fixture writes the
// maker's domain into the deployment settings and then resets OVAppConstant, and the host cases
// depend on that domain. Blobs are made, decoded again and compared with a signature worked out
// independently, while other tests feed the decoder and the URL-safe Base64 functions input they
// must refuse.
class PositionLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeploymentSettings::shared().reload();
        DeploymentSettings::shared().setString(3, "kOfficialDomain", "maker.example.test");
        DeploymentSettings::shared().setString(3, "kCookieDomain", "maker.example.test");
        OVAppConstant::sharedInstance().reset();
    }
};

TEST_F(PositionLinkTest, OnlyTheMakersPagesByHost) {
    struct Case {
        const char* text;
        bool needs;
        bool maker;
    };
    const std::vector<Case> cases = {
        {"http://maker.example.test/check?position=#position#", true, true},
        {"https://act.maker.example.test/a?x=1&position=#position#", true, true},
        {"http://maker.example.test.evil.test/check?position=#position#", true, false},
        {"http://evil.test/maker.example.test?position=#position#", true, false},
        {"http://evil.test/?u=http://maker.example.test&position=#position#", true, false},
        {"http://maker.example.test@evil.test/?position=#position#", true, false},
        {"http://maker.example.test/plain", false, true},
        {"hello", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OVPositionLink::needsPosition(c.text), c.needs) << c.text;
        EXPECT_EQ(OVPositionLink::isMakerLink(c.text), c.maker) << c.text;
    }
}

TEST_F(PositionLinkTest, BlobCarriesFourSignedTexts) {
    const auto blob = OVPositionLink::blob(39.9087, 116.3975, "sid-42", "salt");
    EXPECT_EQ(blob.find_first_of("+/"), std::string::npos);
    const auto object = OVPositionLink::decode(blob);
    ASSERT_TRUE(object);
    // Coordinates travel as text in their short decimal form, "39.9087" and not "39.908700"; the
    // signature covers exactly these characters.
    EXPECT_EQ((*object)["latitude"], "39.9087");
    EXPECT_EQ((*object)["longitude"], "116.3975");
    EXPECT_EQ((*object)["sid"], "sid-42");
    // The signed text is salt, latitude, longitude and sid joined in that order with no separator,
    // so changing the order or the number format changes the signature.
    EXPECT_EQ((*object)["sign"], Crypto::md5Hex("salt39.9087116.3975sid-42"));
    const auto bytes = base64URLDecode(blob);
    ASSERT_TRUE(bytes);
    EXPECT_NE(std::string(bytes->begin(), bytes->end()).find('\n'), std::string::npos) << "pretty JSON";
}

TEST_F(PositionLinkTest, SignChangesWithEachPart) {
    const auto base = OVPositionLink::sign("s", "1", "2", "x");
    // Each variant differs from the base in exactly one argument, so a part left out of the hash
    // would make one of them equal.
    for (const auto& other : {OVPositionLink::sign("t", "1", "2", "x"), OVPositionLink::sign("s", "3", "2", "x"),
                              OVPositionLink::sign("s", "1", "3", "x"), OVPositionLink::sign("s", "1", "2", "y")}) {
        EXPECT_NE(base, other);
    }
    // An MD5 digest is 16 bytes, hence 32 hex digits.
    EXPECT_EQ(base.size(), 32u);
}

TEST_F(PositionLinkTest, FillReplacesEveryPlaceholder) {
    EXPECT_EQ(OVPositionLink::fill("a?position=#position#&b=#position#", "BLOB"), "a?position=BLOB&b=BLOB");
    EXPECT_EQ(OVPositionLink::fill("nothing", "BLOB"), "nothing");
    // The inserted text is not searched again; otherwise a value containing the placeholder would
    // be replaced without end.
    EXPECT_EQ(OVPositionLink::fill("#position#", "#position#"), "#position#");
}

TEST_F(PositionLinkTest, DecodingRefusesWhatIsNotABlob) {
    // In order: nothing, characters outside the alphabet, an array instead of an object, an object
    // with fields missing, a latitude that is a number instead of text, and standard Base64 whose
    // text starts with "+/".
    const std::vector<std::string> bad = {"", "!!!!", base64URLEncode("[1,2]"), base64URLEncode("{\"sid\":\"a\"}"),
                                          base64URLEncode(R"({"latitude":1,"longitude":"2","sid":"a","sign":"b"})"),
                                          base64Encode("\xfb\xff{}")};
    for (const auto& text : bad) EXPECT_FALSE(OVPositionLink::decode(text)) << text;
}

TEST_F(PositionLinkTest, UrlSafeBase64RoundTrips) {
    // The first three bytes encode to "+//+" in the standard alphabet. The nine bytes need no
    // padding, so the refusal at the end is due to the alphabet alone.
    const std::string bytes = "\xfb\xff\xfe hello";
    const auto text = base64URLEncode(bytes);
    EXPECT_EQ(text.find_first_of("+/"), std::string::npos);
    const auto back = base64URLDecode(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), bytes);
    EXPECT_FALSE(base64URLDecode(base64Encode(bytes))) << "the standard alphabet's + and / are refused";
}

}  // namespace
