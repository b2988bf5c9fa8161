#pragma once
// Sends a share card (message type 7) to a chosen user and opens the
// conversation with that user.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class OVChatShareModel;
class UINavigationController;

class OVChatShareHelper {
public:
    // Stores the card (read: it is the user's own), publishes it and pushes
    // the conversation; nothing at all without a model or a signed-in user.
    static void shareInfoToUid(std::int64_t uid, const Ref<OVChatShareModel>& shareModel,
                               const Ref<UINavigationController>& navigationController);
    // Compact JSON with "\/" written as "/"; nil when it cannot be written.
    static std::optional<std::string> dictionaryToJson(const Value& dictionary);
};
