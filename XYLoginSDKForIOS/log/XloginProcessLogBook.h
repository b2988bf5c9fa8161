#pragma once
// The log records of one sign-in process: the current record and at most
// one waiting record (opened while another was current), each with its start
// time. Steps and network statistics are written into them; closing one
// hands it to the host's log delegate and to the process log.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "protocol/XloginNetStat.h"

class ProcessLogReport;

class XloginProcessLogBook {
public:
    explicit XloginProcessLogBook(Ref<ProcessLogReport> processLog);
    ~XloginProcessLogBook();

    // Record types: "login", "exchg", "exchgD2", "smsverifylogin", "quickLogin".
    int setProcessBegin(const std::string& type, std::int32_t logType = -1,
                        const std::optional<std::string>& name = std::nullopt);
    int setProcessStep(const std::optional<std::string>& type, std::int16_t result);
    int setProcessEnd(const std::optional<std::string>& type, std::int16_t result);
    void networkInfo(const XloginNetStat& stat);
    void setPkgHeadUin(std::uint32_t uin);
    void setDstAppid(std::uint32_t appid, std::uint32_t subAppid);
    // The report of a successful sign-in (over the transfer channel).
    void reportLoginInfo(const std::string& account, std::uint32_t appid);

    // Copies for inspection; null when there is none.
    Value currentRecord() const;
    Value waitingRecord() const;
    std::int16_t nowRst() const { return nowRst_; }

private:
    struct Slot {
        std::unique_ptr<Value> record;
        double start = 0;
    };
    static bool hasType(const Slot& slot, const std::string& type);
    void writeResult(Value& record, std::int16_t result) const;

    Ref<ProcessLogReport> processLog_;
    Slot current_;
    Slot waiting_;
    std::int16_t nowRst_ = 0;
};
