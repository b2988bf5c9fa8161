#pragma once
// Zeroed memory for a large pixel buffer, asking the kernel for huge pages:
// touching a fresh screen-sized canvas page by page costs a thousand page
// faults (about 14 ms on a virtual machine), in huge pages two. Where the
// kernel gives none, it is ordinary memory.
#include <cstddef>

class PixelMemory {
public:
    explicit PixelMemory(std::size_t bytes);
    ~PixelMemory();
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    // Null when the memory could not be had.
    unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};
