/*
 * Collects login records, keeps them in a property list file and sends them as one compressed JSON
 * report. writeDictTofile fills loginArray_, and takeOverRecords moves it to loginArrayForSend_,
 * which marks a report as in flight and holds off a second one. reportLog sends through the
 * transport on the main queue, reportErrorLog through the upload tool. Both routes must end in
 * reportSucc or reportFailed, since no other report can start until loginArrayForSend_ is cleared.
 * locker_ guards both arrays.
 */
#include "log/ProcessLogReport.h"

#include <zlib.h>

#include <filesystem>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/PropertyList.h"
#include "store/XloginTicketSource.h"
#include "store/XyloginPlatformData.h"
#include "log/XyloginLogLine.h"
#include "transfer/XloginTranSdk.h"

ProcessLogReport::ProcessLogReport(XloginTicketSource& tickets)
    : tickets_(tickets), loginArray_(std::make_unique<Value>(Value::array())),
      uploadTool_(std::make_shared<UploadLogFile>()) {
    std::error_code ec;
    if (std::filesystem::exists(filePath(), ec)) {
        XYLOGIN_LOG(Trace, "Has Login Log file");
        auto stored = PropertyList::read(filePath());
        // A file that cannot be read or does not hold an array leaves the empty array in place, so
        // push_back has an array to work on.
        if (stored && stored->is_array()) *loginArray_ = std::move(*stored);
    } else {
        XYLOGIN_LOG(Trace, "Can not find Login Log file");
    }
}

// Defined here, where Value and XloginTranSdk are complete types, as the owning pointers need that
// to delete them.
ProcessLogReport::~ProcessLogReport() = default;

std::string ProcessLogReport::filePath() { return XyloginPlatformInfo::dataSafeFilePathWithName("xylogin_login_log"); }

void ProcessLogReport::writeDictTofile(const Value& record) {
    std::lock_guard guard(locker_);
    // Past kRecordLimit the oldest records are dropped from the front. The whole array is then
    // rewritten with the lock still held, so two writers cannot store their versions out of order.
    loginArray_->push_back(record);
    while (loginArray_->size() > kRecordLimit) loginArray_->erase(loginArray_->begin());
    XYLOGIN_LOG(Trace, "loginArray:%zu records", loginArray_->size());
    PropertyList::write(filePath(), *loginArray_);
}

Value ProcessLogReport::loginArray() const {
    std::lock_guard guard(locker_);
    return *loginArray_;
}

bool ProcessLogReport::reportInFlight() const {
    std::lock_guard guard(locker_);
    return loginArrayForSend_ != nullptr;
}

bool ProcessLogReport::takeOverRecords() {
    std::lock_guard guard(locker_);
    // The test and the move share one lock, so of two simultaneous callers only one gets the
    // records. An empty array is taken over as well.
    if (loginArrayForSend_) return false;
    loginArrayForSend_ = std::make_unique<Value>(std::move(*loginArray_));
    *loginArray_ = Value::array();
    return true;
}

