#include <gtest/gtest.h>
#include <sys/time.h>
#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FlowsTestSupport.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "crypto/XloginTea.h"
#include "log/ErrorLogReport.h"
#include "log/ProcessLogReport.h"
#include "log/UploadLogFile.h"
#include "log/XloginLogDelegate.h"
#include "log/XloginProcessLogBook.h"
#include "network/settings/DeploymentSettings.h"
#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/MemUserAppidSig.h"
#include "store/XloginRecordReader.h"
#include "store/XloginTicketSource.h"
#include "store/XyloginPlatformData.h"
#include "support/servers/HttpTestServer.h"
#include "util/XloginLog.h"

namespace {

using flowstest::bytesOf;

Bytes readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The text of every record of a log file, joined.
std::string logFileText(const std::string& path) {
    // A record is a 4-byte length followed by that many zlib-compressed bytes. With a first length
    // of 30, the data fills offsets 4 to 33 and the next length starts at 34.
    Bytes data = readFile(path);
    std::string text;
    std::size_t at = 0;
    while (at + 4 <= data.size()) {
        std::uint32_t length = readU32At(&data[at]);
        at += 4;
        // A last record cut short is left out instead of being read past the end of the data.
        if (at + length > data.size()) break;
        // One record may expand to at most 1 MiB here; a larger one makes uncompress fail the
        // expectation. The size variable holds the capacity going in and the real length coming
        // out.
        std::vector<Bytef> plain(1 << 20);
        uLongf size = plain.size();
        EXPECT_EQ(uncompress(plain.data(), &size, &data[at], length), Z_OK);
        text.append(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(size));
        at += length;
    }
    return text;
}

// The decoded parts of one package. The ticket is empty when the package carried none.
struct OpenedPackage {
    std::uint32_t uin = 0, appid = 0;
    Bytes ticket;
    Bytes inner;
};

// Opens a log package with the key given for the inner block.
std::optional<OpenedPackage> openPackage(const Bytes& package, const Bytes& key1) {
    if (package.size() < 16) return std::nullopt;
    // The first 16 bytes are the key to all that follows. The middle block they open holds uin,
    // appid, a ticket with its length, and then a second cipher that needs the caller's key.
    Bytes key2(package.begin(), package.begin() + 16), middle;
    if (!teaDecryptBytes(Bytes(package.begin() + 16, package.end()), key2, middle)) return std::nullopt;
    OpenedPackage opened;
    XloginRecordReader reader(middle);
    if (!reader.u32(opened.uin) || !reader.u32(opened.appid) || !reader.lenBytes(opened.ticket)) return std::nullopt;
    Bytes cipher;
    // The inner cipher has no length of its own; it is whatever remains after the ticket.
    reader.bytes(reader.remaining(), cipher);
    if (!teaDecryptBytes(cipher, key1, opened.inner)) return std::nullopt;
    return opened;
}

// Opens the inner block of packages sent without a ticket.
Bytes defaultLogKey() { return bytesOf(DeploymentSettings::shared().string("xyloginDefaultLogKey")); }

// Keeps the message text and the login records handed to the host; the other arguments of log are
// dropped.
class RecordingDelegate : public XloginLogDelegate {
public:
    std::vector<std::string> lines;
    std::vector<Value> records;
    void log(const std::string&, const std::string&, std::int32_t, const std::string& msg) override { lines.push_back(msg); }
    void loginInfo(const Value& record) override { records.push_back(record); }
};

// Stores each package instead of sending it and calls done before returning, so a test can check
// the outcome right after the upload call.
class RecordingUploader : public UploadLogFile {
public:
    std::vector<Bytes> packages;
    bool succeed = true;
    void uploadLogPkg(const Bytes& package, std::function<void(bool)> done) override {
        packages.push_back(package);
        if (done) done(succeed);
    }
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedLevel_ = XloginLog::level();
        savedUrl_ = DeploymentSettings::shared().string("xyloginLogUploadUrl");
        // Level 3 lets INFO and ERROR lines through and holds TRACE lines back, which the tests
        // below rely on.
        XloginLog::setLevel(3);
        ErrorLogReport::resetForTesting();
    }
    void TearDown() override {
        ErrorLogReport::resetForTesting();
        XloginLog::setLevel(savedLevel_);
        DeploymentSettings::shared().setString(-1, "xyloginLogUploadUrl", savedUrl_);
        XyloginPlatformData::resetShared();
        XyloginPlatformInfo::resetShared();
    }
    ErrorLogReport& writer() { return ErrorLogReport::singleton(); }
    std::int32_t savedLevel_ = 0;
    std::string savedUrl_;
};

