#pragma once
// The spelling cache as it is archived in the file "sc": the texts, oldest
// first, and their spelling units in the same order.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "pinyin/OVSpellingUnit.h"
#include "storage/NSCoding.h"

class OVSpellingCacheArchive : public NSObject, public NSCoding {
public:
    std::vector<std::string> texts;
    std::vector<Ref<OVSpellingUnit>> units;

    void encodeWithCoder(NSCoder& coder) const override;
    // A file whose two lists do not pair up leaves both empty.
    void initWithCoder(NSCoder& coder) override;
};
