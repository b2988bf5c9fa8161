#pragma once
// The system notices about gifts ("6-8", cache slot 7), in the rows of the
// system notices.
#include "userhome/message/OVUpdateMessageVC.h"

class OVGiftSystemMessageVC : public OVUpdateMessageVC {
public:
    std::string method() override { return "6-8"; }
    Value buildParamsWithStart(std::int64_t start, std::int64_t limit) override;
    int messageType() override { return 7; }
    ModelClass rowClass() override;

protected:
    std::string titleKey() override { return ""; }
    std::optional<std::pair<std::string, std::int64_t>> noticeAt(NSInteger row) override;
};
