// The transfer engine: both packet variants byte by byte, the payload
// blocks and their limits, reply decoding, and the key-agreement refusal
// with a re-send from within the callback, against a loopback server.
#include <gtest/gtest.h>

#include <mutex>

#include "XloginTestSupport.h"
#include "core/RunLoop.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginTransferReply.h"
#include "protocol/XloginTransport.h"
#include "protocol/XloginTransportDelegate.h"
#include "support/servers/TcpTestServer.h"
#include "transport/RemortServerList.h"

using xlogintest::hex;
using xlogintest::hexOf;

namespace {
// Keeps the callbacks in the order they arrive. The failure is stored before onRefusal runs, and
// onRefusal runs inside tranSelfFailed, so a test can start a new send while the transport is
// still in its own callback. Only result 180, the reply code b4, sets it off.
struct TransferRecorder : XloginTransportDelegate {
    std::vector<Bytes> successes;
    std::vector<std::pair<int, std::optional<std::string>>> failures;
    std::function<void(XloginTransport&)> onRefusal;
    void tranSelfSuccess(XloginTransport&, const Bytes& data) override { successes.push_back(data); }
    void tranSelfFailed(XloginTransport& transport, int result, const std::optional<std::string>& msg) override {
        failures.emplace_back(result, msg);
        if (result == 180 && onRefusal) onRefusal(transport);
    }
};

// The transport is given the recorder's address, so the recorder is declared first: members are
// destroyed in reverse order, and the recorder outlives the transport that calls it.
class TransferEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a fixed share key the tests can open and seal packets themselves. The version set
        // next comes back as 00000105 in the structured block.
        xlogintest::useFixedShareKey();
        XyloginPlatformInfo::shared().dwMyVer = 0x0105;
    }

    TransferRecorder recorder;
    XloginTransport transport{8001, 0, 1, &recorder};
    // The two parts of the ticket take different ways: the bytes 5354 travel in the body, while
    // the key of sixteen 0x0D bytes seals the payload and is not sent along.
    MemSig st{"ST", 16, hex("5354"), Bytes(16, 0x0D)};
};

// Builds a reply as the transport expects it before decryption: code, sub command, u16 data
// length, a zero length for the reserved part, then the data. Code 0 with data 6f6b gives 00 00
// 0002 00 6f6b. It is sealed with the share key held at the time of the call, so useFixedShareKey
// must have run before.
Bytes transferReplyFrame(std::uint8_t code, std::uint8_t subCmd, const Bytes& data) {
    Bytes plain{code, subCmd};
    appendU16(plain, static_cast<std::uint16_t>(data.size()));
    appendU8(plain, 0);
    appendBytes(plain, data);
    XloginServerPkgHead head;
    head.wCommand = kXloginCmdTransfer;
    return *XloginPacket::frameReply(head, teaEncryptBytes(plain, XyloginPlatformInfo::shared().ecdhShareKey));
}

TEST_F(TransferEngineTest, BodyKeyVariantWithTicketByteByByte) {
    Bytes packet;
    ASSERT_EQ(transport.packTransfer(10001, 16, 2, 1, &st, nullptr, hex("abcd"), 0x5F000000, false, packet), 0);
    EXPECT_EQ(transport.pkgHead().cmdVer(), 0);
    EXPECT_EQ(transport.A1_Key(), Bytes(16, 0x0D));
    // 44 bytes stand before the cipher and one end byte after it. Stopping here on a shorter
    // packet keeps the iterator ranges below valid.
    ASSERT_GT(packet.size(), 45u);
    EXPECT_EQ(packet.front(), 0x02);
    EXPECT_EQ(packet.back(), 0x03);
    EXPECT_EQ(readU16At(packet.data() + 1), packet.size());
    // In this variant the body key itself is sent in the packet, at offsets 28 to 43, and the
    // cipher starts right behind it.
    EXPECT_EQ(Bytes(packet.begin() + 28, packet.begin() + 44), transport.sKey());
    Bytes body;
    ASSERT_TRUE(teaDecryptBytes(Bytes(packet.begin() + 44, packet.end() - 1), transport.sKey(), body));
    // type 1, payload length, app id 16, role 2, ST "ST", no extension.
    Bytes payloadCipher(body.begin() + 16, body.end());
    Bytes expectedHead = hex("01");
    appendU16(expectedHead, static_cast<std::uint16_t>(payloadCipher.size()));
    appendBytes(expectedHead, hex("00000010 00000002 0002 5354 00"));
    EXPECT_EQ(hexOf(Bytes(body.begin(), body.begin() + 16)), hexOf(expectedHead));
    Bytes payload;
    ASSERT_TRUE(teaDecryptBytes(payloadCipher, Bytes(16, 0x0D), payload));
    // The time is put in front of the caller's data before sealing, so two bytes of data open as
    // six.
    EXPECT_EQ(hexOf(payload), "5f000000abcd");
}