std::optional<std::string> ProcessLogReport::jsonLoginString() const {
    std::lock_guard guard(locker_);
    if (!loginArrayForSend_) return std::nullopt;
    auto& platform = XyloginPlatformData::shared();
    auto& facts = platform.facts();
    Value report = Value::object();
    report["os"] = "1";
    report["os_v"] = facts.iosVer();
    report["app_v"] = XyloginDeviceFacts::appBundleShortVersionString();
    report["sdk_v"] = std::to_string(XyloginDeviceFacts::kBigVersion);
    report["ksid"] = platform.identity().guidForReport();
    report["btime"] = XyloginDeviceFacts::kBuildTime;
    report["bver"] = XyloginDeviceFacts::kSdkVersion;
    if (!facts.devType().empty()) report["device"] = facts.devType();
    report["app_n"] = XyloginDeviceFacts::appMainBundleIndentify();
    // The records are copied, not moved, because loginArrayForSend_ has to stay set until the
    // report ends.
    report["lst"] = *loginArrayForSend_;
    if (auto name = XyloginDeviceFacts::appDisplayName()) report["disp_name"] = *name;
    // The replace handler substitutes invalid UTF-8 in a record or name; the default handler would
    // throw.
    std::string text = report.dump(4, ' ', false, Value::error_handler_t::replace);
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<Bytes> ProcessLogReport::jsonLoginData() const {
    auto text = jsonLoginString();
    if (!text) return std::nullopt;
    // The buffer is fixed, so a report that compresses to more than kCompressedLimit makes
    // compress fail and yields none. The limit must fit in 16 bits because of the length field
    // below.
    uLongf room = kCompressedLimit;
    Bytes compressed(room);
    if (compress(compressed.data(), &room, reinterpret_cast<const Bytef*>(text->data()),
                 static_cast<uLong>(text->size())) != Z_OK)
        return std::nullopt;
    // Two fixed bytes and a 16-bit length precede the stream, so 300 compressed bytes make 304 in
    // all.
    Bytes data{0x00, 0x01};
    appendU16(data, static_cast<std::uint16_t>(room));
    data.insert(data.end(), compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(room));
    return data;
}

std::function<void(bool)> ProcessLogReport::reportOutcome() {
    // The weak reference does not keep this object alive; an outcome that arrives after its
    // destruction does nothing.
    return [weak = weakSelf<ProcessLogReport>()](bool ok) {
        if (auto self = weak.lock()) ok ? self->reportSucc() : self->reportFailed();
    };
}

void ProcessLogReport::reportLog(const std::string& account, std::uint32_t appid) {
    if (!takeOverRecords()) return;
    auto data = jsonLoginData();
    auto main = DispatchQueue::main();
    // sendReport runs on the main queue by either path, so transportSdk_ is created and used there
    // without a lock.
    if (main->isCurrent()) {
        sendReport(account, appid, data);
        return;
    }
    main->async([weak = weakSelf<ProcessLogReport>(), account, appid, data] {
        if (auto self = weak.lock()) self->sendReport(account, appid, data);
    });
}

void ProcessLogReport::sendReport(const std::string& account, std::uint32_t appid, const std::optional<Bytes>& data) {
    if (!transportSdk_) transportSdk_ = std::make_unique<XloginTranSdk>(this, &tickets_);
    const std::int32_t result = transportSdk_->sendToXyloginTran(account, appid, kTransferRole, data);
    if (result == kXloginTranSent) return;
    // Nothing went out, so no callback follows: the report ends here.
    XYLOGIN_LOG(Warn, "login report not sent, result=%d", result);
    reportFailed();
}

// The reply's content is ignored; its arrival alone ends the report.
void ProcessLogReport::tranSuccessWithData(const Bytes&) { reportSucc(); }

void ProcessLogReport::tranFailed(int result, const std::optional<std::string>&) {
    XYLOGIN_LOG(Info, "login report failed, result=%d", result);
    reportFailed();
}

int ProcessLogReport::reportErrorLog(const std::string& account, std::uint32_t appid) {
    if (!takeOverRecords()) return 0;
    // With no number known for the account, uin is 0 and the package is made without a ticket.
    std::uint32_t uin = tickets_.uinForAccount(account).value_or(0);
    Ref<MemSig> st;
    // The ticket goes only over an encrypted connection.
    if (uin != 0 && UploadLogFile::mayCarryTicket(UploadLogFile::uploadUrl()))
        st = tickets_.sigByAppid(std::to_string(uin), appid, "ST");
    Bytes package = UploadLogFile::makeLogPkg(UploadLogFile::kTypeLoginReport, jsonLoginData().value_or(Bytes{}), uin,
                                              appid, st, static_cast<std::int64_t>(RunLoop::main().now()));
    if (package.empty() || !uploadTool_) {
        // No upload starts on this path, so reportOutcome would not be called and the report has
        // to be ended here.
        reportFailed();
        return 0;
    }
    uploadTool_->uploadLogPkg(package, reportOutcome());
    return 0;
}

void ProcessLogReport::reportSucc() {
    std::lock_guard guard(locker_);
    loginArrayForSend_.reset();
}

void ProcessLogReport::reportFailed() {
    std::lock_guard guard(locker_);
    // Failure discards the taken records just as success does. Records added meanwhile are in
    // loginArray_ and wait for the next report.
    loginArrayForSend_.reset();
}
