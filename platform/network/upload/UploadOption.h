#pragma once
// Per-upload options of the object-storage client.
#include <functional>
#include <string>

struct UploadOption {
    // Content type of the stored object ("image/jpeg"); application/octet-stream when empty.
    std::string mimeType;
    // (key, fraction sent from 0 to 1), on the main thread while the bytes go out.
    std::function<void(const std::string& key, double percent)> progressHandler;
};