TEST_F(TransferEngineTest, PlainPayloadLimitAndStructuredBlock) {
    Bytes packet;
    // 31996 bytes is the largest payload that is accepted in this form; one byte more is refused
    // with 17.
    EXPECT_EQ(transport.packTransfer(1, 16, 0, 1, nullptr, nullptr, Bytes(31996, 0x61), 7, false, packet), 0);
    EXPECT_EQ(transport.packTransfer(1, 16, 0, 1, nullptr, nullptr, Bytes(31997, 0x61), 7, false, packet), 17);

    ASSERT_EQ(transport.packTransfer(1, 16, 5, 3, nullptr, nullptr, hex("ee"), 7, false, packet), 0);
    Bytes body;
    ASSERT_TRUE(teaDecryptBytes(Bytes(packet.begin() + 44, packet.end() - 1), transport.sKey(), body));
    // Without a ticket its two bytes are missing from the head, so the block starts at 14 instead
    // of 16 and is not sealed a second time.
    Bytes block(body.begin() + 14, body.end());
    ASSERT_EQ(readU16At(body.data() + 1), block.size());
    // time, total, head length, reserved, "0" prefixed, version, app id,
    // three reserved, empty A2, 8, role, 16, three reserved, flag, reserved,
    // GUID prefixed, payload prefixed.
    Bytes expected = hex("00000007");
    // The total counts itself and everything behind it, but not the four bytes of time in front.
    appendU32(expected, static_cast<std::uint32_t>(block.size() - 4));
    // The head length counts from its own field up to the end of the GUID, 86 bytes, and leaves
    // out the time, the total and the payload. With the one-byte payload the total is 4 + 86 + 5 =
    // 95.
    appendU32(expected, 4 + 4 + 5 + 4 + 4 + 12 + 4 + 4 + 4 + 4 + 12 + 1 + 4 + 20);
    // The u32 prefixes count their own four bytes: the one-character text has 5, the empty A2 has
    // 4 and the 16-byte GUID has 0x14, which is 20.
    appendBytes(expected, hex("00000000 00000005 30 00000105 00000010 00000000 00000000 00000000 00000004"
                              "00000008 00000005 00000010 00000000 00000000 00000000 01 00000000 00000014"));
    appendBytes(expected, Bytes(16, 0x47));
    appendBytes(expected, hex("00000005 ee"));
    EXPECT_EQ(hexOf(block), hexOf(expected));
}

TEST_F(TransferEngineTest, KeyAgreementVariantCarriesThePublicKey) {
    Bytes packet;
    ASSERT_EQ(transport.packTransfer(10001, 16, 0, 1, nullptr, nullptr, hex("01"), 7, true, packet), 0);
    // The last flag of packTransfer chooses the variant, and the command version in the head
    // changes with it from 0 to 6.
    EXPECT_EQ(transport.pkgHead().cmdVer(), 6);
    EXPECT_EQ(packet[28], 1);
    EXPECT_EQ(packet[29], 1);  // key type: share key
    // The last two of these bytes are the public key's length, 0x0019 = 25, so the key fills
    // offsets 50 to 74 and the cipher starts at 75.
    EXPECT_EQ(hexOf(Bytes(packet.begin() + 46, packet.begin() + 50)), "01020019");
    EXPECT_EQ(Bytes(packet.begin() + 50, packet.begin() + 75), Bytes(25, 0x03));
    // 51 is the 50 bytes before the public key plus the end byte. The length field therefore
    // covers the whole packet, start and end bytes included.
    std::size_t cipherLength = packet.size() - 51 - 25;
    EXPECT_EQ(readU16At(packet.data() + 1), 51 + 25 + cipherLength);
    Bytes body;
    // The share key opens this body.
    EXPECT_TRUE(teaDecryptBytes(Bytes(packet.begin() + 75, packet.end() - 1), Bytes(16, 0x5A), body));
}

