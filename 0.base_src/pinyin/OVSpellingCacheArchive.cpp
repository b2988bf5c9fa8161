/*
 * Writes the spelling cache as two parallel lists and restores them only as complete pairs,
 * because the reader indexes both with the same position.
 */
#include "pinyin/OVSpellingCacheArchive.h"

#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "storage/NSCoder.h"

OV_REGISTER_CLASS(OVSpellingCacheArchive);

void OVSpellingCacheArchive::encodeWithCoder(NSCoder& coder) const {
    Value list = Value::array();
    for (const auto& text : texts) list.push_back(text);
    coder.encodeValue("texts", list);
    coder.encodeObjects("units", units);
}

void OVSpellingCacheArchive::initWithCoder(NSCoder& coder) {
    // Cleared first, so an early return leaves nothing from before.
    texts.clear();
    units.clear();
    const Value list = coder.decodeValueForKey("texts");
    const auto decoded = coder.decodeObjectsForKey<OVSpellingUnit>("units");
    if (!list.is_array() || list.size() != decoded.size()) return;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        // One bad entry discards everything, including the pairs already added, rather than
        // shifting or skipping positions.
        if (!list[i].is_string() || !decoded[i]) {
            texts.clear();
            units.clear();
            return;
        }
        texts.push_back(list[i].get<std::string>());
        units.push_back(decoded[i]);
    }
}
