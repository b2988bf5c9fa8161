#pragma once
// The native article page: the item's HTML body ("content") as rich text in
// a scrolling text view, in the reading settings' colours and size, with
// pictures loaded as they are laid out (a tap opens them in the photo
// browser), videos in embedded players (one per address, stopped whenever the
// page disappears), embedded frames as web views, objects as boxes in their
// colour, coloured blocks on rounded panels and links as buttons over their
// runs; a link to "#name" scrolls to that anchor. A picture that fails to
// load is not asked for again, and the text is laid out again only when a
// picture's size really changed.
//
// Links never leave the app: the jump router takes the app's own links, web
// pages open in the app's browser, and any other scheme is ignored (never
// handed to the system). A long press offers the same opening.
#include <set>
#include <string>
#include <vector>

#include "device/richtext/RichTextViewDelegate.h"
#include "news/OVInfoBrowserViewController.h"
#include "news/OVLazyImageViewDelegate.h"
#include "web/HtmlAttributedText.h"

class HtmlFrameAttachment;
class HtmlObjectAttachment;
class MPMoviePlayerController;
class NSMutableAttributedString;
class PhotoBrowser;
class RichTextLinkButton;
class RichTextView;
class UIGestureRecognizer;

class OVInfoRichTextBrowserViewController : public OVInfoBrowserViewController,
                                            public RichTextViewDelegate,
                                            public OVLazyImageViewDelegate {
public:
    static constexpr const char* kOpenLinkTitle = "Open in Safari";
    static constexpr const char* kCancelTitle = "Cancel";
    static constexpr CGFloat kLinkMinimumHitSide = 25;
    static constexpr CGFloat kTextBlockCornerRadius = 10;
    // The attribute of an object that names its colour.
    static constexpr const char* kObjectColorParameter = "somecolorparameter";

    void didInit() override;

    const Ref<RichTextView>& textView();
    const std::vector<Ref<MPMoviePlayerController>>& mediaPlayers() const { return mediaPlayers_; }
    // The article's picture addresses in the order their views were first made, without repeats.
    const std::vector<std::string>& arraysBrowser() const { return arraysBrowser_; }
    const std::string& lastActionLink() const { return lastActionLink_; }
    const Ref<PhotoBrowser>& lastPhotoBrowser() const { return photoBrowser_; }

    void setupLayoutSubViews() override;
    void viewWillAppearOnce(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void afterSettingBrowserFontSizeAndShowType() override;
    Ref<NSMutableAttributedString> attributedStringForSnippet();
    HtmlRichText richTextForSnippet();

    Ref<UIView> richTextViewViewForAttachment(RichTextView& view, const Ref<NSTextAttachment>& attachment,
                                              const CGRect& frame) override;
    Ref<UIView> richTextViewViewForLink(RichTextView& view, const std::string& url, const CGRect& frame) override;
    Ref<UIView> richTextViewBackgroundForTextBlock(RichTextView& view, const Ref<UIColor>& color,
                                                   const CGRect& frame) override;
    void ovLazyImageViewDidChangeImageSize(OVLazyImageView& view, CGSize size) override;

    void linkPushed(const RichTextLinkButton& button);
    void linkLongPressed(RichTextLinkButton& button, const UIGestureRecognizer& recognizer);
    void linkImageAttachment(const RichTextLinkButton& button);
    // Where a link of the article goes: the router, else the app's browser for a web page; false when it goes nowhere.
    bool openArticleLink(const std::string& url);
    // Whether openArticleLink would take the link somewhere.
    static bool isWebLink(const std::string& url);

private:
    void showArticle();
    Ref<MPMoviePlayerController> playerForURL(const std::string& url);
    Ref<UIView> frameView(const HtmlFrameAttachment& embedded, const CGRect& frame);
    Ref<UIView> objectView(const HtmlObjectAttachment& object, const CGRect& frame);
    using TapAction = void (OVInfoRichTextBrowserViewController::*)(const RichTextLinkButton&);
    // A link button whose tap runs `onTap` and whose long press offers the link.
    Ref<RichTextLinkButton> makeLinkButton(const std::string& url, CGSize minimumHitSize, TapAction onTap);

    Ref<RichTextView> textView_;
    std::vector<Ref<MPMoviePlayerController>> mediaPlayers_;
    std::vector<std::string> arraysBrowser_;
    // Pictures whose download failed: asked for once, not again with each layout.
    std::set<std::string> failedPictures_;
    std::string lastActionLink_;
    Ref<PhotoBrowser> photoBrowser_;
};
