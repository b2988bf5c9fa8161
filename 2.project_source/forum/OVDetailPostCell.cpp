/*
 * Builds the first row of a thread page from native views around one web view, and keeps the row's
 * height in step with the loaded text. setupLayout creates the views once, and
 * displayContentWithPostModel then fills them from a post, loads the generated page and asks for
 * layout. When the page has loaded, its real height is stored in contentHeight_ and the new row
 * height goes out through cellHeightChanged. cellHeightWithPostModel and layoutSubviews each add
 * up the same blocks and gaps on their own, so a change to one needs the same change in the other.
 * Taps inside the page come back as navigations, which webViewShouldStartLoadWithRequest turns
 * into callbacks.
 */
#include "forum/OVDetailPostCell.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVPostListPostModel.h"
#include "community/model/OVPostMessageModel.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/media/UILabel+VoiceDuration.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVPostCellAudioSubView.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostCellVideoSubView.h"
#include "forum/OVPostHelper.h"
#include "foundation/NSRegularExpression.h"
#include "foundation/NSURL.h"
#include "foundation/StringFormat.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"

OV_REGISTER_CLASS(OVDetailPostCell);

namespace {

constexpr const char* kDetailPollMark = "[投票]";
constexpr const char* kDetailLineProbe = "GET TITLE LINE HEIGHT";
constexpr CGFloat kDetailTitleTop = 55;

// Leaves 10 points on each side, so a 375 point screen gives 355. It uses the screen and not the
// cell, because the static height methods have no cell to ask.
CGFloat detailPostWidth() { return UIScreen::mainScreen()->bounds().width() - 20; }


// Marks start hidden and are shown by displayContentWithPostModel. A null tint keeps the picture's
// own colours, and a picture that could not be loaded is not tinted.
Ref<UIImageView> detailPostMark(const char* name, const char* tint) {
    auto view = New<UIImageView>();
    auto image = UIImage_Orvyn::ovImageNamed(name);
    if (tint && image) image = UIImage_OVTinted::tintedImageWithColor(image, UIColor_HexString::colorWithHexString(tint));
    view->setImage(image);
    view->setHidden(true);
    return view;
}

// A missing message, missing text and empty text all end as the word "media", so the page and the
// native height estimate both have something to measure.
std::string detailPostText(const OVPostListPostModel& post) {
    std::string text = post.message && post.message->text ? *post.message->text : std::string();
    return text.empty() ? "media" : text;
}

// An empty result stands for "no clip", and the caller hides the matching view on it.
std::string detailFirst(const std::vector<std::string>& list) { return list.empty() ? std::string() : list.front(); }

// The page's own script: taps on pictures come back as a navigation the cell
// answers. It is written defensively, so a page model without these calls
// runs it as a no-op.
constexpr const char* kDetailPageScript =
    "function addImgClickEvent(){"
    "if(!document.getElementsByTagName){return;}"
    "var imgs=document.getElementsByTagName('img');"
    "for(var i=0;i<imgs.length;i++){imgs[i].onclick=function(){showImgWithUrl(this.src);};}"
    "}"
    "function showImgReqWithUrl(url){"
    "if(!document.createElement){return;}"
    "var iframe=document.createElement('iframe');"
    "iframe.setAttribute('src',url);iframe.setAttribute('style','display:none;');"
    "iframe.setAttribute('height','0px');iframe.setAttribute('width','0px');iframe.setAttribute('frameborder','0');"
    "document.body.appendChild(iframe);iframe.parentNode.removeChild(iframe);iframe=null;"
    "}"
    "function showImgWithUrl(imgsrc){showImgReqWithUrl('orvynimgclickscheme:'+imgsrc);}";

}  // namespace

OVDetailPostCell::OVDetailPostCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

// The title text and the one-line probe in layoutSubviews both take their size from here. If they
// differed, the marks would no longer sit in the middle of the title's first line.
double OVDetailPostCell::titleFontSize() {
    switch (UIDevice_Category::currentResolution()) {
    case 6: return 22;
    case 7: return 24;
    default: return 20;
    }
}

// Used for the page's CSS and for the native text that estimates its height, so the estimate is
// made at the size the page is shown in.
double OVDetailPostCell::textFontSize() {
    switch (UIDevice_Category::currentResolution()) {
    case 6: return 17;
    case 7: return 18;
    default: return 16;
    }
}

