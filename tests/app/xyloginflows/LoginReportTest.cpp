// The sign-in report over the transfer channel against the loopback login
// server: a real sign-in through the public interface ends with its records
// at the server (and no secret among them), one report at a time, and a
// report that fails or cannot go out drops its records.
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <tuple>
#include <utility>

#include "FakeLoginServerSupport.h"
#include "LoginFakeLogReport.h"
#include "core/Value.h"
#include "crypto/XloginCodec.h"
#include "log/ProcessLogReport.h"
#include "packet/XloginByteCursor.h"
#include "store/XloginTicketSource.h"

namespace {
constexpr std::uint64_t kReportUin = 10005;
constexpr std::uint32_t kReportAppid = 16;
constexpr const char* kReportPassword = "report-pass-0419";

// Builds the smallest record the tests need. Only the type tells records apart afterwards, since
// recordTypes() drops the log.
Value reportRecord(const std::string& type) { return Value{{"type", type}, {"log", Value::array()}}; }

std::vector<std::string> recordTypes(const Value& records) {
    std::vector<std::string> types;
    for (const auto& record : records) types.push_back(record.value("type", ""));
    return types;
}

// Wires one sign-in library to one loopback server. The declaration order matters: tcp is built on
// server, and sdk comes after both, so it would also be destroyed before them. The handler set by
// captureReports() captures this and writes into the fixture's own members.
class LoginReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The platform is pointed at the loopback server, and the transfer port is replaced,
        // before the sdk exists, so nothing it does can start with other addresses.
        flowstest::pointAtFakeServer(server, tcp);
        flowstest::useFakeTransferPort(tcp);
        sdk = New<XloginSdk_v2>("1.0.0.0");
    }
    void TearDown() override {
        // Lets go of the sdk first, so that it is not still held here while the platform state
        // under it is reset.
        sdk = nullptr;
        flowstest::resetLoginPlatform();
    }
    bool signIn() {
        return flowstest::signInForTickets(*sdk, std::to_string(kReportUin), kReportPassword, kReportAppid);
    }
    bool awaitReports(std::size_t count) {
        // The report travels on the main run loop, so the loop has to be run for it to arrive. The
        // predicate uses >=, so reports beyond the count do not make the wait fail; a wait that
        // runs out is caught by the caller's ASSERT_TRUE.
        return RunLoop::main().runUntil([&] { return server.loginReports().size() >= count; }, 15.0);
    }
    bool awaitReportEnd(ProcessLogReport& report) {
        return RunLoop::main().runUntil([&] { return !report.reportInFlight(); }, 15.0);
    }
    // A handler of the report role that keeps the records it received, or refuses.
    void captureReports() {
        // Takes over the role from the server's own handling. Returning nullopt refuses the
        // report, while empty Bytes accept it. Types are stored only on acceptance, so captured
        // counts accepted reports and not attempts.
        server.setTransferRoleHandler(ProcessLogReport::kTransferRole,
                                      [this](const Bytes& payload, std::uint32_t) -> std::optional<Bytes> {
                                          if (refuseReports) return std::nullopt;
                                          auto text = LoginFakeLogReport::decode(payload);
                                          if (!text) return std::nullopt;
                                          captured.push_back(recordTypes(Value::parse(*text)["lst"]));
                                          return Bytes{};
                                      });
    }

    LoginFakeServer server{kReportUin, kReportPassword};
    LoginFakeTcpFront tcp{server};
    Ref<XloginSdk_v2> sdk;
    // Written by the test body and read inside the server's handler, hence atomic.
    std::atomic<bool> refuseReports{false};
    std::vector<std::vector<std::string>> captured;
};

TEST_F(LoginReportTest, SignInSendsItsRecordsWithoutSecrets) {
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(awaitReports(1));
    EXPECT_EQ(server.lastTransferRole(), ProcessLogReport::kTransferRole);
    const std::string text = server.loginReports().front();
    Value json = Value::parse(text);
    EXPECT_EQ(json["os"], "1");
    ASSERT_TRUE(json["lst"].is_array());
    ASSERT_FALSE(json["lst"].empty());
    // The sign-in's own record is expected last, so records of earlier steps may precede it.
    EXPECT_EQ(json["lst"].back()["type"], "login");
    EXPECT_FALSE(json["lst"].back()["log"].empty());

    Bytes passwordMd5(16);
    md5Digest(passwordMd5.data(), reinterpret_cast<const std::uint8_t*>(kReportPassword), std::strlen(kReportPassword));
    Bytes tgt, st, stKey, d2, d2Key;
    for (const auto& sig : sdk->getMemUserSig_v2(std::to_string(kReportUin), kReportAppid, 0x210A4 | 0x40000)) {
        if (sig->sigName == "TGT") tgt = sig->sig;
        if (sig->sigName == "ST") std::tie(st, stKey) = std::pair(sig->sig, sig->sigKey);
        if (sig->sigName == "D2") std::tie(d2, d2Key) = std::pair(sig->sig, sig->sigKey);
    }
    // These checks make the search below meaningful: the tickets must be the ones the server
    // issued. An empty value would also spoil it, because find() of an empty string returns 0 and
    // not npos.
    ASSERT_TRUE(server.isTgtOf(tgt, kReportUin));
    ASSERT_EQ(server.stKeyOf(st, kReportUin), std::optional<Bytes>(stKey));
    ASSERT_FALSE(d2.empty());
    // Looks for each secret as raw bytes, as the hex text bytesToHexText() writes and as
    // lower-case hex, so a leak through a hex dump in either case is noticed too.
    for (const Bytes& secret : {toBytes(kReportPassword), passwordMd5, tgt, server.tgtKeyOf(tgt), st, stKey, d2, d2Key}) {
        const std::string plain(secret.begin(), secret.end());
        EXPECT_EQ(text.find(plain), std::string::npos) << bytesToHexText(secret);
        std::string hex = bytesToHexText(secret);
        EXPECT_EQ(text.find(hex), std::string::npos) << hex;
        // The cast to unsigned char is needed because tolower() is undefined for negative char
        // values other than EOF.
        for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(text.find(hex), std::string::npos) << hex;
    }
}

