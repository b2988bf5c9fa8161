#pragma once
// Builds a multipart/form-data body: text fields and file parts, each with
// its Content-Disposition (and Content-Type for files), between random
// boundaries. Names and file names are written quoted; quotes and line breaks
// in them are percent-escaped so that a name cannot add header lines.
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "network/http/HTTPHeaders.h"

class NSError;

class MultipartFormData {
public:
    MultipartFormData();

    void appendPartWithFormData(const std::string& data, const std::string& name);
    void appendPartWithFileData(const Bytes& data, const std::string& name, const std::string& fileName,
                                const std::string& mimeType);
    // Reads the file now; false (and *error) when it cannot be read.
    bool appendPartWithFileURL(const std::string& path, const std::string& name, const std::string& fileName,
                               const std::string& mimeType, Ref<NSError>* error = nullptr);
    void appendPartWithHeaders(const HTTPHeaders& headers, const Bytes& body);

    const std::string& boundary() const { return boundary_; }
    // "multipart/form-data; boundary=..."
    std::string contentType() const;
    // The whole body with the closing boundary.
    Bytes body() const;
    std::size_t partCount() const { return parts_; }

private:
    std::string boundary_;
    Bytes body_;
    std::size_t parts_ = 0;
};
