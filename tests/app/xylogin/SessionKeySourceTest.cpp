// Session keys come from the secure random source only: when it fails, the
// A1 key, the body keys of login and transfer requests and the notice key
// are refused instead of drawn from a guessable generator.
#include <gtest/gtest.h>

#include <functional>

#include "XloginTestSupport.h"
#include "crypto/XloginCodec.h"
#include "notice/XloginHttpRequest.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocol.h"
#include "protocol/XloginTransport.h"
#include "protocol/XloginTransportDelegate.h"

namespace {
// Reports failure and leaves the buffer untouched, so a caller that ignored the result would go on
// with whatever bytes the buffer already held.
bool sessionKeyFailingSource(std::uint8_t*, std::size_t) { return false; }

// The random source is process-wide. Restoring the system's source in the destructor also covers
// an ASSERT that leaves the test early; otherwise later tests would inherit the replacement.
struct SessionKeySourceGuard {
    ~SessionKeySourceGuard() { setXloginSecureRandomSource(nullptr); }
};

// The transport is given a delegate, but these tests only build packets, so neither outcome needs
// recording.
struct SessionKeyTransferSink : XloginTransportDelegate {
    void tranSelfSuccess(XloginTransport&, const Bytes&) override {}
    void tranSelfFailed(XloginTransport&, int, const std::optional<std::string>&) override {}
};

struct SessionKeyCase {
    const char* name;
    // True when the operation produced its request.
    std::function<bool()> build;
};
}  // namespace

TEST(SessionKeySourceTest, NoRequestIsBuiltWithoutTheSecureSource) {
    SessionKeySourceGuard guard;
    xlogintest::useFixedShareKey();
    XyloginPlatformInfo::shared().guid = Bytes(16, 0x47);
    XloginProtocol engine(8001, 0x1234, 1, nullptr);
    engine.setSrcAppid(1, 0, 16, 1);
    SessionKeyTransferSink sink;
    XloginTransport transport(8001, 0, 1, &sink);
    // A ready-made signature with its key, so the login case does not depend on the A1 case having
    // run.
    const MemSig a1("TGTGT", 16, xlogintest::hex("a1a1"), Bytes(16, 0x0B));

    // Each closure reduces its builder's own success sign to a bool: a true return, a result of 0
    // or a filled optional. The outputs are local to the closure, so the second run cannot pass on
    // the first one's packet.
    const SessionKeyCase cases[] = {
        {"A1 key",
         [&] {
             MemSig out;
             return engine.genTGTGTbyPasswd(Bytes(16, 0x11), 10001, 1, out, 1, 0, std::nullopt);
         }},
        {"login body key",
         [&] {
             Bytes packet;
             return engine.buildLoginWithPasswd(a1, std::nullopt, 1, packet) == 0;
         }},
        {"transfer body key",
         [&] {
             Bytes packet;
             return transport.packTransfer(10001, 16, 2, 1, nullptr, nullptr, xlogintest::hex("abcd"), 7, false,
                                           packet) == 0;
         }},
        {"transfer key-agreement form",
         [&] {
             Bytes packet;
             return transport.packTransfer(10001, 16, 2, 1, nullptr, nullptr, xlogintest::hex("abcd"), 7, true,
                                           packet) == 0;
         }},
        {"notice key", [&] { return XloginHttpRequest().packRequestPackage({{"0x2", xlogintest::hex("aa")}}).has_value(); }},
    };
    for (const auto& c : cases) {
        // Undoes the failing source left by the previous case. Building once with the system's
        // source proves the arguments are good, so the refusal that follows can only come from the
        // random source.
        setXloginSecureRandomSource(nullptr);
        EXPECT_TRUE(c.build()) << c.name << " with the system's source";
        setXloginSecureRandomSource(&sessionKeyFailingSource);
        EXPECT_FALSE(c.build()) << c.name << " without a secure source";
    }
}

TEST(SessionKeySourceTest, TheA1KeyIsTheSecureSourcesBytes) {
    SessionKeySourceGuard guard;
    xlogintest::useFixedShareKey();
    XloginProtocol engine(8001, 0x1234, 1, nullptr);
    engine.setSrcAppid(1, 0, 16, 1);
    // Fills the buffer with a recognisable run, C0, C1 and so on, which for a 16-byte key ends at
    // CF.
    setXloginSecureRandomSource([](std::uint8_t* buffer, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) buffer[i] = static_cast<std::uint8_t>(0xC0 + i);
        return true;
    });
    MemSig out;
    ASSERT_TRUE(engine.genTGTGTbyPasswd(Bytes(16, 0x11), 10001, 1, out, 1, 0, std::nullopt));
    // The key has to be these bytes in order, with nothing mixed in.
    EXPECT_EQ(xlogintest::hexOf(engine.A1_Key()), "c0c1c2c3c4c5c6c7c8c9cacbcccdcecf");
}
