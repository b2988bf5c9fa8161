/*
 * Keeps the log records of a running sign-in and hands each one over when it ends. setProcessBegin
 * fills the current slot or, if that is taken, the waiting one; networkInfo and the setters add to
 * the current record, and setProcessEnd completes it, passes it on and moves the waiting record
 * up. nowRst_ carries the result of the latest network request into the next result written. No
 * lock guards the slots here, so calls have to come one at a time.
 */
#include "log/XloginProcessLogBook.h"

#include <cmath>

#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/XyloginDeviceFacts.h"
#include "log/ErrorLogReport.h"
#include "log/ProcessLogReport.h"
#include "log/XloginLogDelegate.h"
#include "log/XyloginLogLine.h"

namespace {
std::string logBookHex(std::uint32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// Reads a counter back from its decimal text. A missing or non-text entry gives 0, so the first
// addition needs no setup.
std::uint32_t logBookNumber(const Value& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return 0;
    return static_cast<std::uint32_t>(std::strtoul(it->get<std::string>().c_str(), nullptr, 10));
}
}  // namespace

XloginProcessLogBook::XloginProcessLogBook(Ref<ProcessLogReport> processLog) : processLog_(std::move(processLog)) {}
XloginProcessLogBook::~XloginProcessLogBook() = default;

// An empty slot, or a record whose type is not text, matches no type.
bool XloginProcessLogBook::hasType(const Slot& slot, const std::string& type) {
    if (!slot.record) return false;
    auto it = slot.record->find("type");
    return it != slot.record->end() && it->is_string() && it->get<std::string>() == type;
}

int XloginProcessLogBook::setProcessBegin(const std::string& type, std::int32_t logType,
                                          const std::optional<std::string>& name) {
    auto record = std::make_unique<Value>(Value::object());
    double now = RunLoop::main().now();
    (*record)["type"] = type;
    (*record)["oper"] = XyloginDeviceFacts::xyloginCrtCarrierName();
    // -1 means no log type, and the key is then left out of the record altogether.
    if (logType != -1) (*record)["ltype"] = std::to_string(static_cast<std::uint32_t>(logType));
    if (name) (*record)["email"] = *name;
    (*record)["start"] = std::to_string(static_cast<unsigned long>(now));
    (*record)["log"] = Value::array();
    // Only a record that becomes current resets nowRst_, because the result still belongs to the
    // running process otherwise. There is one waiting slot, so a further begin replaces the record
    // in it.
    if (!current_.record) {
        current_ = {std::move(record), now};
        nowRst_ = 0;
    } else {
        XYLOGIN_LOG(Info, "IGNORE: nextLoginDic!");
        waiting_ = {std::move(record), now};
    }
    return 1;
}

void XloginProcessLogBook::writeResult(Value& record, std::int16_t result) const {
    // The difference is scaled by 1000, so 1.25 becomes "1250". A negative difference is written
    // as 0, as it would not fit the unsigned value.
    double used = (RunLoop::main().now() - current_.start) * 1000.0;
    record["used"] = std::to_string(static_cast<std::uint32_t>(std::llround(used < 0 ? 0 : used)));
    record["rst1"] = std::to_string(result);
    record["rst2"] = std::to_string(nowRst_);
}

// Without a type the step goes to the current record. With one, the current record is tried before
// the waiting one, so it wins if both have that type. Returns 0 when nothing matches, and the
// record stays open either way.
int XloginProcessLogBook::setProcessStep(const std::optional<std::string>& type, std::int16_t result) {
    Value* record = nullptr;
    if (!type) {
        record = current_.record.get();
    } else if (hasType(current_, *type)) {
        record = current_.record.get();
    } else if (hasType(waiting_, *type)) {
        record = waiting_.record.get();
    }
    if (!record) return 0;
    writeResult(*record, result);
    return 1;
}

int XloginProcessLogBook::setProcessEnd(const std::optional<std::string>& type, std::int16_t result) {
    if (!current_.record && !waiting_.record) return 0;
    if (type && !hasType(current_, *type)) {
        if (!hasType(waiting_, *type)) return 0;
        // Lets the waiting record end first. With "login" current and "exchg" waiting, ending
        // "exchg" swaps them, closes "exchg" below, and the last swap brings "login" back as
        // current.
        std::swap(current_, waiting_);
        XYLOGIN_LOG(Info, "exchange login dict");
    }
    if (!current_.record) return 0;
    writeResult(*current_.record, result);
    XYLOGIN_LOG(Info, "diff=%s", current_.record->value("used", "").c_str());
    // Both receivers are given the record while the slot still owns it, so the slot may be cleared
    // only after these calls.
    if (auto delegate = ErrorLogReport::logDelegate()) delegate->loginInfo(*current_.record);
    if (processLog_) processLog_->writeDictTofile(*current_.record);
    nowRst_ = 0;
    current_ = {};
    // The waiting record moves up together with its start time, so its duration still counts from
    // its own begin. The swap leaves the waiting slot empty.
    if (waiting_.record) std::swap(current_, waiting_);
    return 1;
}

void XloginProcessLogBook::networkInfo(const XloginNetStat& stat) {
    // Stored before the check for a record, so the latest result is remembered even when there is
    // no entry to write.
    nowRst_ = stat.wRst;
    if (!current_.record) return;
    Value entry = Value::object();
    entry["cmd"] = logBookHex(stat.wCmd);
    entry["sub"] = logBookHex(stat.wSubCmd);
    entry["rst2"] = std::to_string(stat.wRst);
    entry["used"] = std::to_string(stat.dwUsed);
    entry["slen"] = std::to_string(stat.wSendDataLen);
    entry["rlen"] = std::to_string(stat.wResvDataLen);
    // Zero or empty values are left out to keep entries short. Without a connection value the
    // whole group of port, network and address is dropped, and the host name appears only if it
    // differs from the address.
    if (stat.wTry) entry["try"] = std::to_string(stat.wTry);
    if (stat.cConn) {
        entry["conn"] = std::to_string(stat.cConn);
        entry["port"] = std::to_string(stat.wPort);
        entry["net"] = std::to_string(stat.cNetType);
        entry["wap"] = std::to_string(stat.cNetwork);
        entry["ip"] = stat.acHostIp;
        if (stat.acHostName != stat.acHostIp) entry["host"] = stat.acHostName;
    }
    if (!stat.acErrorStr.empty()) entry["str"] = stat.acErrorStr;
    if (stat.dwCalUsed) entry["cal"] = std::to_string(stat.dwCalUsed);
    Value& record = *current_.record;
    // Running totals over all requests of this record, kept as decimal text: 120 bytes sent and
    // then 80 leave "200" in "tslen".
    record["tslen"] = std::to_string(logBookNumber(record, "tslen") + stat.wSendDataLen);
    record["trlen"] = std::to_string(logBookNumber(record, "trlen") + stat.wResvDataLen);
    // Relies on the "log" array that setProcessBegin puts into every new record.
    record["log"].push_back(std::move(entry));
}

void XloginProcessLogBook::setPkgHeadUin(std::uint32_t uin) {
    if (current_.record) (*current_.record)["uin"] = std::to_string(uin);
}

// Both ids are written in hexadecimal, unlike the decimal account number: 16 becomes "0x10".
void XloginProcessLogBook::setDstAppid(std::uint32_t appid, std::uint32_t subAppid) {
    if (!current_.record) return;
    (*current_.record)["app"] = logBookHex(appid);
    (*current_.record)["subapp"] = logBookHex(subAppid);
}

void XloginProcessLogBook::reportLoginInfo(const std::string& account, std::uint32_t appid) {
    if (processLog_) processLog_->reportLog(account, appid);
}

// Returns a copy, so changing the result does not touch the record still being written.
Value XloginProcessLogBook::currentRecord() const { return current_.record ? *current_.record : Value(); }
Value XloginProcessLogBook::waitingRecord() const { return waiting_.record ? *waiting_.record : Value(); }
