/*
 * Makes share messages and carries them to and from archive bytes, with encodeWithCoder and
 * initWithCoder as the two matching halves. The share object travels as a nested archive made by
 * ZKApiObjectCoderImpl. The outer reading therefore admits ZKApiMessage alone, and the object's
 * own class is settled by the inner reading.
 */
#include "ZKApi/Objects/ZKApiMessage.h"

#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "storage/NSCoder.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/PropertyList.h"
#include "ZKApi/Objects/ZKApiObjectCoderImpl.h"

OV_REGISTER_CLASS(ZKApiMessage);

Ref<ZKApiMessage> ZKApiMessage::messageWithObject(const Ref<ZKApiObject>& object, std::uint64_t type) {
    auto message = New<ZKApiMessage>();
    message->object = object;
    message->type = type;
    return message;
}

Ref<ZKApiMessage> ZKApiMessage::unarchive(const Bytes& data) {
    return NSKeyedUnarchiver::unarchivedObjectOfClasses<ZKApiMessage>({"ZKApiMessage"}, data);
}

Bytes ZKApiMessage::archive() const {
    return NSKeyedArchiver::archivedDataWithRootObject(std::const_pointer_cast<NSObject>(selfRef<NSObject>()));
}

void ZKApiMessage::encodeWithCoder(NSCoder& coder) const {
    coder.encodeInteger("ApiVersion", 1);
    // The archive holds the type as a signed 32-bit number, which the types 1 to 8 pass through
    // unchanged.
    coder.encodeInteger("type", static_cast<std::int32_t>(type));
    coder.encodeValue("object", PropertyList::dataValue(ZKApiObjectCoderImpl::archive(object)));
}

void ZKApiMessage::initWithCoder(NSCoder& coder) {
    if (coder.decodeIntegerForKey("ApiVersion") <= 0) return;
    type = static_cast<std::uint64_t>(static_cast<std::int32_t>(coder.decodeIntegerForKey("type")));
    if (auto bytes = PropertyList::dataBytes(coder.decodeValueForKey("object"))) {
        object = ZKApiObjectCoderImpl::unarchive(*bytes);
    }
}
