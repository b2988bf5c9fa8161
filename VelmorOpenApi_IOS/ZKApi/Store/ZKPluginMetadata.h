#pragma once
// The record with which the app announces itself to the IM app on the
// registration board: callback scheme, name, bundle id, version and at most
// two icons. Archive keys "ApiVersion", "scheme", "displayName",
// "bundleIdentifier", "version", "iconFiles"; the fields are read only when
// "ApiVersion" is above 0.
#include <cstdint>
#include <map>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "storage/NSCoding.h"

class ZKPluginMetadata : public NSObject, public NSCoding {
public:
    std::int32_t ApiVersion = 1;
    std::string scheme;
    std::string displayName;
    std::string bundleIdentifier;
    std::string version;
    std::map<std::string, Bytes> iconFiles;  // file name -> bytes

    std::string description() const;

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
