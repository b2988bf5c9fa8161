#pragma once
// One floor of a thread: author row, more button, rich text, picture grid
// and, in the thread's list, a preview of its replies. In floor-detail mode
// the preview and the separator are dropped for good. Taps go to handlers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"

class NSAttributedString;
class OVFollowListFollowModel;
class OVFollowReplyModel;
class OVFollowReplysSubView;
class OVPostCellAvatarSubView;
class OVPostCellContentSubView;
class OVPostCellImagesSubView;
class UIButton;
class UIImage;
class UIImageView;

class OVFollowPostCell : public OVBaseCell {
public:
    explicit OVFollowPostCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                              std::string reuseIdentifier = "followPostCellId");

    void displayContentWithPostModel(const Ref<OVFollowListFollowModel>& floor, bool isFollowDetail = false);
    // Touches no view: the thread screen runs it off the main thread.
    static Ref<NSAttributedString> getShowAttributedStringWithPostModel(const Ref<OVFollowListFollowModel>& floor);
    static double cellHeightWithPostModel(const Ref<OVFollowListFollowModel>& floor, bool isFollowDetail);
    static std::string subInfoTextWithPostModel(const OVFollowListFollowModel& floor);
    static double contentWidth();

    std::function<void(const std::vector<std::string>& urls, std::size_t index)> clickImage;
    std::function<void(const Ref<UIImage>& image)> longPressImage;
    std::function<void(const std::string& url)> clickUrl;
    std::function<void(const Ref<OVFollowReplyModel>& reply)> clickReply;
    std::function<void(const Ref<OVFollowListFollowModel>& floor)> operationBlock;
    std::function<void(std::int64_t authorId)> clickAvatar;

    Ref<OVFollowListFollowModel> followModel() const { return followModel_; }
    Ref<OVPostCellAvatarSubView> avatarSubView() const { return avatarSubView_; }
    Ref<UIButton> operationButton() const { return operationButton_; }
    Ref<OVPostCellContentSubView> contentSubView() const { return contentSubView_; }
    Ref<OVPostCellImagesSubView> imagesSubView() const { return imagesSubView_; }
    Ref<OVFollowReplysSubView> replysSubView() const { return replysSubView_; }
    Ref<UIImageView> lineImageView() const { return lineImageView_; }

    void operationClicked();
    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<OVFollowListFollowModel> followModel_;
    Ref<OVPostCellAvatarSubView> avatarSubView_;
    Ref<UIButton> operationButton_;
    Ref<OVPostCellContentSubView> contentSubView_;
    Ref<OVPostCellImagesSubView> imagesSubView_;
    Ref<OVFollowReplysSubView> replysSubView_;
    Ref<UIImageView> lineImageView_;
};