void OVDetailPostCell::setupLayout() {
    OVBaseCell::setupLayout();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    // The callbacks below are stored in views the cell owns. A strong reference in them would form
    // a cycle and keep the cell alive for good.
    Weak<OVDetailPostCell> weakSelf = selfRef<OVDetailPostCell>();

    titleLabel_ = New<UILabel>();
    titleLabel_->setTextColor(UIColor::blackColor());
    titleLabel_->setFont(UIFont::systemFontOfSize(titleFontSize()));
    titleLabel_->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    titleLabel_->setNumberOfLines(0);
    hotImageView_ = detailPostMark("post_hot_icon.png", nullptr);
    topImageView_ = detailPostMark("post_top_icon.png", "0x2d9ae8");
    goodImageView_ = detailPostMark("post_good_icon.png", "0xc94748");
    avatarSubView_ = New<OVPostCellAvatarSubView>();
    avatarSubView_->avatarClick = [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->clickAvatar && self->postModel_) self->clickAvatar(self->postModel_->authorid);
    };
    contentWebView_ = New<UIWebView>();
    // The row grows to the height of the page, so the page itself must not scroll inside the
    // table.
    contentWebView_->scrollView()->setScrollEnabled(false);
    contentWebView_->setDelegate(Weak<UIWebViewDelegate>(std::static_pointer_cast<UIWebViewDelegate>(selfRef<OVDetailPostCell>())));
    videoSubView_ = New<OVPostCellVideoSubView>();
    // The address is read at the tap, not when the callback is made, so a reused cell reports the
    // clip it shows now. The picture callbacks below work the same way.
    videoSubView_->playBlock = [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->clickVideo) self->clickVideo(self->videoSubView_->videoUrl());
    };
    audioSubView_ = New<OVPostCellAudioSubView>();
    imagesSubView_ = New<OVPostCellImagesSubView>();
    imagesSubView_->setWidth(detailPostWidth());
    imagesSubView_->clickAtIndex = [weakSelf](std::size_t index) {
        auto self = weakSelf.lock();
        if (self && self->clickImage) self->clickImage(self->imagesSubView_->imageUrls(), index);
    };
    imagesSubView_->longPressAtImage = [weakSelf](const Ref<UIImage>& image) {
        auto self = weakSelf.lock();
        if (self && self->longPressImage) self->longPressImage(image);
    };
    locationImageView_ = New<UIImageView>();
    locationImageView_->setImage(UIImage_Orvyn::ovImageNamed("icon_not_locationed"));
    locationImageView_->setBackgroundColor(UIColor::clearColor());
    locationLabel_ = New<UILabel>();
    locationLabel_->setFont(UIFont::systemFontOfSize(13));
    locationLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    locationLabel_->setBackgroundColor(UIColor::clearColor());
    lineImageView_ = New<UIView>();
    lineImageView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    voteTipView_ = detailPostMark("vote_tip_blue", nullptr);

    // Later subviews are drawn over earlier ones. The marks come after the title because they are
    // laid over the blanks at its start.
    for (const Ref<UIView>& view :
         {Ref<UIView>(titleLabel_), Ref<UIView>(hotImageView_), Ref<UIView>(topImageView_), Ref<UIView>(goodImageView_),
          Ref<UIView>(avatarSubView_), Ref<UIView>(contentWebView_), Ref<UIView>(videoSubView_),
          Ref<UIView>(audioSubView_), Ref<UIView>(imagesSubView_), Ref<UIView>(locationImageView_),
          Ref<UIView>(locationLabel_), Ref<UIView>(lineImageView_), Ref<UIView>(voteTipView_)}) {
        contentView()->addSubview(view);
    }
}