TEST_F(LoginReportTest, OneReportInFlightAndItsRecordsAreNotSentAgain) {
    ASSERT_TRUE(signIn());
    // The sign-in sends a report of its own. Waiting for it before captureReports() keeps it out
    // of captured, which must hold only what this test sends.
    ASSERT_TRUE(awaitReports(1));
    captureReports();
    auto report = New<ProcessLogReport>(XloginTicketSource::stored());
    report->writeDictTofile(reportRecord("first"));
    // With the replies held back the first report stays in flight, which gives the test a fixed
    // window in which to add a record and ask again.
    tcp.holdReplies();
    report->reportLog(std::to_string(kReportUin), kReportAppid);
    EXPECT_TRUE(report->reportInFlight());
    report->writeDictTofile(reportRecord("second"));
    // This request falls into the running report and sends nothing: captured has one entry
    // afterwards, and "second" is still waiting in loginArray().
    report->reportLog(std::to_string(kReportUin), kReportAppid);
    tcp.releaseReplies();
    ASSERT_TRUE(awaitReportEnd(*report));
    ASSERT_EQ(captured.size(), 1u);
    // Only the last type is compared, so records collected ahead of "first" would not fail the
    // test.
    EXPECT_EQ(captured[0].back(), "first");
    EXPECT_EQ(recordTypes(report->loginArray()), std::vector<std::string>{"second"});

    report->reportLog(std::to_string(kReportUin), kReportAppid);
    ASSERT_TRUE(awaitReportEnd(*report));
    ASSERT_EQ(captured.size(), 2u);
    // The whole list is compared here: "first" must not come along again.
    EXPECT_EQ(captured[1], std::vector<std::string>{"second"});
}

TEST_F(LoginReportTest, RefusedReportDropsItsRecords) {
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(awaitReports(1));
    captureReports();
    refuseReports = true;
    auto report = New<ProcessLogReport>(XloginTicketSource::stored());
    report->writeDictTofile(reportRecord("refused"));
    report->reportLog(std::to_string(kReportUin), kReportAppid);
    ASSERT_TRUE(awaitReportEnd(*report));
    // The refusal still ends the report, and its records are gone instead of being kept for
    // another try.
    EXPECT_TRUE(report->loginArray().empty());

    refuseReports = false;
    report->writeDictTofile(reportRecord("after"));
    report->reportLog(std::to_string(kReportUin), kReportAppid);
    ASSERT_TRUE(awaitReportEnd(*report));
    // One entry and not two, because the handler returned before storing the refused report. The
    // same report object can send again after a refusal.
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0], std::vector<std::string>{"after"});
}

TEST_F(LoginReportTest, WithoutTicketNothingGoesOutAndTheReportEnds) {
    auto report = New<ProcessLogReport>(XloginTicketSource::stored());
    report->writeDictTofile(reportRecord("login"));
    // No sign-in ran in this test, so there is no stored ticket for this account to send with.
    report->reportLog("10099", kReportAppid);
    // Checked without running the loop: the report has to end inside reportLog() itself.
    EXPECT_FALSE(report->reportInFlight());
    EXPECT_TRUE(report->loginArray().empty());
    EXPECT_EQ(server.transferCount(), 0u);
}

TEST(LoginFakeLogReportTest, UnreadableReportsAreRefused) {
    // A readable report is the two bytes 00 01, a 16-bit length and then a zlib stream of exactly
    // that length.
    Bytes good{0x00, 0x01};
    Bytes packed(64);
    // compress() reads the buffer's capacity from room, here 64, and overwrites it with the size
    // it produced. That size is what goes into the length field.
    uLongf room = packed.size();
    const std::string text = "{\"lst\":[]}";
    ASSERT_EQ(compress(packed.data(), &room, reinterpret_cast<const Bytef*>(text.data()), text.size()), Z_OK);
    appendU16(good, static_cast<std::uint16_t>(room));
    good.insert(good.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(room));
    EXPECT_EQ(LoginFakeLogReport::decode(good), text);

    Bytes wrongPrefix = good;
    wrongPrefix[1] = 0x02;
    Bytes longer = good;
    longer.push_back(0);
    Bytes notZlib = good;
    // Index 4 is the first byte after the prefix and length, so this breaks the zlib header while
    // both lengths still agree.
    notZlib[4] ^= 0xFF;
    // In order: no data, a cut length field, a length of zero with no stream, a wrong prefix, one
    // byte too few, one byte too many and a broken stream.
    for (const Bytes& bad : {Bytes{}, Bytes{0x00, 0x01, 0x00}, Bytes{0x00, 0x01, 0x00, 0x00}, wrongPrefix,
                             Bytes(good.begin(), good.end() - 1), longer, notZlib})
        EXPECT_FALSE(LoginFakeLogReport::decode(bad)) << bytesToHexText(bad);
}

}  // namespace
