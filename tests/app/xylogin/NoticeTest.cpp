// The notice request: packing, the signed key block, the notice body and the
// synchronous post against a loopback server.
#include <gtest/gtest.h>

#include "XloginTestSupport.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginRsaKey.h"
#include "crypto/XloginTea.h"
#include "network/settings/DeploymentSettings.h"
#include "notice/XloginHttpRequest.h"
#include "packet/XloginByteCursor.h"
#include "support/servers/HttpTestServer.h"

using xlogintest::hex;

namespace {
// One signing key for the whole run: 2048-bit generation is slow.
const XloginRsaKey& noticeServerKey() {
    // Made on the first call and then kept, so the public half in the settings and the private
    // half that signs the replies belong to the same pair in every test.
    static const XloginRsaKey key = std::move(*XloginRsaKey::generate(2048));
    return key;
}

// Every test starts with the matching public key installed and with the turn of the endpoints back
// at the first.
class XloginNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeploymentSettings::shared().setString(-1, "xyloginNoticePublicKey", *noticeServerKey().publicPemSpki());
        XloginHttpRequest::resetDomainCounter();
    }
};

// Tag and length take two bytes each, and the length counts the value alone: three value bytes
// make an item of seven.
Bytes noticeTlv(std::uint16_t tag, const Bytes& value) {
    Bytes out;
    appendU16(out, tag);
    appendU16(out, static_cast<std::uint16_t>(value.size()));
    appendBytes(out, value);
    return out;
}

// The value is a four-byte result, a two-byte text length and the text, so "m" gives 7 value bytes
// and an 11-byte item.
Bytes message501(std::uint32_t result, const std::string& message) {
    Bytes value;
    appendU32(value, result);
    appendU16(value, static_cast<std::uint16_t>(message.size()));
    appendBytes(value, message);
    return noticeTlv(0x501, value);
}

// The defaults give a reply that is accepted; each field spoils or changes one thing.
struct ReplyOptions {
    std::uint16_t version = 2;
    std::optional<std::uint16_t> digestLength;
    bool corruptDigest = false;
};

// Built from the inside out. The notice is encrypted under a key, that key goes with a digest and
// a time into a block signed by the server, and the body is the block's length, the block and the
// cipher text.
Bytes noticeReply(const std::vector<Bytes>& tlvs, ReplyOptions options = {}) {
    Bytes notice;
    appendU16(notice, options.version);
    appendU16(notice, static_cast<std::uint16_t>(tlvs.size()));
    for (const auto& tlv : tlvs) appendBytes(notice, tlv);
    Bytes key(16, 0x3C);
    Bytes cipher = teaEncryptBytes(notice, key);
    Bytes digest(16);
    // Version 1 takes the digest over the cipher text, the others over the plain notice. A version
    // 3 reply is therefore built like a version 2 one, and only its number differs.
    if (options.version == 1) md5Digest(digest.data(), cipher.data(), cipher.size());
    else md5Digest(digest.data(), notice.data(), notice.size());
    if (options.corruptDigest) digest[0] ^= 1;
    Bytes block;
    appendU16(block, 16);
    appendBytes(block, key);
    std::uint16_t digestLength = options.digestLength.value_or(16);
    appendU16(block, digestLength);
    // A length above 16 is filled up with zeros, so the block really holds as many bytes as it
    // announces: 17 gives the digest and one zero.
    for (std::uint16_t i = 0; i < digestLength; ++i) block.push_back(i < 16 ? digest[i] : 0);
    appendU32(block, 1700000000);
    Bytes signedBlock = *noticeServerKey().privateSignPkcs1(block);
    Bytes body;
    appendU16(body, static_cast<std::uint16_t>(signedBlock.size()));
    appendBytes(body, signedBlock);
    appendBytes(body, cipher);
    return body;
}

TEST_F(XloginNoticeTest, EndpointsInTurn) {
    // Three addresses and four calls: the fourth shows that the turn goes back to the first. The
    // test relies on the counter reset in SetUp.
    DeploymentSettings::shared().setString(-1, "xyloginNoticeUrls", "http://a/msg,http://b/msg,http://c/msg");
    EXPECT_EQ(XloginHttpRequest::getDomainName(), "http://a/msg");
    EXPECT_EQ(XloginHttpRequest::getDomainName(), "http://b/msg");
    EXPECT_EQ(XloginHttpRequest::getDomainName(), "http://c/msg");
    EXPECT_EQ(XloginHttpRequest::getDomainName(), "http://a/msg");
}