TEST(XloginTransferReplyTest, DecodingTable) {
    Bytes key(16, 0x0D);
    struct Case {
        const char* name;
        Bytes plain;
        bool ok;
        Bytes data;
    };
    // The second byte tells sealed data from plain: it is 0 in the plain rows and 1 or 2 in the
    // sealed ones. The length field is 0 here although cipher bytes follow, and the data must
    // still come out.
    Bytes sealed = hex("01 01 0000 00");
    appendBytes(sealed, teaEncryptBytes(hex("6f6b"), key));
    // The fifth byte says how many reserved bytes to skip before the data. With 02 the bytes aaaa
    // are passed over and 6f6b is left; with 09 the skip would run beyond the two bytes present,
    // so decoding fails.
    for (const Case& c : std::vector<Case>{
             {"plain data", hex("00 00 0002 00 6f6b"), true, hex("6f6b")},
             {"reserved skipped", hex("00 00 0002 02 aaaa 6f6b"), true, hex("6f6b")},
             {"sealed data", sealed, true, hex("6f6b")},
             {"sealed data that does not open", hex("00 02 0002 00 6f6b"), false, {}},
             {"reserved past the data", hex("00 00 0002 09 6f6b"), false, {}},
             {"too short", hex("00 00 00"), false, {}},
         }) {
        XloginTransferReply reply;
        EXPECT_EQ(XloginTransferReply::decode(c.plain, key, reply), c.ok) << c.name;
        if (c.ok) { EXPECT_EQ(reply.data, c.data) << c.name; }
    }
    XloginTransferReply refused;
    // Code b4 carries a list behind the reserved part: count 2, then tag 0008 with two bytes, then
    // tag 0172 with three. The signature must be found by its tag although it is not the first
    // item.
    ASSERT_TRUE(XloginTransferReply::decode(hex("b4 00 0000 00 0002 0008 0002 0804 0172 0003 b5b5b5"), key, refused));
    EXPECT_EQ(refused.ecdhBackSig, hex("b5b5b5"));
    // The item claims nine bytes but only one is there.
    EXPECT_FALSE(XloginTransferReply::decode(hex("b4 00 0000 00 0001 0172 0009 b5"), key, refused));
    // 0x00fa is 250 and all 250 bytes are present, so this item is refused for its size and not
    // for being cut short.
    Bytes tooLong = hex("b4 00 0000 00 0001 0172 00fa");
    appendBytes(tooLong, Bytes(250, 1));
    EXPECT_FALSE(XloginTransferReply::decode(tooLong, key, refused));
}

