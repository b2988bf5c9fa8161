#pragma once
// One thread in a thread list: author row with counters, the title with its
// marks (hot, pinned, digest, poll), three lines of content, the picture grid
// and the place. Pinned threads may show as one title line. Taps go to the
// handlers; the owner decides what they do. Heights come from the model
// alone, measured exactly as the layout measures.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"

class NSAttributedString;
class OVPostCellAvatarSubView;
class OVPostCellContentSubView;
class OVPostCellImagesSubView;
class OVPostCellPraiseCommentSubView;
class OVPostCellVoteImagesSubView;
class OVPostCellVoteTextSubView;
class OVPostListPostModel;
class UIFont;
class UIImage;
class UIImageView;
class UILabel;

class OVListPostCell : public OVBaseCell {
public:
    explicit OVListPostCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                            std::string reuseIdentifier = "listPostCellId");

    void displayContentWithPostModel(const Ref<OVPostListPostModel>& post, bool topOneLine = true,
                                     double headerSpaceHeight = 10);

    static int contentNumberOfLines() { return 3; }
    static double detailFontSize();
    static double titleFontSize();
    static Ref<NSAttributedString> getShowAttributedStringWithPostModel(const OVPostListPostModel& post);
    static Ref<NSAttributedString> getShowAttributedStringWithPostModel(const OVPostListPostModel& post,
                                                                        double fontSize);
    // `withPollBlock` false: the height without the poll block (a host that
    // shows the poll elsewhere turns the block off with setShowsPollBlock).
    static double cellHeightWithPostModel(const Ref<OVPostListPostModel>& post, bool topOneLine = true,
                                          double headerSpaceHeight = 10, bool withPollBlock = true);
    // The same for a cell class with its own content line limit and font size.
    static double cellHeightWithPostModel(const Ref<OVPostListPostModel>& post, bool topOneLine,
                                          double headerSpaceHeight, int numberOfLines, double fontSize,
                                          bool withPollBlock = true);
    // The title as shown, blanks for the marks included; layout and height
    // both measure this one text.
    static Ref<NSAttributedString> titleTextWithPostModel(const OVPostListPostModel& post);
    static bool isCompactRow(const OVPostListPostModel& post, bool topOneLine);

    bool showsPollBlock() const { return showsPollBlock_; }
    void setShowsPollBlock(bool shows) { showsPollBlock_ = shows; }
    bool hidePraiseCommView() const { return hidePraiseCommView_; }
    void setHidePraiseCommView(bool hide);

    std::function<void(std::int64_t authorId)> clickAvatar;
    std::function<void(std::int64_t authorId)> clickUserName;
    std::function<void(const std::string& url)> clickUrl;
    std::function<void(const std::vector<std::string>& urls, std::size_t index)> clickImage;
    std::function<void(const Ref<UIImage>& image)> longPressImage;

    Ref<OVPostListPostModel> postModel() const { return postModel_; }
    Ref<OVPostCellAvatarSubView> avatarSubView() const { return avatarSubView_; }
    Ref<UILabel> titleLabel() const { return titleLabel_; }
    Ref<UIImageView> hotImageView() const { return hotImageView_; }
    Ref<UIImageView> topImageView() const { return topImageView_; }
    Ref<UIImageView> goodImageView() const { return goodImageView_; }
    Ref<UIImageView> voteTipView() const { return voteTipView_; }
    Ref<OVPostCellContentSubView> contentSubView() const { return contentSubView_; }
    Ref<OVPostCellImagesSubView> imagesSubView() const { return imagesSubView_; }
    Ref<OVPostCellVoteImagesSubView> voteImageSubView() const { return voteImageSubView_; }
    Ref<OVPostCellVoteTextSubView> voteTextSubView() const { return voteTextSubView_; }
    // The poll block's height for a thread with a poll of at least one option; 0 otherwise.
    static double pollBlockHeightWithPostModel(const OVPostListPostModel& post);
    Ref<OVPostCellPraiseCommentSubView> praiseCommentSubView() const { return praiseCommentSubView_; }
    Ref<UILabel> locationLabel() const { return locationLabel_; }
    Ref<UIImageView> locationImageView() const { return locationImageView_; }
    Ref<UIImageView> bgImageView() const { return bgImageView_; }

    void layoutSubviews() override;

protected:
    void setupLayout() override;
    // The content's line limit and font size of this cell class (subclasses
    // showing a whole post change them; heights must use the same values).
    virtual int cellContentNumberOfLines() const { return contentNumberOfLines(); }
    virtual double cellDetailFontSize() const { return detailFontSize(); }

private:
    void layoutCellSubviews();

    Ref<OVPostListPostModel> postModel_;
    bool topOneLine_ = true;
    double headerSpaceHeight_ = 10;
    bool hidePraiseCommView_ = false;
    bool showsPollBlock_ = true;
    Ref<UIImageView> bgImageView_;
    Ref<OVPostCellAvatarSubView> avatarSubView_;
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> hotImageView_;
    Ref<UIImageView> topImageView_;
    Ref<UIImageView> goodImageView_;
    Ref<OVPostCellContentSubView> contentSubView_;
    Ref<OVPostCellImagesSubView> imagesSubView_;
    Ref<OVPostCellVoteImagesSubView> voteImageSubView_;
    Ref<OVPostCellVoteTextSubView> voteTextSubView_;
    Ref<UIImageView> voteTipView_;
    Ref<OVPostCellPraiseCommentSubView> praiseCommentSubView_;
    Ref<UIImageView> locationImageView_;
    Ref<UILabel> locationLabel_;
};
