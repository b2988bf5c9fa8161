/*
 * Turns the article's HTML into rich text and supplies the views the text view asks for.
 * showArticle converts the body under the current reading settings and hands it over; the text
 * view's delegate calls then come back here for links, attachments and block panels. Picture views
 * record their addresses in arraysBrowser_, which a later tap uses to open the photo browser at
 * the right page. Picture sizes arrive after loading and can cause a new layout, which asks for
 * the views again, so mediaPlayers_ and failedPictures_ are kept across layouts.
 */
#include "news/OVInfoRichTextBrowserViewController.h"

#include <algorithm>

#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "device/imagecache/ImageCache.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "device/richtext/RichTextLinkButton.h"
#include "device/richtext/RichTextView.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "news/OVBrowserDefaults.h"
#include "news/OVInformationModel.h"
#include "news/OVLazyImageView.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UINavigationController.h"
#include "network/http/NSURLRequest.h"
#include "uikit/CALayer.h"
#include "web/HtmlAttributedText.h"
#include "web/HtmlColor.h"
#include "web/HtmlFrameAttachment.h"
#include "web/HtmlImageAttachment.h"
#include "web/HtmlObjectAttachment.h"
#include "web/HtmlVideoAttachment.h"
#include "web/UIWebView.h"
#include "web/OVWebViewController.h"

OV_REGISTER_CLASS(OVInfoRichTextBrowserViewController);

namespace {

constexpr CGFloat kRichTextInset = 10;

// Decides between a lazily loaded picture and one shown straight from its attachment. The scheme
// is lowercased first, so "HTTP" counts as remote too; unlike isWebLink, no host is required.
bool isRemoteArticlePictureURL(const std::string& url) {
    auto parsed = NSURL::URLWithString(url);
    if (!parsed) return false;
    const std::string scheme = str::lowercase(parsed->scheme());
    return scheme == "http" || scheme == "https";
}

}  // namespace

// The controller acts as its own font-setting delegate; the reference is weak so that it does not
// keep itself alive.
void OVInfoRichTextBrowserViewController::didInit() {
    OVInfoBrowserViewController::didInit();
    setFontSettingDelegate(
        Weak<OVInfoBrowserViewControllerFontSettingDelegate>(selfRef<OVInfoRichTextBrowserViewController>()));
}

// Created on first use, so whichever method asks first gets a fully configured view. The
// controller owns the view, and therefore the delegate reference back is weak.
const Ref<RichTextView>& OVInfoRichTextBrowserViewController::textView() {
    if (!textView_) {
        textView_ = New<RichTextView>();
        textView_->setShouldDrawLinks(false);
        textView_->setTextDelegate(Weak<RichTextViewDelegate>(selfRef<OVInfoRichTextBrowserViewController>()));
        textView_->setTextInsets(UIEdgeInsets{kRichTextInset, kRichTextInset, kRichTextInset, kRichTextInset});
        textView_->setAccessibilityIdentifier("rich-text-article");
    }
    return textView_;
}

void OVInfoRichTextBrowserViewController::setupLayoutSubViews() {
    OVInfoBrowserViewController::setupLayoutSubViews();
    // No tool bar is placed on this page, so the text reaches the bottom of the view.
    textView()->setFrame(view()->bounds());
    textView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(textView());
}

void OVInfoRichTextBrowserViewController::viewWillAppearOnce(bool animated) {
    OVInfoBrowserViewController::viewWillAppearOnce(animated);
    textView()->setShouldDrawLinks(false);
    showArticle();
    // From here the list grows only in richTextViewViewForAttachment, as picture views are made,
    // and its order becomes the page order of the photo browser.
    arraysBrowser_.clear();
}

// Converts the whole body again on every call, because font size and colours are part of the
// converted text. That is why a change of the reading settings ends up here as well.
void OVInfoRichTextBrowserViewController::showArticle() {
    HtmlRichText article = richTextForSnippet();
    std::vector<RichTextBlock> blocks;
    for (const auto& block : article.blocks) blocks.push_back(RichTextBlock{block.range, block.backgroundColor});
    textView()->setAttributedString(article.text, std::move(blocks), std::move(article.anchors));
}

