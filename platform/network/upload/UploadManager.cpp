/*
 * Sends a block of bytes or a file's contents as one multipart POST and turns each outcome into a
 * completion call. A file is read whole and handed to the data path, so both kinds of upload share
 * the same checks, form and reply handling. Input that fails those checks is answered through the
 * main queue and makes no request. Otherwise the form is built first, the callbacks are tied to an
 * operation, and the operation is queued last.
 */
#include "network/upload/UploadManager.h"

#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/ValueAccess.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "network/http/JSONResponseSerializer.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"

// An empty address falls back to the deployment settings, read once here, so a later change of the
// setting does not reach this object.
UploadManager::UploadManager(const std::string& uploadURL)
    : uploadURL_(uploadURL.empty() ? DeploymentSettings::shared().string("objectStorageUploadUrl") : uploadURL),
      client_(New<HTTPRequestOperationManager>("", HTTPOperationQueue::sharedQueue())) {
    auto serializer = JSONResponseSerializer::serializer();
    // Replies labelled as plain text are accepted too and still go through the JSON serializer.
    serializer->setAcceptableContentTypes(std::set<std::string>{"application/json", "text/json", "text/plain"});
    client_->setResponseSerializer(serializer);
}

UploadManager::~UploadManager() = default;

// Posting to the main queue, even from the main thread, means the completion does not run inside
// the caller's own putData or putFile. The status code stays 0, as no request was made.
void UploadManager::failLater(const Completion& completion, const std::string& key, long code,
                              const std::string& message) const {
    if (!completion) return;
    UploadResponseInfo info;
    info.error = NSError::make(UploadErrorDomain, code, message);
    DispatchQueue::main()->async([completion, info, key] { completion(info, key, Value()); });
}

void UploadManager::putFile(const std::string& path, const std::string& key, const std::string& token,
                            Completion completion, const UploadOption& option) {
    auto contents = NSFileManager::defaultManager().contentsAtPath(path);
    if (!contents) {
        failLater(completion, key, UploadErrorFileUnreadable, "The file to upload cannot be read.");
        return;
    }
    putData(*contents, key, token, std::move(completion), option);
}

void UploadManager::putData(const Bytes& data, const std::string& key, const std::string& token,
                            Completion completion, const UploadOption& option) {
    // An empty file ends here too, since putFile passes on whatever it read.
    if (data.empty()) {
        failLater(completion, key, UploadErrorEmptyData, "There is no data to upload.");
        return;
    }
    if (token.empty()) {
        failLater(completion, key, UploadErrorInvalidToken, "The upload token is missing.");
        return;
    }
    const std::string mimeType = option.mimeType.empty() ? "application/octet-stream" : option.mimeType;
    Value fields{{"token", token}};
    // Without a key the field is left out rather than sent empty, and the part's file name becomes
    // "file".
    if (!key.empty()) fields["key"] = key;
    const std::string fileName = key.empty() ? "file" : key;
    // The data is captured by reference to spare a copy, so this block may run only while putData
    // is still running; do not store it for later.
    auto body = [&data, fileName, mimeType](MultipartFormData& form) {
        form.appendPartWithFileData(data, "file", fileName, mimeType);
    };
    auto onSuccess = [completion, key](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>& object) {
        if (!completion) return;
        UploadResponseInfo info;
        info.statusCode = operation->response() ? operation->response()->statusCode() : 0;
        // A reply that is missing or not a JSON object counts as a failure even with status 200:
        // the status is kept, but the error makes isOK() false.
        auto reply = as<ValueObject>(object);
        if (!reply || !reply->value.is_object()) {
            info.error = NSError::make(UploadErrorDomain, UploadErrorBadReply, "The upload service gave no reply.");
            completion(info, key, Value());
            return;
        }
        // The stored key as the service reports it; the asked-for key when the
        // reply names none as text.
        const Value* storedKey = objectForKey(reply->value, "key");
        completion(info, storedKey && storedKey->is_string() ? storedKey->get<std::string>() : key, reply->value);
    };
    auto onFailure = [completion, key](const Ref<HTTPRequestOperation>& operation, const Ref<NSError>& error) {
        if (!completion) return;
        UploadResponseInfo info;
        info.statusCode = operation && operation->response() ? operation->response()->statusCode() : 0;
        info.error = error;
        completion(info, key, Value());
    };
    Ref<NSError> error;
    auto request = client_->requestSerializer()->multipartFormRequestWithMethod("POST", uploadURL_, fields, body, &error);
    if (!request) {
        client_->failEarly(onFailure, error);
        return;
    }
    auto operation = client_->HTTPRequestOperationWithRequest(*request, std::move(onSuccess), std::move(onFailure));
    if (option.progressHandler) {
        // The handler is copied because `option` is only borrowed for this call. 512 of 2048 bytes
        // gives 0.25; a total of 0 or less gives 0 instead of a division by zero.
        operation->setUploadProgressBlock([progress = option.progressHandler, key](std::int64_t done, std::int64_t total) {
            progress(key, total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0);
        });
    }
    // Queued last, since the operation may start at once and needs its progress block by then.
    client_->operationQueue()->addOperation(operation);
}
