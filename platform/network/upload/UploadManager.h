#pragma once
// The object-storage upload client: stores a data block or a file under a
// key with an upload token, by a multipart POST ("token", "key", then the
// "file" part) to the upload address of the deployment settings
// ("objectStorageUploadUrl"). The completion runs once, on the main thread,
// with the stored key and the service's reply ({"key", "hash"}) or, on any
// failure, a null reply and the error in the info. Empty data, a missing file
// or an empty token fail at once without a request.
#include <functional>
#include <memory>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "network/upload/UploadOption.h"
#include "network/upload/UploadResponseInfo.h"

class HTTPRequestOperationManager;

inline constexpr const char* UploadErrorDomain = "UploadErrorDomain";

enum UploadErrorCode : long {
    UploadErrorEmptyData = 1,
    UploadErrorFileUnreadable = 2,
    UploadErrorInvalidToken = 3,
    UploadErrorBadReply = 4,
};

class UploadManager : public NSObject {
public:
    using Completion = std::function<void(const UploadResponseInfo& info, const std::string& key, const Value& response)>;

    // Uploads to the deployment's upload address, or to `uploadURL` when given.
    explicit UploadManager(const std::string& uploadURL = "");
    ~UploadManager() override;

    void putData(const Bytes& data, const std::string& key, const std::string& token, Completion completion,
                 const UploadOption& option = {});
    void putFile(const std::string& path, const std::string& key, const std::string& token, Completion completion,
                 const UploadOption& option = {});

    const std::string& uploadURL() const { return uploadURL_; }

private:
    void failLater(const Completion& completion, const std::string& key, long code, const std::string& message) const;

    std::string uploadURL_;
    Ref<HTTPRequestOperationManager> client_;
};