void OVInfoRichTextBrowserViewController::viewWillDisappear(bool animated) {
    if (auto navigation = navigationController()) navigation->setToolbarHidden(true, true);
    // Stopped players stay in mediaPlayers_, so playerForURL still finds them if the article is
    // laid out again.
    for (const auto& player : mediaPlayers_) player->stop();
    OVInfoBrowserViewController::viewWillDisappear(animated);
}

void OVInfoRichTextBrowserViewController::afterSettingBrowserFontSizeAndShowType() { showArticle(); }

// Runs a full conversion, including the changes richTextForSnippet makes to the text view.
Ref<NSMutableAttributedString> OVInfoRichTextBrowserViewController::attributedStringForSnippet() {
    return richTextForSnippet().text;
}

// Besides converting, this sets the picture limit and the background on the text view, so page and
// text colours follow the same night setting. Without a model the body is an empty string.
HtmlRichText OVInfoRichTextBrowserViewController::richTextForSnippet() {
    const auto defaults = OVBrowserDefaults::sharedInstance();
    const bool night = defaults->nightType();
    HtmlTextStyle style;
    style.fontSize = OVBrowserDefaults::getFontSizeFor(defaults->fontSizeType());
    style.textColor = OVBrowserDefaults::getFontColorWithNightType(night);
    style.linkColor = UIColor::purpleColor();
    // A picture or player more than twice as tall as the text around it gets a line of its own.
    style.placesOnOwnLine = [](CGFloat attachmentHeight, CGFloat fontSize) { return attachmentHeight > 2 * fontSize; };
    const CGSize page = view()->bounds().size;
    // The 20 is kRichTextInset on both sides: a page of 320 by 480 limits pictures to 300 by 460.
    textView()->setMaxImageSize(CGSize{page.width - 20, page.height - 20});
    textView()->setBackgroundColor(OVBrowserDefaults::getBackColorWithNightType(night));
    const std::string html = informationModel() ? informationModel()->content : std::string();
    return HtmlAttributedText::convert(html, "", style);
}

// The panel is drawn 1 point inside the block on every side, which keeps the panels of touching
// blocks 2 points apart. A block of 100 by 40 at the origin gets a panel of 98 by 38 at (1, 1).
Ref<UIView> OVInfoRichTextBrowserViewController::richTextViewBackgroundForTextBlock(RichTextView&,
                                                                                   const Ref<UIColor>& color,
                                                                                   const CGRect& frame) {
    auto background = New<UIView>(CGRect{frame.origin.x + 1, frame.origin.y + 1, frame.size.width - 2,
                                         frame.size.height - 2});
    background->setBackgroundColor(color);
    background->layer()->setCornerRadius(kTextBlockCornerRadius);
    background->layer()->setBorderWidth(1);
    background->layer()->setBorderColor(UIColor::blackColor());
    return background;
}

// Shared by text links and both kinds of picture. The caller picks the member function run on a
// tap and sets the button's frame; the URL stored in the button is what the tap and long-press
// handlers read later.
Ref<RichTextLinkButton> OVInfoRichTextBrowserViewController::makeLinkButton(const std::string& url,
                                                                            CGSize minimumHitSize, TapAction onTap) {
    auto button = New<RichTextLinkButton>();
    button->setURL(url);
    button->setMinimumHitSize(minimumHitSize);
    button->setAccessibilityLabel(url);
    // The controller owns the text view that shows these buttons, so a strong capture in the
    // handlers would form a cycle. Once the controller is gone, a tap or press does nothing.
    Weak<OVInfoRichTextBrowserViewController> weak = weakSelf<OVInfoRichTextBrowserViewController>();
    button->addTarget(
        button,
        [weak, onTap](UIControl& sender, UIEvent*) {
            auto self = weak.lock();
            if (auto* link = dynamic_cast<RichTextLinkButton*>(&sender); self && link) ((*self).*onTap)(*link);
        },
        UIControlEventTouchUpInside);
    // The button holds the recognizer and the recognizer holds this closure, so the button too is
    // captured weakly.
    Weak<RichTextLinkButton> weakButton = button;
    auto longPress = New<UILongPressGestureRecognizer>([weak, weakButton](UIGestureRecognizer& recognizer) {
        auto self = weak.lock();
        auto target = weakButton.lock();
        if (self && target) self->linkLongPressed(*target, recognizer);
    });
    button->addGestureRecognizer(longPress);
    return button;
}

