/*
 * Archives a spelling and restores it; both directions must keep using the same two keys, or texts
 * already archived are not found.
 */
#include "pinyin/OVSpellingUnit.h"

#include "core/ClassRegistry.h"
#include "storage/NSCoder.h"

OV_REGISTER_CLASS(OVSpellingUnit);

void OVSpellingUnit::encodeWithCoder(NSCoder& coder) const {
    coder.encodeString("f", fullSpelling);
    coder.encodeString("s", shortSpelling);
}

void OVSpellingUnit::initWithCoder(NSCoder& coder) {
    fullSpelling = coder.decodeStringForKey("f");
    shortSpelling = coder.decodeStringForKey("s");
}
