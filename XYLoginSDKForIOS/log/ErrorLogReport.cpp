/*
 * Turns log calls into compressed records in one file per day and hands such files to an uploader.
 * A line passes from writeLog through writeLogArguments, which also tells the delegate, into
 * caches_; asyncSaveLog moves the batch to the serial queue_, where saveLog appends it and
 * checkLogSizeOperation limits the file. lock_ guards the cache, the timer and the settings, while
 * fileMutex_ guards appending and emptying. syncLog drains both the queue and the cache, which
 * uploadLogWithDay needs before it reads the file.
 */
#include "log/ErrorLogReport.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "foundation/Base64.h"
#include "foundation/WholeNumber.h"
#include "log/XloginLogDelegate.h"
#include "log/XyloginLogLine.h"
#include "packet/XloginByteCursor.h"
#include "store/XloginTicketSource.h"
#include "util/XloginLog.h"

namespace {
std::mutex gErrorLogReportMutex;
// A function-local static is built at first use, so a line logged during static initialisation
// still finds a ready slot.
std::unique_ptr<ErrorLogReport>& errorLogReportSlot() {
    static std::unique_ptr<ErrorLogReport> slot;
    return slot;
}
std::atomic<bool> gErrorLogFileLogging{true};
std::mutex gErrorLogDelegateMutex;
std::shared_ptr<XloginLogDelegate>& errorLogDelegateSlot() {
    static std::shared_ptr<XloginLogDelegate> slot;
    return slot;
}

// Seconds since 1970 of the file's last change (the platform keeps no creation time).
std::optional<double> errorLogFileTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<double>(info.st_mtime);
}

// "a/b.cpp" gives "b.cpp", a path without a slash comes back whole, and null gives an empty
// string.
std::string errorLogLastComponent(const char* path) {
    if (!path) return {};
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}
}  // namespace

namespace {
// Set while this thread writes or makes the writer: a wire line logged
// meanwhile goes to the console only (no recursion, no self-deadlock).
thread_local bool gErrorLogWireBusy = false;

// The wire layer's lines, into the file and to the host like every other.
void errorLogWireLine(XloginLogLevel level, const char* func, const char* message) {
    if (gErrorLogWireBusy) return;
    gErrorLogWireBusy = true;
    // The message is passed as an argument, so a percent sign inside it is not read as a format.
    ErrorLogReport::singleton().writeLog(0, xyloginLevelText(level), "wire", 0, func, "%s", message);
    gErrorLogWireBusy = false;
}
}  // namespace

ErrorLogReport& ErrorLogReport::singleton() {
    std::lock_guard guard(gErrorLogReportMutex);
    if (!errorLogReportSlot()) {
        // The flag may already be set when errorLogWireLine is the caller. Restoring the old
        // value, not false, keeps it set until that line is written.
        const bool wasBusy = gErrorLogWireBusy;
        gErrorLogWireBusy = true;
        errorLogReportSlot().reset(new ErrorLogReport());
        gErrorLogWireBusy = wasBusy;
    }
    return *errorLogReportSlot();
}

void ErrorLogReport::installWireSink() { XloginLog::setSink(&errorLogWireLine); }

void ErrorLogReport::resetForTesting() {
    std::unique_ptr<ErrorLogReport> old;
    {
        std::lock_guard guard(gErrorLogReportMutex);
        // The writer is moved out under the mutex but flushed after its release, so the flush does
        // not hold up singleton().
        old = std::move(errorLogReportSlot());
    }
    if (old) old->syncLog();
    gErrorLogFileLogging.store(true);
    setLogDelegate(nullptr);
}

ErrorLogReport::ErrorLogReport()
    : uploadTool_(std::make_shared<UploadLogFile>()), queue_(DispatchQueue::createSerial("com.xylogin.logwriter")) {
    caches_.reserve(kCacheLimit);
    initLogFile();
}

void ErrorLogReport::setFileLogging(bool on) { gErrorLogFileLogging.store(on); }
bool ErrorLogReport::fileLogging() { return gErrorLogFileLogging.load(); }

void ErrorLogReport::setLogDelegate(std::shared_ptr<XloginLogDelegate> delegate) {
    std::lock_guard guard(gErrorLogDelegateMutex);
    errorLogDelegateSlot() = std::move(delegate);
}

std::shared_ptr<XloginLogDelegate> ErrorLogReport::logDelegate() {
    std::lock_guard guard(gErrorLogDelegateMutex);
    // Returning a copy keeps the delegate alive during a call even if another thread replaces it,
    // and lets that call run outside the mutex.
    return errorLogDelegateSlot();
}