std::string OVDetailPostCell::getHtmlStringWithPost(const OVPostListPostModel& post) {
    // User text is escaped before it becomes markup: a thread cannot bring
    // its own tags or scripts into the page.
    const std::string body = OVPostHelper::htmlWithContent(detailPostText(post), true, true, std::nullopt).value_or("");
    // The same width limits the viewport and the pictures, and layoutSubviews gives it to the web
    // view, so the page is measured at the width it is shown in.
    const double width = detailPostWidth();
    const double font = textFontSize();
    std::string page = "<!DOCTYPE HTML><html><head>";
    page += ::format("<meta name=\"viewport\" content=\"width=%f, maximum-scale=1.0\">", width);
    page += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
    page += "<title>帖子详情</title><style type=\"text/css\">";
    page += ::format("body { margin: 0; padding: 0;word-wrap: break-word;font-size:%fpx }", font);
    page += ::format("img{max-width:%fpx !important;text-align: center;}", width);
    page += "a{ color: #4b7ea2; text-decoration: none; outline:none}";
    page += "</style><script type=\"text/javascript\">";
    // The script stands in the head and only defines functions. Nothing in it runs until
    // webViewDidFinishLoad calls addImgClickEvent, when the body's pictures exist.
    page += kDetailPageScript;
    page += "</script></head><body>";
    page += body;
    page += "</body></html>";
    return page;
}

Ref<NSAttributedString> OVDetailPostCell::getShowAttributedStringWithPostModel(const OVPostListPostModel& post) {
    return OVPostHelper::dtAttributedStringWithContent(detailPostText(post), textFontSize(), UIColor::blackColor(), true);
}

Ref<NSAttributedString> OVDetailPostCell::titleTextWithPostModel(const OVPostListPostModel& post) {
    // Each visible mark gets blanks at the start of the title to lie on: a hot thread that is also
    // a digest gets 4 + 6 = 10. The tests must agree with the hidden flags set in
    // displayContentWithPostModel, or a mark would cover the words or leave a hole.
    std::string prefix;
    if (post.heatThread > 0) prefix += "    ";
    if (post.displayorder > 0) prefix += "      ";
    if (post.digest > 0) prefix += "      ";
    NSTextAttributes plain;
    plain.font = UIFont::systemFontOfSize(titleFontSize());
    plain.foregroundColor = UIColor::blackColor();
    auto title = New<NSMutableAttributedString>();
    if (!post.pollInfo) {
        // With neither marks nor a subject the title stays empty, and its length of 0 makes both
        // measuring methods count no title height.
        if (!prefix.empty() || !post.subject.empty()) title->append(prefix + post.subject, plain);
        return title;
    }
    NSTextAttributes mark = plain;
    mark.font = UIFont::boldSystemFontOfSize(textFontSize());
    mark.foregroundColor = UIColor_HexString::colorWithHexString("36a6fa");
    // A poll adds three more blanks for the vote mark, which layoutSubviews places last. A
    // single-choice poll without other marks reads "   [投票] subject [单选]".
    title->append("   " + prefix, plain);
    title->append(kDetailPollMark, mark);
    title->append(" " + post.subject, plain);
    title->append(post.pollInfo->multiple ? " [多选]" : " [单选]", mark);
    return title;
}

// Adds up the row without needing a cell. A contentHeight of 0 means the page has not been
// measured yet, and the native text height then stands in for it.
double OVDetailPostCell::cellHeightWithPostModel(const Ref<OVPostListPostModel>& post, double contentHeight) {
    if (!post) return 0;
    const CGFloat width = detailPostWidth();
    auto title = titleTextWithPostModel(*post);
    const CGFloat t = title->length() == 0 ? 0 : std::ceil(TextMetrics::sizeOfText(*title, width).height);
    const CGFloat content = contentHeight > 0
                                ? contentHeight
                                : OVPostCellContentSubView::heightForContentAttributedString(
                                      getShowAttributedStringWithPostModel(*post), width);
    // The 75 is the title's top at 55, the gap of 10 under the title and the gap of 10 under the
    // page. A title of 24 and a page of 100 give 199, and an address raises that to 224.
    double height = t + 75 + content;
    const auto& message = post->message;
    // Each extra block counts its own height plus a gap of 10: 80 + 10 for video, 30 + 10 for
    // audio, and 15 + 10 for the place further down.
    if (message && !message->videoUrls.empty()) height += 90;
    if (message && !message->audioUrls.empty()) height += 40;
    if (message && !message->imgUrls.empty()) {
        height += OVPostCellImagesSubView::heightWithCount(message->imgUrls.size(), width) + 10;
    }
    if (!post->address.empty()) height += 25;
    return height;
}

