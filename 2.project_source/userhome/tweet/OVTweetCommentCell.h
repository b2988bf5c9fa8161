#pragma once
// One comment under a micro-blog entry: the author strip, the comment as rich
// text, and a like button with the comment's like count. Taps go to the
// blocks; the owning page sends the requests.
#include <cstdint>
#include <functional>
#include <string>

#include "uikit/UITableViewCell.h"

class NSAttributedString;
class OVPostCellAvatarSubView;
class OVPostCellContentSubView;
class OVTweetCommentModel;
class UIButton;
class UIImageView;

class OVTweetCommentCell : public UITableViewCell {
public:
    explicit OVTweetCommentCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                std::string reuseIdentifier = "tweetCommentCellID");

    const Ref<OVPostCellAvatarSubView>& avatarSubView() const { return avatarSubView_; }
    const Ref<UIButton>& praiseButton() const { return praiseButton_; }
    const Ref<OVPostCellContentSubView>& contentSubView() const { return contentSubView_; }
    const Ref<UIImageView>& lineImageView() const { return lineImageView_; }
    const Ref<OVTweetCommentModel>& commentModel() const { return commentModel_; }

    std::function<void(const std::string& url)> clickUrl;
    std::function<void(const Ref<OVTweetCommentModel>& comment)> clickPraise;
    std::function<void(std::int64_t uid)> clickAvatar;

    void displayWithTweetCommentModel(const Ref<OVTweetCommentModel>& comment);
    static double contentFontSize();
    static Ref<NSAttributedString> getShowAttributedStringWithTweetCommentModel(const OVTweetCommentModel& comment);
    // 0 for no comment.
    static double cellHeightWithTweetCommentModel(const Ref<OVTweetCommentModel>& comment);

    void praiseClick();
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void setupLayout();

    Ref<OVPostCellAvatarSubView> avatarSubView_;
    Ref<UIButton> praiseButton_;
    Ref<OVPostCellContentSubView> contentSubView_;
    Ref<UIImageView> lineImageView_;
    Ref<OVTweetCommentModel> commentModel_;
};