TEST_F(XloginNoticeTest, RequestBodyLayout) {
    XloginHttpRequest request;
    EXPECT_FALSE(request.packRequestPackage({}));
    auto body = request.packRequestPackage({{"0x2", hex("aabb")}});
    ASSERT_TRUE(body);
    // The fixed part is 2 + 16 + 2 = 20 bytes: key length, key and cipher length. The reads below
    // need it to be there.
    ASSERT_GE(body->size(), 20u);
    EXPECT_EQ(readU16At(body->data()), 16);
    Bytes key(body->begin() + 2, body->begin() + 18);
    EXPECT_EQ(readU16At(body->data() + 18), body->size() - 20);
    Bytes plain;
    ASSERT_TRUE(teaDecryptBytes(Bytes(body->begin() + 20, body->end()), key, plain));
    // One item went in and two come out: the given one, 0002 with aabb, and a 0201 item with the
    // value 1 that the packer adds itself.
    EXPECT_EQ(xlogintest::hexOf(plain), "0002" "0002" "0002" "0002" "aabb" "0201" "0004" "00000001");
    // By the layout above this would be 4 + 4 + 1000 + 8 = 1016 bytes.
    EXPECT_FALSE(request.packRequestPackage({{"0x200", Bytes(1000, 0)}}));  // over 1,007 plain bytes
}

TEST_F(XloginNoticeTest, RepliesAreCheckedBeforeTheyAreRead) {
    XloginHttpRequest request;
    auto both = request.unpackResponsePackage(noticeReply({message501(0, "维护中"), noticeTlv(0x502, toBytes("公告"))}));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->msg, "维护中");
    EXPECT_EQ(both->title, "公告");

    ReplyOptions v1;
    v1.version = 1;
    EXPECT_EQ(request.unpackResponsePackage(noticeReply({message501(0, "m")}, v1))->msg, "m");
    ReplyOptions longDigest;
    // The signature and the first 16 digest bytes are good here, so it is the announced length of
    // 17 that gets the reply refused.
    longDigest.digestLength = 17;
    EXPECT_FALSE(request.unpackResponsePackage(noticeReply({message501(0, "m")}, longDigest)));
    ReplyOptions corrupt;
    corrupt.corruptDigest = true;
    EXPECT_FALSE(request.unpackResponsePackage(noticeReply({message501(0, "m")}, corrupt)));
    ReplyOptions v3;
    v3.version = 3;
    EXPECT_FALSE(request.unpackResponsePackage(noticeReply({message501(0, "m")}, v3)));

    // Result 1 gives no message; an unknown item is skipped by its length.
    auto skipped = request.unpackResponsePackage(
        noticeReply({message501(1, "m"), noticeTlv(0x777, hex("010203")), noticeTlv(0x502, toBytes("t"))}));
    ASSERT_TRUE(skipped);
    EXPECT_FALSE(skipped->msg);
    EXPECT_EQ(skipped->title, "t");

    // A block signed by another key does not open.
    Bytes forged = noticeReply({message501(0, "m")});
    // Byte 10 lies within the signed block, which starts at byte 2, so the flipped bit breaks the
    // signature.
    forged[10] ^= 0x40;
    EXPECT_FALSE(request.unpackResponsePackage(forged));
    EXPECT_FALSE(request.unpackResponsePackage(hex("00")));
    // The length field announces 256 bytes but only two follow. The single byte before it is too
    // short even for the length.
    EXPECT_FALSE(request.unpackResponsePackage(hex("0100aabb")));
}

TEST_F(XloginNoticeTest, PostsAndReadsTheNotice) {
    testsupport::HttpTestServer server;
    testsupport::CannedReply reply;
    reply.contentType = "application/octet-stream";
    reply.body = toString(noticeReply({message501(0, "服务器维护"), noticeTlv(0x502, toBytes("提示"))}));
    server.reply("POST", "/msg", reply);
    XloginHttpRequest request;
    auto result = request.startHttpRequestSync(server.url("/msg"), {{"0x2", hex("01")}}, 3);
    // The response code is set only when something went wrong, so on success it is empty.
    EXPECT_FALSE(result.rspCode);
    EXPECT_EQ(result.msg, "服务器维护");
    EXPECT_EQ(result.title, "提示");
    ASSERT_EQ(server.requestCount(), 1u);
    // The posted body starts with the length of its key, as the packing test lays out.
    EXPECT_EQ(readU16At(reinterpret_cast<const std::uint8_t*>(server.lastRequest()->body.data())), 16);
}

TEST_F(XloginNoticeTest, ConnectionErrorGivesOnlyItsCode) {
    int closedPort = 0;
    {
        // The server lives only in this block. Its port is free again when the block ends, so
        // nothing answers the request below.
        testsupport::HttpTestServer server;
        closedPort = server.port();
    }
    XloginHttpRequest request;
    auto result = request.startHttpRequestSync("http://127.0.0.1:" + std::to_string(closedPort) + "/msg",
                                               {{"0x2", hex("01")}}, 2);
    EXPECT_TRUE(result.rspCode);
    EXPECT_FALSE(result.msg);
    EXPECT_FALSE(result.title);
}

}  // namespace