std::vector<std::string> OVDetailPostCell::imageSourcesOfPage(const std::string& html) {
    // Compiled once and shared by later calls. Group 2 is the address between the quotes, matched
    // lazily so that it ends at the first closing quote. The blank required after "<img" keeps the
    // script's own "i<imgs.length" from matching.
    static const auto pattern = NSRegularExpression::regularExpressionWithPattern(
        R"((<img\s[\s\S]*?src\s*?=\s*?['"](.*?)['"][\s\S]*?>)+?)", NSRegularExpression::CaseInsensitive);
    std::vector<std::string> sources;
    if (!pattern) return sources;
    for (const auto& match : pattern->matches(html)) {
        const std::string src = match.stringAtIndex(2);
        auto url = NSURL::URLWithString(src);
        // Local smileys and icons have no host and are not the thread's pictures.
        if (!url || url->scheme().empty() || url->host().empty()) continue;
        // The order and the single entries matter, because a tapped picture is reported by its
        // position in this list.
        if (std::find(sources.begin(), sources.end(), src) == sources.end()) sources.push_back(src);
    }
    return sources;
}

void OVDetailPostCell::genImgSrcsWithContent(const std::string& html) {
    // The pictures of the page shown now: a reused or refreshed cell forgets the earlier page's.
    imgSrcSet_ = imageSourcesOfPage(html);
}

// Fills every part for the new post, including the hidden flags in both directions, since a reused
// cell still carries those of the post before. A null post changes nothing.
void OVDetailPostCell::displayContentWithPostModel(const Ref<OVPostListPostModel>& post) {
    if (!post) return;
    postModel_ = post;
    hotImageView_->setHidden(post->heatThread < 1);
    topImageView_->setHidden(post->displayorder < 1);
    goodImageView_->setHidden(post->digest < 1);
    voteTipView_->setHidden(!post->pollInfo);
    titleLabel_->setAttributedText(titleTextWithPostModel(*post));

    UIImageView_WebCache::setImageWithURL(avatarSubView_->avatarImageView(), post->photoUrl,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    avatarSubView_->nameLabel()->setText(post->author);
    const auto medals = OVUserMedalsView::medalIdsOf(post->medal);
    avatarSubView_->medalsView()->showMedals(medals);
    avatarSubView_->showVWithMedals(medals);
    avatarSubView_->subInfoLabel()->setText(OVPostHelper::postTimeStringWithTime(post->dateline));

    const std::string page = getHtmlStringWithPost(*post);
    contentWebView_->loadHTMLString(page, "");
    // Scans the very string that was loaded, so the list describes the pictures of the page on
    // show.
    genImgSrcsWithContent(page);

    const auto& message = post->message;
    // The reference below binds to the model's list or to this empty one, so a post without a
    // message needs no separate path and no list is copied.
    const std::vector<std::string> none;
    const auto& images = message ? message->imgUrls : none;
    imagesSubView_->setImageUrls(images);
    imagesSubView_->setHidden(images.empty());
    // The row has room for one clip of each kind, so just the first address is used. The audio
    // address is handed over even when empty.
    const std::string audio = message ? detailFirst(message->audioUrls) : std::string();
    audioSubView_->setHidden(audio.empty());
    audioSubView_->setAudioUrlString(audio);
    if (!audio.empty()) UILabel_VoiceDuration::ov_setDurationWithVoiceURL(audioSubView_->timeLabel(), audio + "?avinfo");
    const std::string video = message ? detailFirst(message->videoUrls) : std::string();
    videoSubView_->setHidden(video.empty());
    if (!video.empty()) videoSubView_->setVideoUrl(video);
    locationLabel_->setText(post->address);
    locationLabel_->setHidden(post->address.empty());
    locationImageView_->setHidden(post->address.empty());
    // Positions depend on which parts are hidden, so the layout has to be worked out again after
    // the flags above have changed.
    setNeedsLayout();
}

// Lets the blank address load and refuses every other navigation, so the web view never leaves the
// thread's text. Ordinary links go to clickUrl instead.
bool OVDetailPostCell::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                         UIWebViewNavigationType) {
    const std::string& url = request.URLString();
    if (url == "about:blank") return true;
    const std::string scheme = std::string(kImageClickScheme) + ":";
    if (url.rfind(scheme, 0) == 0) {
        const std::string image = url.substr(scheme.size());
        auto found = std::find(imgSrcSet_.begin(), imgSrcSet_.end(), image);
        if (found != imgSrcSet_.end() && clickImage) {
            clickImage(imgSrcSet_, static_cast<std::size_t>(found - imgSrcSet_.begin()));
        }
        return false;
    }
    if (clickUrl) clickUrl(url);
    return false;
}

// Attaches the tap handlers, turns off text selection and the long-press menu, then measures the
// page. Layout is forced before the content size is read, so the number belongs to the finished
// page.
void OVDetailPostCell::webViewDidFinishLoad(UIWebView& webView) {
    webView.stringByEvaluatingJavaScriptFromString("addImgClickEvent();");
    webView.stringByEvaluatingJavaScriptFromString("document.documentElement.style.webkitUserSelect='none';");
    webView.stringByEvaluatingJavaScriptFromString("document.documentElement.style.webkitTouchCallout='none';");
    webView.layoutIfNeeded();
    const double height = std::ceil(webView.scrollView()->contentSize().height);
    // Both heights are whole numbers after rounding up, so this is a test for equality. An owner
    // that redraws the row on each report loads the page again, and the equal height ends that
    // circle. Without a listener nothing is stored, and layout keeps the estimate.
    if (std::fabs(height - contentHeight_) <= DBL_EPSILON || !cellHeightChanged) return;
    // Stored before the callback, because the owner may ask for contentHeight or a new layout
    // while it runs.
    contentHeight_ = height;
    cellHeightChanged(cellHeightWithPostModel(postModel_, height));
}

void OVDetailPostCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat width = detailPostWidth();
    avatarSubView_->setFrame(CGRect{10, 10, b.width() - 20, 35});
    lineImageView_->setFrame(CGRect{0, b.height() - 1, b.width(), 1});
    // The avatar row and the bottom line need no post, but everything below is measured from one.
    if (!postModel_) return;
    const auto& post = *postModel_;

    auto title = titleLabel_->attributedText();
    const CGFloat t = title && title->length() > 0 ? std::ceil(TextMetrics::sizeOfText(*title, width).height) : 0;
    titleLabel_->setFrame(CGRect{10, kDetailTitleTop, width, t});
    // The height of one title line. Marks are centred on the first line even when the title wraps:
    // with a line of 24, a mark 17 high starts at 55 + 3.5 = 58.5.
    const CGFloat line = std::ceil(TextMetrics::sizeOfText(kDetailLineProbe, UIFont::systemFontOfSize(titleFontSize())).height);
    CGFloat markX = 10;
    auto placeMark = [&](const Ref<UIImageView>& mark, CGFloat w, CGFloat h) {
        mark->setFrame(CGRect{markX, kDetailTitleTop + (line - h) / 2, w, h});
        // A hidden mark takes no room. With the hot mark shown, the next one starts at 10 + 13 + 4
        // = 27, otherwise at 10.
        if (!mark->isHidden()) markX = mark->frame().maxX() + 4;
    };
    placeMark(hotImageView_, 13, 17);
    placeMark(topImageView_, 22, 17);
    placeMark(goodImageView_, 22, 17);
    placeMark(voteTipView_, 15, 12.5);

    // y is the top of the next block. Each visible block moves it down by its height plus 10, in
    // the order audio, page, video, pictures, place.
    CGFloat y = kDetailTitleTop + t + 10;
    if (!audioSubView_->isHidden()) {
        audioSubView_->setFrame(CGRect{10, y, width, 30});
        y += 40;
    }
    // The same choice between measured and estimated height as in cellHeightWithPostModel. If the
    // two differed, the blocks below the page would run past the row or leave a gap.
    const CGFloat pageHeight = contentHeight_ > 0
                                   ? contentHeight_
                                   : OVPostCellContentSubView::heightForContentAttributedString(
                                         getShowAttributedStringWithPostModel(post), width);
    contentWebView_->setFrame(CGRect{10, y, width, pageHeight});
    y += pageHeight + 10;
    if (!videoSubView_->isHidden()) {
        videoSubView_->setFrame(CGRect{10, y, 80, 80});
        y += 90;
    }
    if (!imagesSubView_->isHidden()) {
        const CGFloat grid = OVPostCellImagesSubView::heightWithCount(imagesSubView_->imageUrls().size(), width);
        imagesSubView_->setFrame(CGRect{10, y, width, grid});
        y += grid + 10;
    }
    if (!locationLabel_->isHidden()) {
        locationImageView_->setFrame(CGRect{10, y, 15, 15});
        locationLabel_->setFrame(CGRect{28, y, 240, 15});
    }
}