TEST_F(LogTest, LevelsGateTheLines) {
    XLOGIN_FILE_LOG("TRACE", "hidden %d", 1);
    XLOGIN_FILE_LOG("INFO ", "shown %d", 2);
    XLOGIN_FILE_LOG("ERROR", "error %s", "three");
    // Level 0 silences even ERROR lines.
    XloginLog::setLevel(0);
    XLOGIN_FILE_LOG("ERROR", "silent");
    // Lines wait in a cache first, so the file is read only after syncLog.
    writer().syncLog();
    std::string text = logFileText(writer().logFile());
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find("[INFO ]"), std::string::npos);
    EXPECT_NE(text.find("] shown 2\n"), std::string::npos);
    // The tag holds this source file's name, so renaming the file means changing this expectation.
    EXPECT_NE(text.find("[ERROR][LogWriterTest.cpp]"), std::string::npos);
    EXPECT_EQ(text.find("silent"), std::string::npos);
}

TEST_F(LogTest, HundredthLineFlushesAtOnceAndOneLineAfterFiveSeconds) {
    XLOGIN_FILE_LOG("INFO ", "single");
    EXPECT_EQ(writer().cachedLineCount(), 1u);
    RunLoop::main().advance(4.9);
    EXPECT_EQ(writer().cachedLineCount(), 1u);
    // 4.9 s leave the line cached; another 0.2 s make 5.1 s and pass the five-second flush.
    RunLoop::main().advance(0.2);
    EXPECT_EQ(writer().cachedLineCount(), 0u);
    for (int i = 0; i < 99; ++i) XLOGIN_FILE_LOG("INFO ", "line %d", i);
    EXPECT_EQ(writer().cachedLineCount(), 99u);
    XLOGIN_FILE_LOG("INFO ", "line 99");
    EXPECT_EQ(writer().cachedLineCount(), 0u);
    writer().syncLog();
    std::string text = logFileText(writer().logFile());
    EXPECT_NE(text.find("single"), std::string::npos);
    EXPECT_NE(text.find("line 99"), std::string::npos);
}

TEST_F(LogTest, FileNameIsTheBase64OfTheDay) {
    EXPECT_EQ(ErrorLogReport::dayByBase64("20260101"), "MjAyNjAxMDE=");
    std::string name = std::filesystem::path(writer().logFile()).filename();
    // A day has 8 digits. Base64 turns 8 bytes into 12 characters, the last of them one padding
    // sign.
    EXPECT_EQ(name.size(), 12u);
    EXPECT_EQ(name.back(), '=');
    EXPECT_EQ(name, ErrorLogReport::dayByBase64(ErrorLogReport::curDay()));
}

TEST_F(LogTest, DelegateGetsLinesUnlessFileLoggingIsOff) {
    auto delegate = std::make_shared<RecordingDelegate>();
    ErrorLogReport::setLogDelegate(delegate);
    XLOGIN_FILE_LOG("INFO ", "to the host");
    // Switching file logging off stops the delegate's lines too, not just those meant for the
    // file.
    ErrorLogReport::setFileLogging(false);
    XLOGIN_FILE_LOG("INFO ", "dropped");
    EXPECT_EQ(delegate->lines, std::vector<std::string>{"to the host"});
    writer().syncLog();
    EXPECT_EQ(logFileText(writer().logFile()).find("dropped"), std::string::npos);
}

TEST_F(LogTest, OversizeFileIsEmptiedAndOldFilesGo) {
    // Whatever is still cached is written now, so it cannot land in the file once its size has
    // been set.
    writer().syncLog();
    std::filesystem::create_directories(ErrorLogReport::dirPath());
    std::ofstream(writer().logFile()) << "x";
    // One byte over the limit is enough to trigger the check, which empties the file but leaves it
    // in place.
    std::filesystem::resize_file(writer().logFile(), ErrorLogReport::kFileSizeLimit + 1);
    writer().checkLogSizeOperation();
    EXPECT_EQ(std::filesystem::file_size(writer().logFile()), 0u);

    std::string old = (std::filesystem::path(ErrorLogReport::dirPath()) / "old").string();
    std::ofstream(old) << "x";
    timeval times[2];
    // The file is dated 8 days (691200 s) before the run loop's present time, old enough to be
    // deleted while today's file stays.
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(RunLoop::main().now() - 8 * 86400);
    times[0].tv_usec = times[1].tv_usec = 0;
    ASSERT_EQ(utimes(old.c_str(), times), 0);
    writer().processCheckLogFile();
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(writer().logFile()));
}