// The button covers exactly the run of the link, while the minimum hit size asks for a touch area
// of at least 25 by 25, which helps with a link of one or two characters.
Ref<UIView> OVInfoRichTextBrowserViewController::richTextViewViewForLink(RichTextView&, const std::string& url,
                                                                        const CGRect& frame) {
    auto button = makeLinkButton(url, CGSize{kLinkMinimumHitSide, kLinkMinimumHitSide},
                                 &OVInfoRichTextBrowserViewController::linkPushed);
    button->setFrame(frame);
    return button;
}

// Addresses are compared as exact text. A second request for the same one returns the existing
// player, so a new layout does not create another; players stay in the list as long as the
// controller lives.
Ref<MPMoviePlayerController> OVInfoRichTextBrowserViewController::playerForURL(const std::string& url) {
    for (const auto& player : mediaPlayers_) {
        if (player->contentURL() == url) return player;
    }
    auto player = New<MPMoviePlayerController>(url);
    mediaPlayers_.push_back(player);
    return player;
}

// Records a picture's address first, then picks the view by attachment type: video, frame, object,
// picture. An attachment of another type gets no view.
Ref<UIView> OVInfoRichTextBrowserViewController::richTextViewViewForAttachment(
    RichTextView&, const Ref<NSTextAttachment>& attachment, const CGRect& frame) {
    auto picture = as<HtmlImageAttachment>(attachment);
    // Repeats are skipped because the position in this list is the page in the photo browser:
    // pictures A, B, A give the pages A, B.
    if (picture && !picture->imageURL().empty() &&
        std::find(arraysBrowser_.begin(), arraysBrowser_.end(), picture->imageURL()) == arraysBrowser_.end()) {
        arraysBrowser_.push_back(picture->imageURL());
    }
    if (auto video = as<HtmlVideoAttachment>(attachment)) {
        auto holder = New<UIView>(frame);
        holder->setBackgroundColor(UIColor::blackColor());
        auto player = playerForURL(video->videoURL());
        // AirPlay needs the exact value "allow"; a missing attribute compares unequal and turns it
        // off. For the three attributes below only presence counts, as for boolean attributes in
        // HTML, so loop="false" still loops.
        player->setAllowsAirPlay(video->attribute("x-webkit-airplay") == std::optional<std::string>("allow"));
        player->setControlStyle(video->attribute("controls") ? MPMovieControlStyle::Embedded : MPMovieControlStyle::None);
        player->setRepeatMode(video->attribute("loop") ? MPMovieRepeatMode::One : MPMovieRepeatMode::None);
        player->setShouldAutoplay(video->attribute("autoplay").has_value());
        player->prepareToPlay();
        // One player per address: its view moves to the holder made last.
        const Ref<UIView>& playerView = player->view();
        playerView->removeFromSuperview();
        playerView->setFrame(holder->bounds());
        playerView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        holder->addSubview(playerView);
        return holder;
    }
    if (auto embedded = as<HtmlFrameAttachment>(attachment)) return frameView(*embedded, frame);
    if (auto object = as<HtmlObjectAttachment>(attachment)) return objectView(*object, frame);
    if (!picture) return nullptr;
    if (!isRemoteArticlePictureURL(picture->imageURL())) {
        // A picture of the app's own files or inline data: shown as the attachment holds it.
        auto local = New<UIImageView>(frame);
        local->setImage(picture->image());
        if (!picture->linkURL().empty()) {
            // Inside a link it stays the link.
            local->setUserInteractionEnabled(true);
            // A tap here follows the link around the picture, whereas a remote picture opens the
            // photo browser.
            auto button = makeLinkButton(picture->linkURL(), frame.size, &OVInfoRichTextBrowserViewController::linkPushed);
            button->setFrame(local->bounds());
            button->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
            local->addSubview(button);
        }
        return local;
    }
    auto lazy = New<OVLazyImageView>(frame);
    lazy->setDelegate(Weak<OVLazyImageViewDelegate>(selfRef<OVInfoRichTextBrowserViewController>()));
    lazy->setImage(picture->image());
    lazy->setUrl(picture->imageURL());
    // A picture that failed before still gets its view, but no new download is started for it.
    lazy->setLoadsImage(!failedPictures_.count(picture->imageURL()));
    // The button placed inside gets touches only if its parent view accepts them.
    lazy->setUserInteractionEnabled(true);
    // The button carries the picture's own address, not that of a surrounding link, because
    // linkImageAttachment looks it up in arraysBrowser_.
    auto button = makeLinkButton(picture->imageURL(), frame.size,
                                 &OVInfoRichTextBrowserViewController::linkImageAttachment);
    button->setFrame(lazy->bounds());
    button->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    lazy->addSubview(button);
    return lazy;
}

