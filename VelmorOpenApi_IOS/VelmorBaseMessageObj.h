#pragma once
// The base of the version-1 message objects: the kind ("nVersion"), a name
// and extra information. Subclasses archive these fields first.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "storage/NSCoding.h"

class VelmorBaseMessageObj : public NSObject, public NSCoding {
public:
    static constexpr std::size_t kTextLimit = 0x100000;
    static constexpr std::size_t kDataLimit = 0xA00000;

    std::int64_t nVersion = 0;
    std::string sName;
    Value dictExpandInfo;

    virtual bool isVaild() const;
    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
