#pragma once
// The thread itself, first row of the thread page: author row, title with
// its marks, voice clip, the text as a small HTML page in a web view (so it
// shows at any length with its pictures), video, picture grid and place.
// The page's height is known once it has loaded: until then the row uses an
// estimate, then it reports the measured height to its owner once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"
#include "web/UIWebView.h"

class NSAttributedString;
class OVPostCellAudioSubView;
class OVPostCellAvatarSubView;
class OVPostCellImagesSubView;
class OVPostCellVideoSubView;
class OVPostListPostModel;
class UIImage;
class UIImageView;
class UILabel;

class OVDetailPostCell : public OVBaseCell, public UIWebViewDelegate {
public:
    static constexpr const char* kImageClickScheme = "orvynimgclickscheme";

    explicit OVDetailPostCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                              std::string reuseIdentifier = "detailPostCellId");

    void displayContentWithPostModel(const Ref<OVPostListPostModel>& post);

    static double titleFontSize();
    static double textFontSize();
    // The page: the thread text (or "media") escaped and converted like every
    // detail text (links, mentions, smileys), in the app's own template. The
    // template's script is the only script the page has.
    static std::string getHtmlStringWithPost(const OVPostListPostModel& post);
    static Ref<NSAttributedString> getShowAttributedStringWithPostModel(const OVPostListPostModel& post);
    // The title as shown, blanks for the marks and the poll kind included;
    // layout and height measure this one text.
    static Ref<NSAttributedString> titleTextWithPostModel(const OVPostListPostModel& post);
    static double cellHeightWithPostModel(const Ref<OVPostListPostModel>& post, double contentHeight = 0);
    // Remote picture addresses of a page, in page order, each once.
    static std::vector<std::string> imageSourcesOfPage(const std::string& html);
    void genImgSrcsWithContent(const std::string& html);

    Ref<OVPostListPostModel> postModel() const { return postModel_; }
    double contentHeight() const { return contentHeight_; }
    const std::vector<std::string>& imgSrcSet() const { return imgSrcSet_; }

    std::function<void(const std::vector<std::string>& urls, std::size_t index)> clickImage;
    std::function<void(const Ref<UIImage>& image)> longPressImage;
    std::function<void(const std::string& url)> clickUrl;
    std::function<void(const std::string& url)> clickVideo;
    std::function<void(std::int64_t authorId)> clickAvatar;
    std::function<void(double height)> cellHeightChanged;

    Ref<UILabel> titleLabel() const { return titleLabel_; }
    Ref<UIImageView> hotImageView() const { return hotImageView_; }
    Ref<UIImageView> topImageView() const { return topImageView_; }
    Ref<UIImageView> goodImageView() const { return goodImageView_; }
    Ref<UIImageView> voteTipView() const { return voteTipView_; }
    Ref<OVPostCellAvatarSubView> avatarSubView() const { return avatarSubView_; }
    Ref<UIWebView> contentWebView() const { return contentWebView_; }
    Ref<OVPostCellVideoSubView> videoSubView() const { return videoSubView_; }
    Ref<OVPostCellAudioSubView> audioSubView() const { return audioSubView_; }
    Ref<OVPostCellImagesSubView> imagesSubView() const { return imagesSubView_; }
    Ref<UILabel> locationLabel() const { return locationLabel_; }

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView& webView) override;

    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<OVPostListPostModel> postModel_;
    double contentHeight_ = 0;
    std::vector<std::string> imgSrcSet_;

    Ref<UILabel> titleLabel_;
    Ref<UIImageView> hotImageView_;
    Ref<UIImageView> topImageView_;
    Ref<UIImageView> goodImageView_;
    Ref<OVPostCellAvatarSubView> avatarSubView_;
    Ref<UIWebView> contentWebView_;
    Ref<OVPostCellVideoSubView> videoSubView_;
    Ref<OVPostCellAudioSubView> audioSubView_;
    Ref<OVPostCellImagesSubView> imagesSubView_;
    Ref<UIImageView> locationImageView_;
    Ref<UILabel> locationLabel_;
    Ref<UIView> lineImageView_;
    Ref<UIImageView> voteTipView_;
};