Ref<UIView> OVInfoRichTextBrowserViewController::frameView(const HtmlFrameAttachment& embedded, const CGRect& frame) {
    auto page = New<UIWebView>(frame);
    page->setScalesPageToFit(true);
    // Only web pages load in an article; any other address leaves the frame empty.
    if (isWebLink(embedded.frameURL())) page->loadRequest(NSURLRequest(embedded.frameURL()));
    return page;
}

// Stands in for an embedded object with a bordered box. Without the colour attribute an empty
// string goes to the colour parser and to the accessibility label, and the box is still drawn.
Ref<UIView> OVInfoRichTextBrowserViewController::objectView(const HtmlObjectAttachment& object, const CGRect& frame) {
    auto box = New<UIView>(frame);
    const std::string parameter = object.attribute(kObjectColorParameter).value_or("");
    box->setBackgroundColor(HtmlColor::parse(parameter));
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(UIColor::blackColor());
    box->setAccessibilityLabel(parameter);
    box->setIsAccessibilityElement(true);
    return box;
}

// Called back by a picture view with the size of its picture. The size is stored in the matching
// attachments and the text is laid out again, since the room reserved for them was not known
// before.
void OVInfoRichTextBrowserViewController::ovLazyImageViewDidChangeImageSize(OVLazyImageView& view, CGSize size) {
    if (size.width <= 0 || size.height <= 0) {
        // A failed picture: every new layout would build its view, load it
        // and fail again, for ever.
        failedPictures_.insert(view.url());
        return;
    }
    bool updated = false;
    // The same address can occur several times in an article, so the loop goes on after the first
    // match.
    for (const auto& attachment : textView()->attachments()) {
        auto picture = as<HtmlImageAttachment>(attachment);
        if (!picture || picture->imageURL() != view.url()) continue;
        const CGSize natural = picture->layoutBounds().size;
        // An attachment that already has a size is left alone, and this ends the cycle of layouts.
        // A first report of 600 by 400 sets the bounds and lays out again; the view made by that
        // layout reports 600 by 400 once more, nothing is updated, and no further layout follows.
        if (natural.width > 0 && natural.height > 0) continue;
        picture->setBounds(CGRect{0, 0, size.width, size.height});
        updated = true;
    }
    if (updated) textView()->relayoutText();
}

// Requires a host as well as the http or https scheme, so relative addresses, "#name" and
// "mailto:" links are all refused.
bool OVInfoRichTextBrowserViewController::isWebLink(const std::string& url) {
    auto parsed = NSURL::URLWithString(url);
    if (!parsed || parsed->host().empty()) return false;
    const std::string scheme = str::lowercase(parsed->scheme());
    return scheme == "http" || scheme == "https";
}

