#pragma once
// One exchange with the chat app as the property list that travels on a
// pasteboard: the common keys, the command and its content. Requests and
// responses are written into it (ReqToData, RespToData) under the limits the
// chat app takes, and read back from it (DataToReq, DataToResp). Every step
// that fails answers false or null and writes nothing further.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/Value.h"

class BaseReq;
class BaseResp;
class PXAuthInternal;
class PXMediaInternalMessage;
class PXMediaMessage;
class SendAuthResp;

class AppCommunicateData : public NSObject {
public:
    static constexpr const char* kSdkVersion = "1.7.5";
    // Limits of the format: characters (UTF-16 units) for texts, bytes for data.
    static constexpr std::size_t kTitleLimit = 512, kDescriptionLimit = 1024, kThumbLimit = 32768,
                                 kTagNameLimit = 64, kExtLimit = 2048, kURLLimit = 10240, kFileExtLimit = 64,
                                 kFileDataLimit = 10485760, kTextLimit = 10240, kAuthLimit = 1024;

    AppCommunicateData() = default;
    // Reads a record; without "command" it stays empty (command 0, no list).
    explicit AppCommunicateData(const Value& propertList);

    bool ReqToData(const Ref<BaseReq>& request, const Ref<PXMediaInternalMessage>& internalMessage = nullptr);
    bool RespToData(const Ref<BaseResp>& response);
    Ref<BaseReq> DataToReq() const;
    Ref<BaseResp> DataToResp() const;

    // Readers the chat app's side uses.
    Ref<PXAuthInternal> authRequest() const;
    Ref<SendAuthResp> authResp() const;
    std::optional<std::string> textMessage() const;
    Ref<PXMediaInternalMessage> mediaInternalMessage() const;
    // The media message of a command-1010 record; null without "objectType"
    // or for a kind the format does not know.
    Ref<PXMediaMessage> mediaMessage() const;

    // Common keys only (starts a new list).
    bool MakeCommand(std::uint64_t command);

    std::uint64_t command = 0;
    const std::optional<Value>& propertList() const { return propertList_; }
    std::optional<Bytes> fileData{};
    bool returnFromApp = false;
    std::int32_t result = 1;
    std::int32_t scene = 0;
    std::optional<std::string> conversationAccount{};
    std::optional<std::string> openID{};
    std::optional<std::string> sdkVer{};
    std::optional<std::string> lang{};
    std::optional<std::string> country{};

private:
    void initCommonField(std::uint64_t command);
    void setText(const char* key, const std::optional<std::string>& text);
    void setData(const char* key, const std::optional<Bytes>& data);
    // File data in the list (newer systems) or beside it (older ones).
    void putFileData(const std::optional<Bytes>& data);
    std::optional<std::string> text(const char* key) const;
    std::optional<Bytes> data(const char* key) const;
    std::optional<Bytes> fileBytes() const;

    bool MakeTextMessage(const std::optional<std::string>& text);
    static Ref<PXMediaInternalMessage> flatten(const Ref<PXMediaMessage>& message);
    static bool fitsTheChatApp(const PXMediaInternalMessage& message);
    bool MakeMediaMessage(const Ref<PXMediaMessage>& message);
    void MakeMediaInternalMessage(const Ref<PXMediaInternalMessage>& message);
    bool MakeAuthRequest(const std::optional<std::string>& scope, const std::optional<std::string>& state);
    void putLanguage(const std::optional<std::string>& language, const std::optional<std::string>& country);

    std::optional<Value> propertList_;
};
