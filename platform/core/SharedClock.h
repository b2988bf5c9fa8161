#pragma once
// A clock that processes share through a file: one process sets it (the
// simulator, to its device's virtual clock), others read it (a demo backend
// that keeps the device's time, so that both see the same midnight). The file
// holds one 64-bit count of microseconds since 1970, read and written whole.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class SharedClock {
public:
    // Maps the file, made 8 bytes long (holding 0) when it is shorter;
    // nullptr with `error` set when it cannot be opened or mapped.
    static std::unique_ptr<SharedClock> open(const std::filesystem::path& file, std::string* error);
    ~SharedClock();
    SharedClock(const SharedClock&) = delete;
    SharedClock& operator=(const SharedClock&) = delete;

    // Unix seconds; nothing before anyone set it.
    bool isSet() const;
    double now() const;
    void set(double seconds);

private:
    explicit SharedClock(std::int64_t* word) : word_(word) {}
    std::int64_t* word_;
};