// The jump router is asked first and sees links of any scheme; only what it declines has to pass
// isWebLink. Without a navigation controller there is nowhere to push a page, so nothing is
// opened.
bool OVInfoRichTextBrowserViewController::openArticleLink(const std::string& url) {
    auto navigation = navigationController();
    if (url.empty() || !navigation) return false;
    if (OVAppInnerJumpHelper::jumpUrlString(url, navigation)) return true;
    if (!isWebLink(url)) {
        // Another scheme would leave the app for whatever handles it: articles are outside content.
        Log::info("news", "an article link that is no web page is not opened");
        return false;
    }
    auto page = New<OVWebViewController>(url);
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
    return true;
}

void OVInfoRichTextBrowserViewController::linkPushed(const RichTextLinkButton& button) {
    // A link within the article ("#name") scrolls to its anchor.
    auto parsed = NSURL::URLWithString(button.url());
    // Only a bare fragment counts: "#results" scrolls, while "page#results" has a path and goes on
    // to openArticleLink.
    if (parsed && parsed->host().empty() && parsed->path().empty() && !parsed->fragment().empty()) {
        textView()->scrollToAnchor(parsed->fragment());
        return;
    }
    openArticleLink(button.url());
}

void OVInfoRichTextBrowserViewController::linkLongPressed(RichTextLinkButton& button,
                                                          const UIGestureRecognizer& recognizer) {
    // The recognizer reports several states during one press; reacting to the first alone shows a
    // single sheet.
    if (recognizer.state() != UIGestureRecognizerState::Began) return;
    button.setHighlighted(false);
    // Stored before the check below, so lastActionLink also reports a pressed link for which no
    // sheet is shown.
    lastActionLink_ = button.url();
    if (!isWebLink(lastActionLink_)) return;
    Weak<OVInfoRichTextBrowserViewController> weak = weakSelf<OVInfoRichTextBrowserViewController>();
    // The handler needs the sheet to recognise its cancel button, but the sheet exists only once
    // showActionSheet returns. The shared holder is captured empty and filled by the assignment;
    // it refers to the sheet weakly, so the handler does not keep the sheet alive.
    auto sheet = std::make_shared<Weak<UIActionSheet>>();
    *sheet = TapBlockDelegate::showActionSheet(selfRef<OVInfoRichTextBrowserViewController>()->view(), lastActionLink_,
                                               kCancelTitle, "", {kOpenLinkTitle}, [weak, sheet](std::size_t index) {
                                                   auto self = weak.lock();
                                                   auto shown = sheet->lock();
                                                   if (!self || (shown && index == shown->cancelButtonIndex())) return;
                                                   // The link is read from lastActionLink_ when the
                                                   // choice is made, not captured when the sheet was
                                                   // opened.
                                                   self->openArticleLink(self->lastActionLink_);
                                               });
}

// Opens the photo browser on all pictures recorded so far, starting at the tapped one. An address
// that is not in the list opens nothing.
void OVInfoRichTextBrowserViewController::linkImageAttachment(const RichTextLinkButton& button) {
    const auto found = std::find(arraysBrowser_.begin(), arraysBrowser_.end(), button.url());
    if (found == arraysBrowser_.end()) return;
    // The browser shows pictures, so it takes what the image cache holds of each address.
    std::vector<Ref<UIImage>> photos;
    for (const auto& url : arraysBrowser_) {
        auto image = ImageCache_WebImage::imageFromCacheForKey(url);
        // A picture missing from the cache becomes a transparent pixel instead of being left out,
        // so photos and arraysBrowser_ keep the same positions. With A, B, C recorded and A not
        // cached, a tap on C still opens index 2.
        photos.push_back(image ? image : UIImage::imageWithPixels(1, 1, {0, 0, 0, 0}));
    }
    photoBrowser_ = New<PhotoBrowser>(std::move(photos), static_cast<std::size_t>(found - arraysBrowser_.begin()));
    photoBrowser_->show();
}