TEST_F(LogTest, DayUploadResults) {
    auto uploader = std::make_shared<RecordingUploader>();
    writer().setUploadTool(uploader);
    // A day without a file and an empty day name give different error codes.
    EXPECT_EQ(writer().uploadLogWithDay("19991231"), -544);
    EXPECT_EQ(writer().uploadLogWithDay(""), -532);
    std::filesystem::create_directories(ErrorLogReport::dirPath());
    // Two bytes are too few even for a record's 4-byte length. The call still returns 0, but
    // nothing reaches the uploader.
    std::ofstream(std::filesystem::path(ErrorLogReport::dirPath()) / ErrorLogReport::dayByBase64("19991230")) << "ab";
    EXPECT_EQ(writer().uploadLogWithDay("19991230"), 0);
    EXPECT_TRUE(uploader->packages.empty());
}

TEST_F(LogTest, EachUploadCarriesTheCurrentAccount) {
    auto uploader = std::make_shared<RecordingUploader>();
    writer().setUploadTool(uploader);
    writer().setAppid(16);
    writer().setUserAccount("10001");
    XLOGIN_FILE_LOG("INFO ", "first");
    ASSERT_EQ(writer().uploadLog(), 0);
    // Only the account changes between the two uploads. The second package must carry the new uin,
    // so the account is taken at upload time and not when the line was logged.
    writer().setUserAccount("10002");
    ASSERT_EQ(writer().uploadLog(), 0);
    ASSERT_EQ(uploader->packages.size(), 2u);
    auto first = openPackage(uploader->packages[0], defaultLogKey());
    auto second = openPackage(uploader->packages[1], defaultLogKey());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->uin, 10001u);
    EXPECT_EQ(second->uin, 10002u);
    EXPECT_EQ(second->appid, 16u);
    EXPECT_TRUE(second->ticket.empty());
    // Inside the inner block, byte 24 holds the package type and bytes 12 to 15 repeat the uin of
    // the middle block.
    EXPECT_EQ(second->inner[24], UploadLogFile::kTypeLogFile);
    EXPECT_EQ(readU32At(&second->inner[12]), 10002u);
}

TEST_F(LogTest, PackageLayout) {
    Bytes payload(100, 'p');
    Bytes package = UploadLogFile::makeLogPkg(1, payload, 7, 16, nullptr, 1234);
    auto opened = openPackage(package, defaultLogKey());
    ASSERT_TRUE(opened);
    // A 33-byte header plus the 100-byte payload gives 133. The length stored at offset 8 counts
    // the header as well.
    EXPECT_EQ(opened->inner.size(), 133u);
    EXPECT_EQ(Bytes(opened->inner.begin(), opened->inner.begin() + 4), (Bytes{0x67, 0x89, 0x23, 0x45}));
    EXPECT_EQ(readU32At(&opened->inner[8]), 133u);
    EXPECT_EQ(readU32At(&opened->inner[20]), 1234u);
    EXPECT_EQ(Bytes(opened->inner.begin() + 33, opened->inner.end()), payload);
    // Key 2 leads the package; the rest is the middle block's cipher (ticket length 0).
    Bytes middle;
    ASSERT_TRUE(teaDecryptBytes(Bytes(package.begin() + 16, package.end()), Bytes(package.begin(), package.begin() + 16),
                                middle));
    // The uin and appid take 4 bytes each, so the two-byte ticket length sits at offset 8.
    EXPECT_EQ(readU16At(&middle[8]), 0);

    auto st = New<MemSig>("ST", 16, bytesOf("st-ticket"), bytesOf("0123456789abcdef"));
    // With a ticket, the inner block is encrypted with the ticket's own key in place of the
    // default log key.
    auto withTicket = openPackage(UploadLogFile::makeLogPkg(0, payload, 7, 16, st, 1), st->sigKey);
    ASSERT_TRUE(withTicket);
    EXPECT_EQ(withTicket->ticket, bytesOf("st-ticket"));
}

