#pragma once
// One share message: a message type and its share object. Types: 1 the IM
// app asks to show content, 2 the answer, 3 the IM app asks for content, 4
// the answer, 5 a share to a friend chat, 6 the outcome of a share, 7 to the
// social space, 8 to a group tribe.
//
// Archive: "ApiVersion" 1, "type", and "object" holding the bytes of a
// separate archive of a ZKApiObjectCoderImpl; a version of 0 or less reads as
// an empty message.
#include <cstdint>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "storage/NSCoding.h"
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiMessage : public NSObject, public NSCoding {
public:
    enum Type : std::uint64_t {
        kShowRequest = 1,
        kShowResponse = 2,
        kGetRequest = 3,
        kGetResponse = 4,
        kShareToFriend = 5,
        kShareResult = 6,
        kShareToLumio = 7,
        kShareToGroupTribe = 8,
    };

    std::uint64_t type = 0;
    Ref<ZKApiObject> object;

    static Ref<ZKApiMessage> messageWithObject(const Ref<ZKApiObject>& object, std::uint64_t type = kShareToFriend);

    // A message read back from its archive bytes (only the message classes are
    // admitted); null for anything else.
    static Ref<ZKApiMessage> unarchive(const Bytes& data);
    Bytes archive() const;

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;

private:
    // The task mark (ZKApiTask_Ext): the task that re-sends the message, not owned.
    friend class ZKApiTask_Ext;
    bool associatedWithTask_ = false;
    Weak<NSObject> associatedTask_;
};
