#pragma once
// One recent chat of the message centre: the partner's avatar with its
// verified badge, name coloured by the medals, medal row, a digest of the
// session's last message, its time and the session's unread badge. A partner
// the chat store does not know yet is fetched from the community server and
// stored; loadUserHomeInfoFinish then tells the centre to reload the row.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"
#include "core/ValueFwd.h"

class OVChatMessageEntity;
class OVChatNoReadBadge;
class OVChatUserInfoEntity;
class OVUserMedalsView;
class UIImageView;
class UILabel;

class OVChatRecentMsgCell : public OVBaseCell {
public:
    static constexpr const char* kReuseIdentifier = "OVChatRecentMsgCell";

    using OVBaseCell::OVBaseCell;

    // The centre's only entry point.
    void setMessage(const Ref<OVChatMessageEntity>& message);
    const Ref<OVChatMessageEntity>& message() const { return message_; }
    void setNoReadCount(std::int64_t count);
    // Fills every part from a message whose userInfo is set.
    void setContent(const Ref<OVChatMessageEntity>& message);
    // Only the partner's name and avatar.
    void setUserInfo(const Ref<OVChatUserInfoEntity>& user);
    void loadUserHomeInfo(std::int64_t uid);
    void showVWithMedals(const std::vector<std::int64_t>& medals);
    // Parsed UTF-8 JSON; null for none or text that does not parse.
    static std::shared_ptr<Value> dictionaryWithJsonString(const std::optional<std::string>& text);
    // The digest line of a message, `partnerName` filling the red-packet tips.
    static std::string digestOfMessage(const OVChatMessageEntity& message, const std::string& partnerName);

    void setLoadUserHomeInfoFinish(std::function<void(std::int64_t uid)> block) {
        loadUserHomeInfoFinish_ = std::move(block);
    }

    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UIImageView>& vImageView() const { return vImageView_; }
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<OVUserMedalsView>& medalsView() const { return medalsView_; }
    const Ref<UILabel>& detailMsg() const { return detailMsg_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<OVChatNoReadBadge>& noReadBadge();

    void setupLayout() override;
    void prepareForReuse() override;

private:
    // Whether the row still shows the session of `message`.
    bool stillShows(const Ref<OVChatMessageEntity>& message) const;
    void clearContent();

    Ref<OVChatMessageEntity> message_;
    Ref<UIImageView> imgView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> titleLabel_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UILabel> detailMsg_;
    Ref<UILabel> timeLabel_;
    Ref<OVChatNoReadBadge> noReadBadge_;
    std::function<void(std::int64_t)> loadUserHomeInfoFinish_;
};
