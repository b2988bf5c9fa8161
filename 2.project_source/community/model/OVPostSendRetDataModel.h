#pragma once
// The result of sending a thread or a floor ("2-1", "3-1"), with the user's
// experience figures after the action.
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVPostMessageModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostSendRetDataModel : public NSObject {
public:
    std::int64_t tid = 0;
    std::int64_t fid = 0;
    std::string author;
    std::int64_t credit = 0;
    std::int64_t pid = 0;
    double createTime = 0;
    std::int64_t currentCredit = 0;
    // Shown instead of the screen's own success text when not empty.
    std::string extraMessage;
    std::int64_t experience = 0;
    std::int64_t currentExperience = 0;
    std::int64_t rank = 0;
    std::int64_t nextExp = 0;
    std::string rankName;

    // Client property: the parsed `content`.
    Ref<OVPostMessageModel> message;

    // The content item array of the new post; setting it parses `message`.
    const std::vector<std::string>& content() const { return content_; }
    void setContent(std::vector<std::string> content);

    static const ModelMapping<OVPostSendRetDataModel>& mapping();

private:
    std::vector<std::string> content_;
};