TEST_F(LogTest, UploadOverHttpCountsOnlyTwoHundredsAsSuccess) {
    testsupport::HttpTestServer server;
    DeploymentSettings::shared().setString(-1, "xyloginLogUploadUrl", server.url("/cgi-bin/xlogin_proxy_log"));
    // A redirect counts as a failure, just like a server error.
    for (int status : {200, 302, 500}) {
        server.reply("POST", "/cgi-bin/xlogin_proxy_log", {status, "", ""});
        // The value -1 means that no answer has come yet. Being atomic, the variable may be set
        // from another thread while the run loop polls it.
        std::atomic<int> outcome{-1};
        // The uploader is a temporary that is gone after this statement; the result has to arrive
        // all the same.
        UploadLogFile().uploadLogPkg(bytesOf("package"), [&](bool ok) { outcome = ok ? 1 : 0; });
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcome.load() != -1; }, 10));
        EXPECT_EQ(outcome.load(), status == 200 ? 1 : 0) << status;
        EXPECT_EQ(server.lastRequest()->body, "package");
    }
}

// Has an "ST" ticket for account 10001 alone. Its 16-byte key is the one that the TLS case below
// uses to open the package.
class OneAccountTickets : public XloginTicketSource {
public:
    Ref<MemSig> sigByAppid(const std::string& uin, std::uint32_t appid, const std::string& name) const override {
        if (uin != "10001" || name != "ST") return nullptr;
        return New<MemSig>("ST", appid, bytesOf("ST-TICKET"), bytesOf("0123456789abcdef"));
    }
};

Value record(const std::string& type) { return Value{{"type", type}}; }

TEST_F(LogTest, RecordFileKeepsTheLastTwenty) {
    OneAccountTickets tickets;
    {
        auto report = New<ProcessLogReport>(tickets);
        // With 21 records, one more than is kept, the oldest ("1") drops out and "2" becomes the
        // first. The block then ends the report, so the next one has to load them from the file.
        for (int i = 1; i <= 21; ++i) report->writeDictTofile(Value{{"n", std::to_string(i)}});
    }
    auto reloaded = New<ProcessLogReport>(tickets);
    Value records = reloaded->loginArray();
    ASSERT_EQ(records.size(), 20u);
    EXPECT_EQ(records.front()["n"], "2");
    EXPECT_EQ(records.back()["n"], "21");
}

TEST_F(LogTest, ErrorReportCarriesTheTicketOnlyOverTls) {
    OneAccountTickets tickets;
    auto report = New<ProcessLogReport>(tickets);
    auto uploader = std::make_shared<RecordingUploader>();
    report->setUploadTool(uploader);
    // The ticket source is the same in both rounds, so the URL scheme alone decides. Over plain
    // HTTP the ticket is left out and the default key is used.
    DeploymentSettings::shared().setString(-1, "xyloginLogUploadUrl", "http://127.0.0.1:9/cgi-bin/xlogin_proxy_log");
    report->writeDictTofile(record("login"));
    EXPECT_EQ(report->reportErrorLog("10001", 16), 0);
    // The same report object picks up the new URL, so the setting is read for each upload. Over
    // HTTPS the package carries the ticket and is encrypted with its key.
    DeploymentSettings::shared().setString(-1, "xyloginLogUploadUrl", "https://log.example/cgi-bin/xlogin_proxy_log");
    report->writeDictTofile(record("login"));
    report->reportErrorLog("10001", 16);
    ASSERT_EQ(uploader->packages.size(), 2u);
    auto plain = openPackage(uploader->packages[0], defaultLogKey());
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->ticket.empty());
    EXPECT_EQ(plain->uin, 10001u);
    EXPECT_EQ(plain->inner[24], UploadLogFile::kTypeLoginReport);
    auto tls = openPackage(uploader->packages[1], bytesOf("0123456789abcdef"));
    ASSERT_TRUE(tls);
    EXPECT_EQ(tls->ticket, bytesOf("ST-TICKET"));
    // The uploader has already reported its result, so no upload may still be marked as running.
    EXPECT_FALSE(report->reportInFlight());
}