// Follows three requests: the first is refused with a signature, the second is sent from within
// the failure callback under the body key and carries that signature, and the third uses the share
// key again.
TEST_F(TransferEngineTest, RefusalKeepsTheBackSignatureForOneResend) {
    std::mutex mutex;
    std::vector<Bytes> requests;
    // One reply for each expected request, in order. All are sealed with the share key, even the
    // second, which answers a request sent under a body key.
    std::vector<Bytes> replies = {
        [] {
            XloginServerPkgHead head;
            head.wCommand = kXloginCmdTransfer;
            Bytes plain = hex("b4 00 0000 00 0002 0008 0002 0804 0172 0003 b5b5b5");
            return *XloginPacket::frameReply(head, teaEncryptBytes(plain, XyloginPlatformInfo::shared().ecdhShareKey));
        }(),
        transferReplyFrame(0, 0, hex("6f6b")),
        transferReplyFrame(1, 0, {}),
    };
    testsupport::TcpTestServer server([&](testsupport::TcpConnection& connection) {
        // Three bytes are enough to learn the size: the start byte and the big-endian length of
        // the whole packet. The rest is then total - 3 bytes.
        while (auto head = connection.read(3, 10.0)) {
            std::size_t total = (std::size_t(std::uint8_t((*head)[1])) << 8) | std::uint8_t((*head)[2]);
            auto rest = connection.read(total - 3, 10.0);
            if (!rest) return;
            Bytes reply;
            {
                std::lock_guard lock(mutex);
                requests.push_back(toBytes(*head + *rest));
                // The index stops at the last reply, so a request beyond the third would get the
                // third reply again instead of reading past the list.
                reply = replies[std::min(requests.size(), replies.size()) - 1];
            }
            connection.write(std::string(reply.begin(), reply.end()));
        }
    });
    XyloginPlatformInfo::shared().stServerinfo().setHostType(RemortServerList::kHostTypeFixed, std::string("127.0.0.1"), 443);
    // The server listens on a port of its own, not on the list's 443, so the port must be set
    // before the first send.
    transport.setTransferPort(static_cast<std::uint16_t>(server.port()));
    // At this moment the share key is already switched off, so the send goes out with the body key
    // although its last argument asks for key agreement.
    recorder.onRefusal = [](XloginTransport& t) {
        EXPECT_FALSE(t.isEcdhEnable());
        EXPECT_EQ(t.sendToXyloginTran(1, 16, 0, 1, nullptr, nullptr, hex("02"), 7, true), 0);
    };
    // A return of 0 only means the request was started; its result comes through the recorder
    // while the run loop turns.
    ASSERT_EQ(transport.sendToXyloginTran(1, 16, 0, 1, nullptr, nullptr, hex("01"), 7, true), 0);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !recorder.successes.empty(); }, 10.0));
    EXPECT_EQ(recorder.failures.at(0).first, 180);
    EXPECT_EQ(transport.ecdhBackSig(), hex("b5b5b5"));
    // The success switches key agreement on again, while the back signature stays readable.
    EXPECT_TRUE(transport.isEcdhEnable());
    EXPECT_EQ(recorder.successes[0], hex("6f6b"));
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(requests.size(), 2u);
        const Bytes& resent = requests[1];
        EXPECT_EQ(resent[29], 3);  // body key, no public key
        // Offset 48 holds the public key's length. It is 0 here, so the cipher starts at 50 and
        // not at 75.
        EXPECT_EQ(readU16At(resent.data() + 48), 0);
        Bytes body;
        ASSERT_TRUE(teaDecryptBytes(Bytes(resent.begin() + 50, resent.end() - 1),
                                    Bytes(resent.begin() + 30, resent.begin() + 46), body));
        // extension length 9: count 1, tag 0x0172, length 3, the signature.
        EXPECT_EQ(hexOf(Bytes(body.begin() + 13, body.begin() + 23)), "0900010172" "0003b5b5b5");
    }
    // The next request uses the share key again; a refusing code gives 16.
    ASSERT_EQ(transport.sendToXyloginTran(1, 16, 0, 1, nullptr, nullptr, hex("03"), 7, true), 0);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder.failures.size() == 2; }, 10.0));
    // The caller gets the general result 16 without a message; the server's own code 1 is kept
    // apart in cReplyCode.
    EXPECT_EQ(recorder.failures[1], std::make_pair(16, std::optional<std::string>()));
    EXPECT_EQ(transport.cReplyCode(), 1);
    std::lock_guard lock(mutex);
    EXPECT_EQ(requests.at(2)[29], 1);
}

TEST_F(TransferEngineTest, BrokenReplyIsAPackageErrorAndNoServerIsFive) {
    testsupport::TcpTestServer server([](testsupport::TcpConnection& connection) {
        auto head = connection.read(3, 10.0);
        if (!head) return;
        std::size_t total = (std::size_t(std::uint8_t((*head)[1])) << 8) | std::uint8_t((*head)[2]);
        connection.read(total - 3, 10.0);
        Bytes reply = transferReplyFrame(0, 0, hex("6f6b"));
        // Only the end byte is spoiled. The length and the cipher stay right, so the frame check
        // is what must refuse this reply.
        reply.back() = 0x00;
        connection.write(std::string(reply.begin(), reply.end()));
        // Holds the connection open until the client sends, closes or five seconds pass, so the
        // failure comes from the broken reply and not from a lost connection.
        connection.read(1, 5.0);
    });
    auto& lists = XyloginPlatformInfo::shared().stServerinfo();
    lists.setHostType(RemortServerList::kHostTypeFixed, std::string("127.0.0.1"), 443);
    transport.setTransferPort(static_cast<std::uint16_t>(server.port()));
    ASSERT_EQ(transport.sendToXyloginTran(1, 16, 0, 1, nullptr, nullptr, hex("01"), 7, false), 0);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !recorder.failures.empty(); }, 10.0));
    EXPECT_EQ(recorder.failures[0], std::make_pair(16, std::optional<std::string>("rsp pkg error")));

    // The finished exchange is cleared before the second half. With no fixed host and net state 0
    // the send itself returns 5, without waiting for a callback.
    transport.resetTransport();
    lists.setWHostType(RemortServerList::kHostTypeUnknown);
    XyloginPlatformInfo::shared().netState = 0;
    EXPECT_EQ(transport.sendToXyloginTran(1, 16, 0, 1, nullptr, nullptr, hex("01"), 7, false), 5);
}

}  // namespace