bool ErrorLogReport::levelEnabled(const char* levelText) {
    // Text that matches none of the prefixes, "TRACE" included, needs level 4. At level 2, "WARN "
    // passes (2 >= 2) and "INFO " does not (2 < 3).
    int needed = 4;
    if (std::strncmp(levelText, "ERROR", 5) == 0) needed = 1;
    else if (std::strncmp(levelText, "WARN", 4) == 0) needed = 2;
    else if (std::strncmp(levelText, "INFO", 4) == 0) needed = 3;
    return XloginLog::level() >= needed;
}

std::string ErrorLogReport::curDay() {
    std::time_t now = static_cast<std::time_t>(RunLoop::main().now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    // Padding keeps month and day at two digits, so month 3, day 5 ends in 0305. uploadLogWithDay
    // must get a day in this same form to find its file.
    std::snprintf(text, sizeof text, "%d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

std::string ErrorLogReport::dayByBase64(const std::string& day) { return day.empty() ? std::string() : base64Encode(day); }

std::string ErrorLogReport::dirPath() { return (Sandbox::caches() / "XyloginCache").string(); }

void ErrorLogReport::initLogFile() {
    std::error_code ec;
    std::filesystem::create_directories(dirPath(), ec);
}

std::string ErrorLogReport::logFile() const {
    // Today's file: the day changes with the clock, not with a notification.
    return (std::filesystem::path(dirPath()) / dayByBase64(curDay())).string();
}

std::size_t ErrorLogReport::cachedLineCount() const {
    std::lock_guard guard(lock_);
    return caches_.size();
}

void ErrorLogReport::writeLog(std::uint32_t thread, const char* level, const char* file, std::int32_t line,
                              const char* func, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeLogArguments(thread, level, file, line, func, format, arguments);
    va_end(arguments);
}

void ErrorLogReport::writeLogArguments(std::uint32_t thread, const char* level, const char* file, std::int32_t line,
                                       const char* func, const char* format, va_list arguments) {
    // The switch silences the delegate as well as the file. The level is not checked here;
    // XLOGIN_FILE_LOG does that before it calls.
    if (!fileLogging() || !format) return;
    char message[4096];
    // A longer message is cut to 4095 characters plus the terminator.
    std::vsnprintf(message, sizeof message, format, arguments);
    ErrorLogItem item;
    item.thread = thread ? thread : static_cast<std::int64_t>(::syscall(SYS_gettid));
    item.level = level ? level : "";
    item.file = errorLogLastComponent(file);
    item.line = line;
    item.func = func ? func : "";
    item.uin = userAccount();
    item.msg = message;
    // The delegate gets the path as it was passed, while the item keeps only the last component.
    // lock_ is not held by this method here, so a slow delegate does not block other threads'
    // logging.
    if (auto delegate = logDelegate()) delegate->log(file ? file : "", item.func, line, item.msg);
    outPutLog(std::move(item));
}

void ErrorLogReport::outPutLog(ErrorLogItem item) {
    std::lock_guard guard(lock_);
    caches_.push_back(std::move(item));
    if (caches_.size() >= kCacheLimit) {
        asyncSaveLog();
    } else if (!timer_) {
        timer_ = RunLoop::main().postAfter(kFlushDelay, [this] {
            std::lock_guard inner(lock_);
            // This timer has already fired, so its id is cleared before asyncSaveLog would try to
            // cancel it.
            timer_.reset();
            asyncSaveLog();
        });
    }
}

void ErrorLogReport::asyncSaveLog() {
    std::lock_guard guard(lock_);
    if (timer_) {
        RunLoop::main().cancel(*timer_);
        timer_.reset();
    }
    if (caches_.empty()) return;
    std::vector<ErrorLogItem> batch;
    // The swap empties the cache while lock_ is held, so each line lands in exactly one batch;
    // compression and disk work then happen on queue_ without lock_.
    batch.swap(caches_);
    caches_.reserve(kCacheLimit);
    queue_->async([this, batch = std::move(batch)] {
        saveLog(batch);
        checkLogSizeOperation();
    });
}

void ErrorLogReport::saveLog(const std::vector<ErrorLogItem>& items) {
    std::string joined;
    joined.reserve(4096);
    for (const auto& item : items) joined += item.outputString();
    writeDataToFile(Bytes(joined.begin(), joined.end()));
}

void ErrorLogReport::writeDataToFile(const Bytes& data) {
    if (data.empty()) return;
    // compressBound gives the worst-case size, so the buffer is large enough even for data that
    // does not shrink. compress then sets room to the real length.
    uLongf room = static_cast<uLongf>(compressBound(static_cast<uLong>(data.size())));
    Bytes compressed(room);
    if (compress(compressed.data(), &room, data.data(), static_cast<uLong>(data.size())) != Z_OK) return;
    compressed.resize(room);
    Bytes record;
    // The length in front lets a reader split the appended records: a 300-byte stream takes 304
    // bytes in the file.
    appendU32(record, static_cast<std::uint32_t>(compressed.size()));
    appendBytes(record, compressed);
    std::lock_guard guard(fileMutex_);
    // Repeated before each append, so a directory deleted while the process runs is made again.
    initLogFile();
    std::ofstream file(logFile(), std::ios::binary | std::ios::app);
    file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
}

int ErrorLogReport::syncLog() {
    std::lock_guard guard(lock_);
    if (timer_) {
        RunLoop::main().cancel(*timer_);
        timer_.reset();
    }
    // Waiting with lock_ held works because saveLog and checkLogSizeOperation take only
    // fileMutex_. A queue job that took lock_ would deadlock here.
    queue_->sync([] {});  // batches already handed over are written first
    std::vector<ErrorLogItem> batch;
    batch.swap(caches_);
    saveLog(batch);
    return 0;
}

void ErrorLogReport::checkLogSizeOperation() {
    std::lock_guard guard(fileMutex_);
    std::error_code ec;
    std::string path = logFile();
    auto size = std::filesystem::file_size(path, ec);
    // A file of 1,048,575 bytes stays and one of 1,048,576 is emptied, including the batch just
    // appended to it.
    if (!ec && size > kFileSizeLimit) std::filesystem::resize_file(path, 0, ec);
}

void ErrorLogReport::processCheckLogFile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    double now = RunLoop::main().now();
    for (const auto& entry : fs::directory_iterator(dirPath(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        auto made = errorLogFileTime(entry.path().string());
        // The age counts from the last change, so a file goes once it has been untouched for more
        // than 604,800 seconds. A file whose time cannot be read is kept.
        if (made && now - *made > kKeepSeconds) fs::remove(entry.path(), ec);
    }
}

void ErrorLogReport::setUserAccount(const std::string& account) {
    std::lock_guard guard(lock_);
    userAccount_ = account;
}

std::string ErrorLogReport::userAccount() const {
    std::lock_guard guard(lock_);
    return userAccount_;
}

std::uint32_t ErrorLogReport::uin() const {
    std::string account = userAccount();
    // An account that is itself a 32-bit number is used directly, as "12345" gives 12345; other
    // accounts are looked up in the ticket source, and 0 means no number was found.
    if (const auto number = str::wholeNumber<std::uint32_t>(account)) return *number;
    std::lock_guard guard(lock_);
    if (ticketSource_) return ticketSource_->uinForAccount(account).value_or(0);
    return 0;
}

void ErrorLogReport::setAppid(std::uint32_t appid) {
    std::lock_guard guard(lock_);
    appid_ = appid;
}

void ErrorLogReport::setTicketSource(XloginTicketSource* source) {
    std::lock_guard guard(lock_);
    // The pointer is not owned, so the source must outlive its use here or be replaced with null
    // first. uin() holds lock_ during its lookup, so once this returns the old source is no longer
    // in use there.
    ticketSource_ = source;
}

void ErrorLogReport::setUploadTool(std::shared_ptr<UploadLogFile> tool) {
    std::lock_guard guard(lock_);
    uploadTool_ = std::move(tool);
}

int ErrorLogReport::uploadLogWithDay(const std::string& day) {
    // Lines still in the cache or on the queue have to reach the file before it is read below.
    syncLog();
    std::string name = dayByBase64(day);
    if (name.empty()) return -532;
    std::string dir = dirPath();
    if (dir.empty()) return -537;
    std::filesystem::path path = std::filesystem::path(dir) / name;
    std::ifstream file(path, std::ios::binary);
    if (!file) return -544;
    Bytes contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file emptied by the size check ends here with 0, as there is nothing to upload.
    if (contents.size() <= 2) return 0;
    auto created = static_cast<std::int64_t>(errorLogFileTime(path.string()).value_or(0));
    std::uint32_t appid = 0;
    std::shared_ptr<UploadLogFile> tool;
    {
        // The settings are copied under the lock and used after it, so packing and uploading do
        // not block logging.
        std::lock_guard guard(lock_);
        appid = appid_;
        tool = uploadTool_;
    }
    Bytes package = UploadLogFile::makeLogPkg(UploadLogFile::kTypeLogFile, contents, uin(), appid, nullptr, created);
    if (package.empty() || !tool) return 0;
    tool->uploadLogPkg(package, nullptr);
    return 0;
}

int ErrorLogReport::uploadLog() {
    std::string day = curDay();
    if (day.empty()) return -612;
    return uploadLogWithDay(day);
}
