/*
 * Builds a multipart body in memory: each append method ends in appendPartWithHeaders, which
 * writes one complete part to the buffer, and body() adds the closing delimiter. The boundary is
 * chosen once at construction, so contentType() and the body agree whenever they are read.
 */
#include "network/http/MultipartFormData.h"

#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"
#include "storage/StorageErrors.h"

namespace {

// A raw quote would end the parameter early and a line break would end the header line, so these
// are percent-escaped: a"b becomes "a%22b", with the outer quotes included.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') {
            out += "%22";
        } else if (c == '\r') {
            out += "%0D";
        } else if (c == '\n') {
            out += "%0A";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void append(Bytes& body, std::string_view text) { body.insert(body.end(), text.begin(), text.end()); }

}  // namespace

// Eight random bytes give 16 hex digits, which makes it very unlikely that the boundary also
// occurs in the content.
MultipartFormData::MultipartFormData()
    : boundary_("Boundary+" + hexEncode(asStringView(Crypto::randomBytes(8)), true)) {}

std::string MultipartFormData::contentType() const { return "multipart/form-data; boundary=" + boundary_; }

void MultipartFormData::appendPartWithHeaders(const HTTPHeaders& headers, const Bytes& body) {
    append(body_, "--" + boundary_ + "\r\n");
    for (const auto& [name, value] : headers.fields()) append(body_, name + ": " + value + "\r\n");
    // The blank line separates headers from content; without it the content would be read as more
    // headers.
    append(body_, "\r\n");
    body_.insert(body_.end(), body.begin(), body.end());
    append(body_, "\r\n");
    ++parts_;
}

void MultipartFormData::appendPartWithFormData(const std::string& data, const std::string& name) {
    appendPartWithHeaders(HTTPHeaders{{"Content-Disposition", "form-data; name=" + quoted(name)}}, toBytes(data));
}

void MultipartFormData::appendPartWithFileData(const Bytes& data, const std::string& name, const std::string& fileName,
                                               const std::string& mimeType) {
    HTTPHeaders headers{{"Content-Disposition", "form-data; name=" + quoted(name) + "; filename=" + quoted(fileName)},
                        {"Content-Type", mimeType.empty() ? "application/octet-stream" : mimeType}};
    appendPartWithHeaders(headers, data);
}

bool MultipartFormData::appendPartWithFileURL(const std::string& path, const std::string& name,
                                              const std::string& fileName, const std::string& mimeType,
                                              Ref<NSError>* error) {
    // The whole file is read before anything is appended, so a failed read leaves the form as it
    // was.
    auto contents = NSFileManager::defaultManager().contentsAtPath(path);
    if (!contents) {
        NSError::report(error, storage::makeError(NSFileNoSuchFileError, "The file to upload could not be read: " + path));
        return false;
    }
    appendPartWithFileData(*contents, name, fileName, mimeType);
    return true;
}

// The closing delimiter goes on a copy, so parts can still be appended afterwards and body()
// called again.
Bytes MultipartFormData::body() const {
    Bytes out = body_;
    append(out, "--" + boundary_ + "--\r\n");
    return out;
}
