#pragma once
// The sign-in records of the library (the last 20, in "xylogin_login_log")
// and their reports: after a successful sign-in as compressed JSON over the
// transfer channel (role 85), after a failed one as a log package posted by
// the uploader. One report is in flight at a time; its records leave the
// collection when it starts and are not sent again.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "log/UploadLogFile.h"
#include "transfer/XloginTranCallbackProtocol.h"

class XloginTicketSource;
class XloginTranSdk;

// Made with New<> (the report outcome holds it weakly).
class ProcessLogReport : public NSObject, public XloginTranCallbackProtocol {
public:
    static constexpr std::size_t kRecordLimit = 20;
    static constexpr std::size_t kCompressedLimit = 10240;
    static constexpr std::uint16_t kTransferRole = 85;

    explicit ProcessLogReport(XloginTicketSource& tickets);
    ~ProcessLogReport() override;

    void writeDictTofile(const Value& record);
    // Takes the records over at once; the transfer goes out on the main
    // queue, where the transfer front runs.
    void reportLog(const std::string& account, std::uint32_t appid);
    int reportErrorLog(const std::string& account, std::uint32_t appid);
    std::optional<std::string> jsonLoginString() const;
    std::optional<Bytes> jsonLoginData() const;
    void reportSucc();
    void reportFailed();

    void setUploadTool(std::shared_ptr<UploadLogFile> tool) { uploadTool_ = std::move(tool); }
    // Copies of the collected records and of the report in flight.
    Value loginArray() const;
    bool reportInFlight() const;

    static std::string filePath();

    // ---- XloginTranCallbackProtocol: either outcome ends the report ----
    void tranSuccessWithData(const Bytes& data) override;
    void tranFailed(int result, const std::optional<std::string>& msg) override;

private:
    void sendReport(const std::string& account, std::uint32_t appid, const std::optional<Bytes>& data);

    bool takeOverRecords();
    std::function<void(bool)> reportOutcome();

    XloginTicketSource& tickets_;
    mutable std::recursive_mutex locker_;
    std::unique_ptr<Value> loginArray_;
    std::unique_ptr<Value> loginArrayForSend_;
    // Made on first use, on the main queue.
    std::unique_ptr<XloginTranSdk> transportSdk_;
    std::shared_ptr<UploadLogFile> uploadTool_;
};
