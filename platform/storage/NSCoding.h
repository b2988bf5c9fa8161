#pragma once
// What an archivable model implements. The class must also be creatable by
// name: register it with OV_REGISTER_CLASS(Name) (core/ClassRegistry.h) in its
// .cpp, so NSKeyedUnarchiver can make an empty instance and fill it.
class NSCoder;

class NSCoding {
public:
    virtual ~NSCoding() = default;
    virtual void encodeWithCoder(NSCoder& coder) const = 0;
    virtual void initWithCoder(NSCoder& coder) = 0;
};
