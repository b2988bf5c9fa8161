#pragma once
// The parsed body of a thread, floor, reply, collected thread or forum
// message: the text and three attachment lists. Replies carry bodies as
// content item arrays, each item a value followed by its marker:
//
//     ["正文|text", "https://img.example/a.jpg|imgUrl", "…|audioUrl", "…|videoUrl"]
//
// Archivable, because thread list pages are kept in a file cache.
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "storage/NSCoding.h"

class OVPostMessageModel : public NSObject, public NSCoding {
public:
    // Absent when no item held a text.
    std::optional<std::string> text;
    std::vector<std::string> imgUrls;
    std::vector<std::string> audioUrls;
    std::vector<std::string> videoUrls;

    // Null for an empty array. Only the first text item gives the text; a
    // later one is read as an attachment item, and an item without an
    // attachment marker is skipped. Each item is cut at its last marker.
    static Ref<OVPostMessageModel> getMessageModelWithArray(const std::vector<std::string>& items);

    static const ModelMapping<OVPostMessageModel>& mapping();

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
