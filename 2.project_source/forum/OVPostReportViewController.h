#pragma once
// Reporting a thread, a floor, a micro-blog entry, a micro-blog comment or an
// esports comment: a preview of the item (author, time, first line or first
// media), four reasons and a report button that asks once more before it sends.
#include <cstdint>
#include <memory>
#include <string>

#include "base/OVBaseViewController.h"

class OVEsportGuessCommentModel;
class OVFollowListFollowModel;
class OVForumScreenHud;
class OVPostCellAudioSubView;
class OVPostCellAvatarSubView;
class OVPostCellVideoSubView;
class OVPostCellImagesSubView;
class OVPostListPostModel;
class OVPostReportView;
class OVTweetCommentModel;
class OVTweetUserDynamicModel;
class UIButton;
class UILabel;
class UIScrollView;

class OVPostReportViewController : public OVBaseViewController {
public:
    // What the preview shows of the item that counts.
    struct ReportPreview {
        std::string name;
        std::string kindWord;
        std::string avatarUrl;
        double time = 0;
        std::string text;
        std::string prefix;
        std::vector<std::string> imageUrls;
        std::string voiceUrl;
        std::string videoUrl;
    };

    OVPostReportViewController();
    ~OVPostReportViewController() override;

    // Set exactly one item before the screen loads; when several are set the
    // first of post, follow, entry, comment counts.
    Ref<OVPostListPostModel> post;
    Ref<OVFollowListFollowModel> follow;
    Ref<OVTweetUserDynamicModel> tweetUserDynamicModel;
    Ref<OVTweetCommentModel> tweetCommentModel;
    // An esports comment, reported to the esports server; topicType is the
    // comment's topic (0 a bet, 1 a league, 2 an amateur match).
    Ref<OVEsportGuessCommentModel> guessCommentModel;
    int topicType = 0;
    std::int64_t fid = 0;
    std::int64_t pid = 0;

    const std::string& videoUrl() const { return videoUrl_; }
    bool hasItem() const;
    ReportPreview preview() const;
    // The community server's code of the chosen reason.
    std::int64_t getReportType() const;
    static std::int64_t reportCodeAtPosition(std::int64_t position);

    Ref<OVPostReportView> reportView() const { return reportView_; }
    Ref<UILabel> headerLabel() const { return headerLabel_; }
    Ref<UILabel> contentLabel() const { return contentLabel_; }
    Ref<OVPostCellAvatarSubView> avatarSubView() const { return avatarSubView_; }
    Ref<OVPostCellImagesSubView> imagesSubView() const { return imagesSubView_; }
    Ref<UIButton> reportButton() const { return reportButton_; }
    Ref<OVPostCellAudioSubView> audioSubView() const { return audioSubView_; }
    Ref<OVPostCellVideoSubView> videoSubView() const { return videoSubView_; }
    // Through the video block's player hook (there is no movie player here).
    void playVideo();
    Ref<UIScrollView> scrollView() const { return scrollView_; }

    void reportClick();
    void report();
    void reportPostRequest();
    void reportTweetRequest();
    void reportGuessCommentRequest();
    void showAutoHideTip(const std::string& text);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void setupLayout();
    void fillPreview();
    void reportSucceeded();

    std::string videoUrl_;
    std::unique_ptr<OVForumScreenHud> hud_;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> whitePanel_;
    Ref<UILabel> headerLabel_;
    Ref<UIView> previewPanel_;
    Ref<OVPostCellAvatarSubView> avatarSubView_;
    Ref<UILabel> contentLabel_;
    Ref<OVPostCellImagesSubView> imagesSubView_;
    Ref<OVPostCellAudioSubView> audioSubView_;
    Ref<OVPostCellVideoSubView> videoSubView_;
    Ref<UIView> divider_;
    Ref<OVPostReportView> reportView_;
    Ref<UIButton> reportButton_;
};
