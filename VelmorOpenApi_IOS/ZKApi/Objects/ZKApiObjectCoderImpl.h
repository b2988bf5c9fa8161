#pragma once
// The archive form of a share object inside a message archive: the first
// of text, image, image list, social-space video, extend, the link family,
// result and the plain object that the object is decides "objectType" and
// the keys written. Reading creates the object of that exact name from a
// fixed table; an unknown name gives no object.
#include "core/Bytes.h"
#include "core/NSObject.h"
#include "storage/NSCoding.h"
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiObjectCoderImpl : public NSObject, public NSCoding {
public:
    Ref<ZKApiObject> obj;

    static Bytes archive(const Ref<ZKApiObject>& object);
    static Ref<ZKApiObject> unarchive(const Bytes& data);

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
