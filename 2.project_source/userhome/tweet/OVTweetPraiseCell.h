#pragma once
// One user who liked a micro-blog entry: round avatar with the verified mark,
// the name in its medal colour, and the medal row. Avatar and name taps
// report the user's uid.
#include <cstdint>
#include <functional>
#include <string>

#include "uikit/UITableViewCell.h"

class OVTweetPraiseModel;
class OVUserMedalsView;
class UIImageView;
class UILabel;

class OVTweetPraiseCell : public UITableViewCell {
public:
    explicit OVTweetPraiseCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                               std::string reuseIdentifier = "tweetPraiseCellID");

    const Ref<UIImageView>& avatarImageView() const { return avatarImageView_; }
    const Ref<UIImageView>& vImageView() const { return vImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<OVUserMedalsView>& medalsView() const { return medalsView_; }
    const Ref<OVTweetPraiseModel>& praiseModel() const { return praiseModel_; }

    std::function<void(std::int64_t uid)> clickAvatar;

    void displayWithTweetPraiseModel(const Ref<OVTweetPraiseModel>& praise);
    void avatarImgTap();
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void setupLayout();

    Ref<UIImageView> avatarImageView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> nameLabel_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UIImageView> lineImageView_;
    Ref<OVTweetPraiseModel> praiseModel_;
};