TEST_F(LogTest, WaitingRecordSwapsOnClose) {
    auto delegate = std::make_shared<RecordingDelegate>();
    ErrorLogReport::setLogDelegate(delegate);
    OneAccountTickets tickets;
    auto report = New<ProcessLogReport>(tickets);
    XloginProcessLogBook book(report);
    book.setProcessBegin("smsverifylogin", 3, std::string("13800000000"));
    RunLoop::main().advance(1);
    // A second process begun while one is open goes into the waiting slot and leaves the first as
    // the current record.
    book.setProcessBegin("login");
    EXPECT_EQ(book.waitingRecord()["type"], "login");
    RunLoop::main().advance(0.25);
    // Closing by name reaches the waiting record and returns 1. Its time runs from its own start:
    // 0.25 s gives "250" milliseconds.
    EXPECT_EQ(book.setProcessEnd(std::string("login"), 0), 1);
    ASSERT_EQ(delegate->records.size(), 1u);
    EXPECT_EQ(delegate->records[0]["type"], "login");
    EXPECT_EQ(delegate->records[0]["used"], "250");
    EXPECT_EQ(book.currentRecord()["type"], "smsverifylogin");
    EXPECT_EQ(book.currentRecord()["ltype"], "3");
    EXPECT_EQ(book.currentRecord()["email"], "13800000000");
    EXPECT_TRUE(book.waitingRecord().is_null());
    // A name that matches no open record closes nothing and returns 0.
    EXPECT_EQ(book.setProcessEnd(std::string("exchg"), 0), 0);
    // Without a name, the current record is closed. It ran for 1 s plus 0.25 s, hence "1250".
    EXPECT_EQ(book.setProcessEnd(std::nullopt, 18), 1);
    EXPECT_EQ(delegate->records[1]["used"], "1250");
    EXPECT_EQ(delegate->records[1]["rst1"], "18");
    // Both records are closed by now, so ending or stepping returns 0.
    EXPECT_EQ(book.setProcessEnd(std::nullopt, 0), 0);
    EXPECT_EQ(book.setProcessStep(std::nullopt, 0), 0);
    EXPECT_EQ(report->loginArray().size(), 2u);
}

TEST_F(LogTest, NetworkEntries) {
    OneAccountTickets tickets;
    XloginProcessLogBook book(New<ProcessLogReport>(tickets));
    XloginNetStat stat;
    // The length of 2 checked for the log further down confirms that this entry was not kept for
    // the later record.
    book.networkInfo(stat);  // no record: dropped
    book.setProcessBegin("login");
    stat.wCmd = 0x810;
    stat.wSubCmd = 9;
    stat.wRst = -2001;
    stat.cConn = 1;
    stat.acHostName = stat.acHostIp = "127.0.0.1";
    stat.wSendDataLen = 100;
    book.networkInfo(stat);
    // The same stat object is used again, so fields not set here, such as the command, result and
    // IP, keep their earlier values.
    stat.wSendDataLen = 40;
    stat.cConn = 0;
    stat.acErrorStr = "timeout";
    book.networkInfo(stat);
    Value current = book.currentRecord();
    // The bytes sent add up over the record's entries: 100 + 40 = 140.
    EXPECT_EQ(current["tslen"], "140");
    ASSERT_EQ(current["log"].size(), 2u);
    EXPECT_EQ(current["log"][0]["cmd"], "0x810");
    EXPECT_EQ(current["log"][0]["ip"], "127.0.0.1");
    // The host name equals the IP here, and the entry holds just the IP.
    EXPECT_FALSE(current["log"][0].contains("host"));
    EXPECT_FALSE(current["log"][0].contains("try"));
    // The IP is still set in the stat, but with cConn at 0 the entry leaves it out.
    EXPECT_FALSE(current["log"][1].contains("ip"));
    EXPECT_EQ(current["log"][1]["str"], "timeout");
    EXPECT_EQ(book.nowRst(), -2001);
    book.setProcessStep(std::string("login"), 5);
    // The step is given 5, yet rst2 takes the last network result, -2001.
    EXPECT_EQ(book.currentRecord()["rst2"], "-2001");
    book.setPkgHeadUin(10001);
    book.setDstAppid(16, 1);
    // The appid is written in hexadecimal, so 16 becomes "0x10".
    EXPECT_EQ(book.currentRecord()["app"], "0x10");
}


TEST_F(LogTest, WireLayerLinesReachTheFileAndTheHost) {
    auto delegate = std::make_shared<RecordingDelegate>();
    ErrorLogReport::setLogDelegate(delegate);
    // Lines from XLOGIN_LOG reach the log writer through this sink, so it has to be in place
    // before the first of them.
    ErrorLogReport::installWireSink();  // as the host's launch does
    XLOGIN_LOG(Info, "wire line %d", 7);
    XLOGIN_LOG(Trace, "wire trace hidden");  // above level 3
    // The delegate has the line before any syncLog. Comparing the whole list also shows that the
    // trace line did not get through.
    EXPECT_EQ(delegate->lines, std::vector<std::string>{"wire line 7"});
    writer().syncLog();
    const std::string text = logFileText(writer().logFile());
    EXPECT_NE(text.find("wire line 7"), std::string::npos);
    EXPECT_EQ(text.find("wire trace hidden"), std::string::npos);
}

}  // namespace
