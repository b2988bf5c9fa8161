#pragma once
// An advertising item the share datastore keeps. Archive: "version" 1,
// "title", "desc", "imgdata", "target"; read only when "version" is 1.
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "foundation/NSURL.h"
#include "storage/NSCoding.h"

class ZKApiAdItem : public NSObject, public NSCoding {
public:
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<Bytes> imageData;
    std::optional<NSURL> target;

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
