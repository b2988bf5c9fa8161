#pragma once
// The library's log file writer. Lines are cached (at most 100, at most 5
// seconds) and written in batches on a serial queue, each batch compressed
// as one record (4-byte big-endian length, zlib stream) of the day's file in
// Library/Caches/XyloginCache, named by the Base64 text of "YYYYMMDD". A
// day's file is emptied past 1 MB and deleted 7 days after it was made.
// Lines are gated by the library's one log level (XloginLog::level()).
// Callers never pass keys, tickets, password digests, SMS codes or
// signatures, at any level.
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "log/ErrorLogItem.h"
#include "log/UploadLogFile.h"

class DispatchQueue;
class XloginLogDelegate;
class XloginTicketSource;

class ErrorLogReport {
public:
    static constexpr std::size_t kCacheLimit = 100;
    static constexpr double kFlushDelay = 5.0;
    static constexpr std::uintmax_t kFileSizeLimit = 0xFFFFF;
    static constexpr double kKeepSeconds = 604800.0;

    static ErrorLogReport& singleton();
    // Makes the wire layer hand its lines (XloginLog's sink) to this writer,
    // which is made at the first one. Set by the host's launch, with the
    // other hooks into the layers above a library.
    static void installWireSink();
    // Tests: a fresh writer (pending lines are written first).
    static void resetForTesting();

    // Switched off on the oldest device models; off drops every line.
    static void setFileLogging(bool on);
    static bool fileLogging();
    static void setLogDelegate(std::shared_ptr<XloginLogDelegate> delegate);
    static std::shared_ptr<XloginLogDelegate> logDelegate();

    // "ERROR" from level 1, "WARN " from 2, "INFO " from 3, "TRACE" from 4.
    static bool levelEnabled(const char* levelText);

    void writeLog(std::uint32_t thread, const char* level, const char* file, std::int32_t line, const char* func,
                  const char* format, ...) __attribute__((format(printf, 7, 8)));
    void writeLogArguments(std::uint32_t thread, const char* level, const char* file, std::int32_t line,
                           const char* func, const char* format, va_list arguments);

    // Writes every pending line now; returns 0.
    int syncLog();
    // Empties today's file when it passed the size limit.
    void checkLogSizeOperation();
    // Deletes log files made more than 7 days ago.
    void processCheckLogFile();
    // Uploads a day's file: 0, -532 no name, -537 no path, -544 no readable file.
    int uploadLogWithDay(const std::string& day);
    int uploadLog();

    void setUserAccount(const std::string& account);
    std::string userAccount() const;
    // The account number uploads carry: the current account's.
    std::uint32_t uin() const;
    void setAppid(std::uint32_t appid);
    // Where uploads take the account's ST ticket from.
    void setTicketSource(XloginTicketSource* source);
    // The upload hook: tests see the package handed to the uploader.
    void setUploadTool(std::shared_ptr<UploadLogFile> tool);

    static std::string curDay();
    static std::string dayByBase64(const std::string& day);
    static std::string dirPath();
    std::string logFile() const;
    // Lines waiting in the cache.
    std::size_t cachedLineCount() const;

private:
    ErrorLogReport();
    void outPutLog(ErrorLogItem item);
    void asyncSaveLog();
    void saveLog(const std::vector<ErrorLogItem>& items);
    void writeDataToFile(const Bytes& data);
    void initLogFile();

    mutable std::recursive_mutex lock_;
    std::vector<ErrorLogItem> caches_;
    std::optional<std::uint64_t> timer_;
    std::string userAccount_;
    std::uint32_t appid_ = 0;
    XloginTicketSource* ticketSource_ = nullptr;
    std::shared_ptr<UploadLogFile> uploadTool_;
    std::shared_ptr<DispatchQueue> queue_;
    std::mutex fileMutex_;
};

#define XLOGIN_FILE_LOG(levelText, ...)                                                                       \
    do {                                                                                                       \
        if (ErrorLogReport::levelEnabled(levelText))                                                           \
            ErrorLogReport::singleton().writeLog(0, levelText, __FILE__, __LINE__, __func__, __VA_ARGS__);     \
    } while (0)
