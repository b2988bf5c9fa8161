// The builders of the verification steps, the exchanges, the quick and
// SMS-verify logins and the GUID negotiation, as the server receives them:
// each request is written through the transport to a loopback server that
// keeps the frames, and its plain body is read back byte by byte.
#include <gtest/gtest.h>

#include <mutex>

#include "XloginTestSupport.h"
#include "core/RunLoop.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginTea.h"
#include "packet/XloginPacket.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocol.h"
#include "support/servers/TcpTestServer.h"
#include "packet/XloginByteCursor.h"
#include "tlv/XloginDeviceTlvs.h"
#include "tlv/XloginTlvFactory.h"
#include "transport/RemortServerList.h"
#include "tlv/XloginTlv_Buff.h"
#include "tlv/XloginTlv_String.h"

using xlogintest::hex;
using xlogintest::hexOf;

namespace {
// Connects a real engine to a loopback server that collects whole frames. A test fills the store,
// calls a builder and then uses expectSent, which takes the next frame, decrypts it and compares
// it with a body put together from the engine's store.
class RequestBuildersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // nextBody decrypts with the share key from the platform info, so it has to be known
        // before the first request is built.
        xlogintest::useFixedShareKey();
        engine = std::make_unique<XloginProtocol>(8001, 0x1234, 1, nullptr);
        engine->setSrcAppid(1, 0, 16, 1);
        engine->setPkgHeadUin(10001);
        // Sends the requests to the test server, and also makes the host type fixed, which
        // networkValue relies on.
        ASSERT_TRUE(engine->setServerIp(std::string("127.0.0.1"), static_cast<std::uint16_t>(server.port())));
    }

    // Stores the bytes unchanged as the value of a basic TLV. Tickets such as 0x10a are filed
    // elsewhere, so expectedBody would not find them by tag.
    void store(std::uint16_t tag, const Bytes& value) { engine->addBasicTlv(New<XloginTlv_Buff>(tag, value)); }

    // The next frame the server got, as its plain body.
    Bytes nextBody() {
        std::size_t want = seen + 1;
        // The main run loop has to keep running while the test waits, or the engine's transport
        // would not get to send. The wait ends after ten seconds.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return frameCount() >= want; }, 10.0));
        Bytes frame;
        {
            std::lock_guard lock(mutex);
            // After a timeout an empty body is returned, so the comparison fails instead of
            // reading past the end of frames.
            if (frames.size() < want) return {};
            frame = frames[seen++];
        }
        auto parsed = XloginPacket::parseRequest(frame);
        EXPECT_TRUE(parsed);
        Bytes plain;
        if (parsed) { EXPECT_TRUE(teaDecryptBytes(parsed->cipher, XyloginPlatformInfo::shared().ecdhShareKey, plain)); }
        return plain;
    }

    // The body a builder must send: its sub-command, the count and the
    // TLVs in order, each the stored TLV of its tag or the made value given.
    struct Part {
        std::uint16_t tag;
        // Left empty, the stored TLV is expected; set, this is the value of a TLV the builder
        // makes for the one request.
        std::optional<Bytes> made;
    };
    // Reads the store after the request was built, so even the encrypted 0x144 can be compared
    // byte for byte. Call it before anything changes a stored TLV of that request.
    Bytes expectedBody(std::uint16_t subCmd, const std::vector<Part>& parts) {
        Bytes out;
        appendU16(out, subCmd);
        appendU16(out, static_cast<std::uint16_t>(parts.size()));
        for (const Part& part : parts) {
            if (part.made) {
                appendU16(out, part.tag);
                appendU16(out, static_cast<std::uint16_t>(part.made->size()));
                appendBytes(out, *part.made);
            } else if (auto stored = engine->basicTlvByTag(part.tag)) {
                stored->encode(out);
            } else {
                // The count above still includes the absent part, so the body comparison fails as
                // well.
                ADD_FAILURE() << "nothing stored under 0x" << std::hex << part.tag;
            }
        }
        return out;
    }
    // The network TLV a builder makes: host type 20 (the fixed server), no carrier.
    Bytes networkValue() {
        auto t141 = std::dynamic_pointer_cast<XloginTlv_0x141>(XloginTlvFactory::initTlvWithTag(0x141));
        t141->wNetType = RemortServerList::kHostTypeFixed;
        return *t141->encodeValue();
    }
    // Takes exactly one frame, so each request sent needs its own call, in the order of sending.
    void expectSent(std::uint16_t subCmd, const std::vector<Part>& parts) {
        Bytes body = nextBody();
        EXPECT_EQ(hexOf(body), hexOf(expectedBody(subCmd, parts)));
    }

    std::size_t frameCount() {
        std::lock_guard lock(mutex);
        return frames.size();
    }

    // Guards frames, which the server's handler fills while the test reads it. It is declared
    // before the server and thus destroyed after it.
    std::mutex mutex;
    std::vector<Bytes> frames;
    // The index of the next frame to read; frames stay in the vector after they are read.
    std::size_t seen = 0;
    testsupport::TcpTestServer server{[this](testsupport::TcpConnection& connection) {
        while (auto head = connection.read(3, 10.0)) {
            // Bytes 1 and 2 hold the total length, high byte first: 01 2c gives 256 + 44 = 300, of
            // which 297 are still to be read. The casts keep a byte above 7f from turning
            // negative.
            std::size_t total = (std::size_t(std::uint8_t((*head)[1])) << 8) | std::uint8_t((*head)[2]);
            // A length of 3 or less leaves nothing to read, and a smaller one would wrap around in
            // the subtraction below.
            if (total <= 3) return;
            auto rest = connection.read(total - 3, 10.0);
            if (!rest) return;
            // Locked only after the read, so a slow connection does not hold up frameCount.
            std::lock_guard lock(mutex);
            frames.push_back(toBytes(*head + *rest));
        }
    }};
    std::unique_ptr<XloginProtocol> engine;
};

