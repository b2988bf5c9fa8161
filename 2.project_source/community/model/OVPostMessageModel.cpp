/*
 * Sorts the marked strings of a content array into one text and three attachment lists. The marker
 * inside an item decides where its value goes, and order is kept within each list. The result can
 * also be mapped to JSON, which is the form it is archived in.
 */
#include "community/model/OVPostMessageModel.h"

#include <string_view>

#include "community/model/OVModelArchive.h"
#include "core/ClassRegistry.h"
#include "network/mapping/ModelMapping.h"

OV_REGISTER_CLASS(OVPostMessageModel);

namespace {
// The value before the last occurrence of `marker`, if the item holds it.
std::optional<std::string> valueBefore(const std::string& item, std::string_view marker) {
    // The last occurrence counts, so "a|text|text" gives "a|text". The marker need not end the
    // item, and whatever follows it is dropped: "x|imgUrl?y" gives "x".
    const auto at = item.rfind(marker);
    if (at == std::string::npos) return std::nullopt;
    return item.substr(0, at);
}
}  // namespace

Ref<OVPostMessageModel> OVPostMessageModel::getMessageModelWithArray(const std::vector<std::string>& items) {
    if (items.empty()) return nullptr;
    auto model = New<OVPostMessageModel>();
    for (const auto& item : items) {
        // Tested first, so an opening item "see |imgUrl here|text" becomes the text "see |imgUrl
        // here". Once a text is set this test is skipped, and a later "b|text" matches no marker
        // and adds nothing. An item of just "|text" sets an empty text, which still counts as set.
        if (!model->text) {
            if (auto text = valueBefore(item, "|text")) {
                model->text = std::move(text);
                continue;
            }
        }
        // The first matching marker wins: an item holding both "|imgUrl" and "|audioUrl" goes to
        // the images, cut at "|imgUrl".
        if (auto url = valueBefore(item, "|imgUrl")) {
            model->imgUrls.push_back(std::move(*url));
        } else if (auto audio = valueBefore(item, "|audioUrl")) {
            model->audioUrls.push_back(std::move(*audio));
        } else if (auto video = valueBefore(item, "|videoUrl")) {
            model->videoUrls.push_back(std::move(*video));
        }
    }
    return model;
}

const ModelMapping<OVPostMessageModel>& OVPostMessageModel::mapping() {
    using M = OVPostMessageModel;
    // The keys are singular although three of the fields are lists. This object form is distinct
    // from the marked string array that getMessageModelWithArray takes.
    static const auto table = ModelMapping<M>()
                                  .field("text", &M::text)
                                  .field("imgUrl", &M::imgUrls)
                                  .field("audioUrl", &M::audioUrls)
                                  .field("videoUrl", &M::videoUrls);
    return table;
}

void OVPostMessageModel::encodeWithCoder(NSCoder& coder) const {
    OVModelArchive<OVPostMessageModel>::encode(*this, coder);
}

void OVPostMessageModel::initWithCoder(NSCoder& coder) { OVModelArchive<OVPostMessageModel>::decode(*this, coder); }
