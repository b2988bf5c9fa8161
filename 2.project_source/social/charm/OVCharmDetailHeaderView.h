#pragma once
// The charm page's header: the owner (another user's page only) over six
// numbers, the total, month and week charm and the three ranks.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVView.h"

class OVTweetGiftOtherSendCharmOrderModel;
class OVTweetUserHomeModel;
class OVUserMedalsView;
class UIImageView;
class UILabel;

class OVCharmDetailHeaderView : public OVView {
public:
    explicit OVCharmDetailHeaderView(bool isMine);
    ~OVCharmDetailHeaderView() override;

    // "9999", "1.0万", "12.3万"; plain below 10000, negatives included.
    static std::string charmText(std::int64_t value);
    // "%ld" from 1 on, the not-ranked text otherwise.
    static std::string rankText(std::int64_t rank);

    bool isMine() const { return isMine_; }
    void displayUserDataWithModel(const Ref<OVTweetUserHomeModel>& model);
    void displayCharmDataWithModel(const Ref<OVTweetGiftOtherSendCharmOrderModel>& model);
    void showVWithMedals(const std::vector<std::int64_t>& medals);

    const Ref<UIImageView>& avatarImageView() const { return avatarImageView_; }
    const Ref<UIImageView>& vImageView() const { return vImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& totalCharmLabel() const { return valueLabels_[0]; }
    const Ref<UILabel>& monthCharmLabel() const { return valueLabels_[1]; }
    const Ref<UILabel>& weekCharmLabel() const { return valueLabels_[2]; }
    const Ref<UILabel>& totalRankLabel() const { return valueLabels_[3]; }
    const Ref<UILabel>& monthRankLabel() const { return valueLabels_[4]; }
    const Ref<UILabel>& weekRankLabel() const { return valueLabels_[5]; }

protected:
    void didInit() override;

private:
    bool isMine_ = false;
    Ref<UIImageView> avatarImageView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> nameLabel_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UILabel> valueLabels_[6];
};