TEST_F(RequestBuildersTest, CheckPicByteByByte) {
    store(0x104, hex("c0ffee"));
    store(0x2, hex("31323334"));
    engine->addBasicTlv(New<XloginTlv_Buff>(0x8, hex("0000 00000804 0000")));
    ASSERT_EQ(engine->checkPic(), 0);
    // The number of the running operation and the sub-command are separate: both are 2 here, but
    // refreshing the SMS code, for one, is operation 9 with sub-command 8.
    EXPECT_EQ(engine->nowFunction, 2);
    EXPECT_EQ(engine->stInfo().wSubCmd, 2);
    EXPECT_EQ(engine->stInfo().wCmd, 0x810);
    // Sub-command 2, four TLVs: 0x104, the picture answer 0x2, the locale
    // 0x8 and the set-up's 0x116 (version 0, bitmap 0x7fffc, no app ids).
    EXPECT_EQ(hexOf(nextBody()), hexOf(hex("0002 0004"
                                           "0104 0003 c0ffee"
                                           "0002 0004 31323334"
                                           "0008 0008 0000 00000804 0000"
                                           "0116 000a 00 0007fffc 00000000 00")));
}

TEST_F(RequestBuildersTest, VerificationStepsByteByByte) {
    store(0x104, hex("c0ffee"));
    store(0x193, hex("7469636b6574"));
    store(0x2, hex("31323334"));
    // Both a ticket 0x193 and a picture answer 0x2 are stored; the ticket wins and 0x2 is left
    // out. The locale 0x8 is optional and is missing here.
    ASSERT_EQ(engine->checkPic(), 0);
    expectSent(2, {{0x104}, {0x193}, {0x116}});

    ASSERT_EQ(engine->refreshPic(), 0);
    EXPECT_EQ(engine->nowFunction, 3);
    expectSent(3, {{0x104}, {0x116}});

    store(0x123, hex("01020304"));
    // The time used is kept in stInfo and does not appear among the TLVs of the body.
    ASSERT_EQ(engine->checkChallenge(1234), 0);
    EXPECT_EQ(engine->stInfo().dwCalUsed, 1234u);
    expectSent(6, {{0x104}, {0x123}});

    store(0x174, hex("aa"));
    store(0x17c, hex("313233343536"));
    ASSERT_EQ(engine->checkSmsCode(), 0);
    expectSent(7, {{0x104}, {0x174}, {0x17c}, {0x116}});

    store(0x17a, hex("00000010"));
    store(0x197, hex("00"));
    // 0x174 is sent again from the store, so checking a code must not use it up.
    ASSERT_EQ(engine->refreshSmsCode(), 0);
    EXPECT_EQ(engine->nowFunction, 9);
    expectSent(8, {{0x104}, {0x17a}, {0x174}, {0x116}, {0x197}});
}

TEST_F(RequestBuildersTest, MissingRequiredTlvsSendNothing) {
    EXPECT_EQ(engine->checkPic(), 4);  // no 0x104: no verification is running
    // From here 0x104 is present, so the refusals that follow come from the other TLVs each step
    // needs.
    store(0x104, hex("c0ffee"));
    EXPECT_EQ(engine->checkPic(), 4);  // neither 0x193 nor 0x2
    EXPECT_EQ(engine->checkChallenge(1), 4);
    EXPECT_EQ(engine->checkSmsCode(), 4);
    EXPECT_EQ(engine->negotiateSecGUID(), 4);
    EXPECT_EQ(engine->nameToUin(), 4);  // no account name 0x112
    EXPECT_EQ(engine->checkSmsVerifyLoginCode(), 4);
    EXPECT_EQ(engine->quickLogin(MemSig("TGTGT", 16, hex("a1"), Bytes(16, 1)), std::nullopt), 4);  // no 0x148/0x153
    // The condition is never true, so the loop runs for the full 0.2 seconds. A request sent by
    // mistake gets that time to arrive before the count is checked.
    RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_EQ(frameCount(), 0u);
}

