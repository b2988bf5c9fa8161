#pragma once
// One micro-blog entry in a list, drawn by the forum's thread cell: the entry
// becomes a forum list item (no title, no marks), and this cell adds a pinned
// row above it, a source row below it, and an avatar tap that reports the
// entry's author. Heights are measured from the same translation.
#include <cstdint>
#include <functional>
#include <string>

#include "forum/OVListPostCell.h"

class OVPostCellAudioSubView;
class OVPostCellVideoSubView;
class OVPostListPostModel;
class OVTweetUserDynamicModel;
class UILabel;
class UIView;

class OVTweetBaseCell : public OVListPostCell {
public:
    static constexpr double kTopRowHeight = 30;
    // The voice row above the text and the video tile below it (first clip
    // and first video only), each 10 points from the next block.
    static constexpr double kVoiceRowHeight = 30;
    static constexpr double kVideoTileSize = 80;

    explicit OVTweetBaseCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                             std::string reuseIdentifier = "OVTweetBaseCell");

    // Anything but an entry leaves the cell as it was.
    void displayContentWithPostModel(const Ref<NSObject>& model, double headerSpaceHeight = 10);
    // 0 for anything but an entry.
    static double cellHeightWithPostModel(const Ref<NSObject>& model, double headerSpaceHeight = 10);
    static int contentNumberOfLines() { return 3; }
    // The forum item an entry is drawn as.
    static Ref<OVPostListPostModel> postModelWithTweet(const OVTweetUserDynamicModel& tweet);
    // "来自：" + " " + source name; empty when the entry has no complete source.
    static std::string comeFromTextWithTweet(const OVTweetUserDynamicModel& tweet);

    const Ref<OVTweetUserDynamicModel>& tweetModel() const { return tweetModel_; }
    const Ref<UIView>& topView() const { return topView_; }
    const Ref<UILabel>& comeFromLabel();
    // Gets the entry's source link as stored.
    std::function<void(const std::string& link)> comeFromClick;
    // Gets the address of the entry's video when its tile is tapped.
    std::function<void(const std::string& url)> clickVideo;
    const Ref<OVPostCellAudioSubView>& audioSubView() const { return audioSubView_; }
    const Ref<OVPostCellVideoSubView>& videoSubView() const { return videoSubView_; }
    // The height the voice row and the video tile add to an entry.
    static double mediaHeightWithTweet(const OVTweetUserDynamicModel& tweet);

    void comeFromLabelTap();
    void layoutSubviews() override;

protected:
    void setupLayout() override;
    // The height for a cell class with its own content lines and font size.
    static double cellHeightWithPostModel(const Ref<NSObject>& model, double headerSpaceHeight, int numberOfLines,
                                          double fontSize);

private:
    void createTopView();
    void createMediaViews();
    void layoutMediaViews();

    Ref<OVTweetUserDynamicModel> tweetModel_;
    Ref<UIView> topView_;
    Ref<UILabel> comeFromLabel_;
    Ref<OVPostCellAudioSubView> audioSubView_;
    Ref<OVPostCellVideoSubView> videoSubView_;
    double tweetHeaderSpace_ = 10;
};
