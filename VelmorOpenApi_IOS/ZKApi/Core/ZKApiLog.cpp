/*
 * Writes each log line to the console and then to a file that is opened on first use and kept
 * open. write() stamps the line and calls zkLogOpen, which trims an oversized log before opening
 * it for appending. The open file sits in one static slot shared by write() and resetForTesting().
 */
#include "ZKApi/Core/ZKApiLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Sandbox.h"

namespace {
constexpr std::uintmax_t kZKLogTrimAbove = 1048576;
constexpr std::uintmax_t kZKLogKeepTail = 524288;
constexpr std::size_t kZKLogCopyChunk = 16384;

std::FILE*& zkLogFileSlot() {
    static std::FILE* file = nullptr;
    return file;
}

// The milliseconds are the remainder of the epoch time, so 5123 ms gives 123; the calendar fields
// come from the same instant, so both parts agree.
std::tm zkLogLocalTime(int* milliseconds) {
    const auto now = std::chrono::system_clock::now();
    const auto since = now.time_since_epoch();
    *milliseconds = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Keeps what follows the last slash, at most 63 characters; a null path gives an empty name.
std::string zkLogBaseName(const char* path) {
    std::string text = path ? path : "";
    const auto slash = text.rfind('/');
    if (slash != std::string::npos) text = text.substr(slash + 1);
    return text.substr(0, 63);
}

void zkLogTrim(const std::filesystem::path& log) {
    std::error_code error;
    const auto size = std::filesystem::file_size(log, error);
    // A log of exactly 1048576 bytes is kept whole. One of 1500000 bytes is copied from offset
    // 975712, so the first line kept may start in the middle.
    if (error || size <= kZKLogTrimAbove) return;
    const auto temp = log.parent_path() / "ZKApiTemp.log";
    std::filesystem::remove(temp, error);
    {
        std::ifstream in(log, std::ios::binary);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        in.seekg(static_cast<std::streamoff>(size - kZKLogKeepTail));
        std::vector<char> chunk(kZKLogCopyChunk);
        // The last read usually comes up short and ends the loop, but gcount() still gives its
        // bytes, so the tail is written in full.
        while (in) {
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            out.write(chunk.data(), in.gcount());
        }
    }
    // Both streams are closed by the block above before the files are swapped. If the old log
    // cannot be removed, the copy is dropped and the log stays as it was.
    if (std::filesystem::remove(log, error)) {
        std::filesystem::rename(temp, log, error);
    } else {
        std::filesystem::remove(temp, error);
    }
}

std::FILE* zkLogOpen() {
    auto& file = zkLogFileSlot();
    // Trimming happens only on the way to opening, so a log that grows past the limit while open
    // is not cut until a later open.
    if (file) return file;
    std::error_code error;
    const auto folder = Sandbox::caches();
    std::filesystem::create_directories(folder, error);
    const auto log = folder / "ZKApi.log";
    zkLogTrim(log);
    file = std::fopen(log.c_str(), "a");
    if (!file) return nullptr;
    int ms = 0;
    const std::tm now = zkLogLocalTime(&ms);
    std::fprintf(file, "\n\n\n\n\n********** BEGIN LOG ON %04d-%02d-%02d %02d:%02d:%02d **********\n",
                 now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    std::fflush(file);
    return file;
}
}  // namespace

int ZKApiLog::write(const char* sourcePath, int line, const std::string& message) {
    int ms = 0;
    const std::tm now = zkLogLocalTime(&ms);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%.4d-%.2d-%.2d:%.2d:%.2d:%.2d:%.3d", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, ms);
    const std::string base = zkLogBaseName(sourcePath);
    const std::string where = base.empty() ? "" : base + ":" + std::to_string(line) + " ";
    // The console comes first, so a line still shows there when the file cannot be opened.
    Log::info("ZKApi", std::string(stamp) + " -ZKAPI- " + where + message);
    std::FILE* file = zkLogOpen();
    if (!file) return -1;
    // Flushed after each line, so lines already written are not lost in the buffer if the process
    // dies.
    std::fprintf(file, "%s-ZKAPI- %s%s\n", stamp, where.c_str(), message.c_str());
    return std::fflush(file);
}

void ZKApiLog::resetForTesting() {
    auto& file = zkLogFileSlot();
    if (file) std::fclose(file);
    file = nullptr;
}