TEST_F(RequestBuildersTest, ExchangesByteByByte) {
    // The key has 20 bytes on purpose: the engine uses the first 16 as its A1 key.
    MemSig tgt("TGT", 16, hex("7467 74"), Bytes(20, 0x11));
    ASSERT_EQ(engine->exchangeSig(tgt), 0);
    EXPECT_EQ(engine->nowFunction, 5);
    EXPECT_EQ(engine->A1_Key(), Bytes(16, 0x11));
    expectSent(10, {{0x100}, {0x142}, {0x16e}, {0x147}, {0x144}, {0x145}, {0x116}, {0x18}, {0x141, networkValue()},
                    {0x10a, hex("746774")}, {0x177}});

    MemSig d2("D2", 16, hex("6432"), hex("0102030405"));
    // Here the reply key is the MD5 of the D2 key, whatever its length; five bytes still give a
    // key of 16.
    ASSERT_EQ(engine->exchangeSigByD2(tgt, d2), 0);
    Bytes digest(16);
    Bytes d2Key = hex("0102030405");
    md5Digest(digest.data(), d2Key.data(), d2Key.size());
    EXPECT_EQ(engine->A1_Key(), digest);
    // The 0x144 of the first exchange is kept and sent again.
    expectSent(11, {{0x100}, {0x10a, hex("746774")}, {0x143, hex("6432")}, {0x116}, {0x142}, {0x16e}, {0x147},
                    {0x144}, {0x177}});

    MemSig a1("TGTGT", 16, hex("a1a1"), Bytes(16, 0x0B));
    // The A1 goes out as 0x106 and the no-picture signature as 0x16a, both made for this request
    // and not looked up in the store.
    ASSERT_EQ(engine->exchangeSigWithNoPicSig(a1, hex("5e5e")), 0);
    expectSent(15, {{0x100}, {0x142}, {0x16e}, {0x147}, {0x144}, {0x107}, {0x145}, {0x116}, {0x18},
                    {0x141, networkValue()}, {0x106, hex("a1a1")}, {0x16a, hex("5e5e")}, {0x177}});

    // nameToUin refuses to run without this account name.
    engine->addBasicTlv(New<XloginTlv_String>(0x112, "player@example.invalid"));
    ASSERT_EQ(engine->nameToUin(), 0);
    EXPECT_EQ(engine->nowFunction, 4);
    expectSent(4, {{0x100}, {0x107}, {0x116}, {0x112}, {0x128}, {0x191}});
}

TEST_F(RequestBuildersTest, QuickAndSmsVerifyLoginsAndGuidNegotiationByteByByte) {
    // The quick login requires these two, but they are not in the outer list expected below; they
    // belong to the encrypted 0x144.
    store(0x148, hex("0001"));
    store(0x153, hex("0001"));
    MemSig a1("TGTGT", 16, hex("a1a1"), Bytes(16, 0x0C));
    ASSERT_EQ(engine->quickLogin(a1, std::nullopt), 0);
    EXPECT_EQ(engine->nowFunction, 11);
    EXPECT_EQ(engine->A1_Key(), Bytes(16, 0x0C));
    // The A1 leads, before any stored TLV; no no-picture signature, no Wi-Fi.
    expectSent(13, {{0x106, hex("a1a1")}, {0x16e}, {0x147}, {0x144}, {0x100}, {0x116}, {0x142}, {0x145}, {0x18},
                    {0x141, networkValue()}});

    engine->addBasicTlv(New<XloginTlv_Buff>(0x8, hex("0000 00000804 0000")));
    engine->addBasicTlv(New<XloginTlv_String>(0x112, "13800000000"));
    // The account name travels in 0x112, the same TLV that nameToUin uses.
    ASSERT_EQ(engine->checkSmsVerifyLoginAccount(), 0);
    expectSent(17, {{0x100}, {0x112}, {0x8}, {0x116}, {0x142}, {0x145}});

    store(0x127, hex("01"));
    store(0x184, Bytes(16, 0x84));
    ASSERT_EQ(engine->checkSmsVerifyLoginCode(), 0);  // no 0x104 yet: sent without it
    expectSent(18, {{0x127}, {0x184}, {0x8}, {0x116}, {0x142}});

    // From now on the stored 0x104 leads both the refresh and the GUID negotiation.
    store(0x104, hex("c0ffee"));
    ASSERT_EQ(engine->refreshSmsVerifyLoginCode(), 0);
    EXPECT_EQ(engine->nowFunction, 14);
    expectSent(19, {{0x104}, {0x8}, {0x116}});

    // The negotiation is refused without 0x401, which goes last in its list.
    store(0x401, Bytes(16, 0x41));
    ASSERT_EQ(engine->negotiateSecGUID(), 0);
    EXPECT_EQ(engine->nowFunction, 15);
    expectSent(20, {{0x104}, {0x8}, {0x116}, {0x401}});
}

}  // namespace
