/*
 * Measures, fills and lays out a list row for one post. The static height functions work from the
 * model without a cell; displayContentWithPostModel fills the subviews and decides which are
 * hidden, and layoutCellSubviews stacks the visible ones from top to bottom by those hidden flags.
 * Height and layout hold the same gaps in separate code, so a change of spacing has to be made in
 * both or rows get clipped or leave a hole. setupLayout has to run first, since the other instance
 * methods use its subviews unchecked. Taps leave through callbacks the host may leave empty.
 */
#include "forum/OVListPostCell.h"

#include <cfloat>
#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVPostListPostModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostCellPraiseCommentSubView.h"
#include "forum/OVPostHelper.h"
#include "forum/vote/OVPostCellVoteImagesSubView.h"
#include "forum/vote/OVPostCellVoteTextSubView.h"
#include "forum/vote/OVPostVoteBlockSupport.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVListPostCell);

namespace {

constexpr const char* kListPostPollMark = "[投票]";
// Just the height of this text is used, as the height of one title line.
constexpr const char* kListPostLineProbe = "GET TITLE LINE HEIGHT";

// Leaves a margin of 10 on both sides, so a screen of 375 gives 355. Measuring and layout share
// this width, which keeps their line breaks the same.
CGFloat listPostWidth() { return UIScreen::mainScreen()->bounds().width() - 20; }

bool listPostHasPoll(const OVPostListPostModel& post) { return post.pollInfo != nullptr; }

std::size_t listPostPollOptionCount(const OVPostListPostModel& post) {
    if (!post.pollInfo) return 0;
    return post.pollInfo->pollOption.size();
}

// Marks start hidden and are shown per post. When the picture cannot be loaded, its name is kept
// on the view.
Ref<UIImageView> listPostMark(const char* name, const char* tint) {
    auto view = New<UIImageView>();
    auto image = UIImage_Orvyn::ovImageNamed(name);
    if (tint) image = UIImage_OVTinted::tintedImageWithColor(image, UIColor_HexString::colorWithHexString(tint));
    view->setImage(image);
    view->setMissingImageName(image ? "" : name);
    view->setHidden(true);
    return view;
}

CGFloat listPostLineHeight() {
    // Rounded up, so that a fractional height does not cut off the line.
    return std::ceil(TextMetrics::sizeOfText(kListPostLineProbe, UIFont::boldSystemFontOfSize(OVListPostCell::titleFontSize())).height);
}

CGFloat listPostTitleHeight(const NSAttributedString& title, CGFloat width) {
    // A height of 0 stands for a row without a title, and both the height and the layout code test
    // for it.
    if (title.length() == 0) return 0;
    return std::ceil(TextMetrics::sizeOfText(title, width).height);
}

}  // namespace

OVListPostCell::OVListPostCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

double OVListPostCell::detailFontSize() {
    switch (UIDevice_Category::currentResolution()) {
    case 6: return 15;
    case 7: return 16;
    default: return 14;
    }
}

// Title measuring, the blanks under the marks and the drawn label all take their size from here,
// so they change together. Resolutions other than 6 and 7 get the smallest size.
double OVListPostCell::titleFontSize() {
    switch (UIDevice_Category::currentResolution()) {
    case 6: return 17;
    case 7: return 18;
    default: return 15;
    }
}

Ref<NSAttributedString> OVListPostCell::getShowAttributedStringWithPostModel(const OVPostListPostModel& post) {
    return getShowAttributedStringWithPostModel(post, detailFontSize());
}

Ref<NSAttributedString> OVListPostCell::getShowAttributedStringWithPostModel(const OVPostListPostModel& post,
                                                                             double fontSize) {
    std::string text = post.message && post.message->text ? *post.message->text : std::string();
    // A post without a message, or with an empty one, still gets a line of text.
    if (text.empty()) text = "media";
    return OVPostHelper::dtAttributedStringWithContent(text, fontSize, UIColor::blackColor());
}

// Compact rows show the title and its marks alone. Height, display and layout all ask this
// function, so they agree on which rows are compact.
bool OVListPostCell::isCompactRow(const OVPostListPostModel& post, bool topOneLine) {
    return topOneLine && post.displayorder > 0;
}

// Starts the title with blanks that leave room for the marks: four for hot, seven for top, seven
// for digest and four for a poll. A hot, top post with a poll thus begins with 4 + 4 + 7 = 15
// blanks. The conditions must match those that show the marks in displayContentWithPostModel, or a
// mark covers the text or leaves a gap.
Ref<NSAttributedString> OVListPostCell::titleTextWithPostModel(const OVPostListPostModel& post) {
    std::string prefix;
    if (post.heatThread > 0) prefix = "    " + prefix;
    if (post.displayorder > 0) prefix = "       " + prefix;
    if (post.digest > 0) prefix = "       " + prefix;
    NSTextAttributes plain;
    plain.font = UIFont::boldSystemFontOfSize(titleFontSize());
    plain.foregroundColor = UIColor::blackColor();
    auto title = New<NSMutableAttributedString>();
    // Any poll gets the blanks and the coloured mark, even one without options, for which no poll
    // block is shown.
    if (listPostHasPoll(post)) {
        title->append("    " + prefix, plain);
        NSTextAttributes mark = plain;
        mark.foregroundColor = UIColor_HexString::colorWithHexString("36a6fa");
        title->append(kListPostPollMark, mark);
        title->append(" " + post.subject, plain);
    } else if (!post.subject.empty() || !prefix.empty()) {
        // With neither subject nor marks nothing is appended, so the title stays empty and
        // measures 0.
        title->append(prefix + post.subject, plain);
    }
    return title;
}

// Measures with the class defaults for line count and font size. A cell that displays with other
// values needs the longer overload with those same values.
double OVListPostCell::cellHeightWithPostModel(const Ref<OVPostListPostModel>& post, bool topOneLine,
                                               double headerSpaceHeight, bool withPollBlock) {
    return cellHeightWithPostModel(post, topOneLine, headerSpaceHeight, contentNumberOfLines(), detailFontSize(),
                                   withPollBlock);
}

double OVListPostCell::cellHeightWithPostModel(const Ref<OVPostListPostModel>& post, bool topOneLine,
                                               double headerSpaceHeight, int numberOfLines, double fontSize,
                                               bool withPollBlock) {
    if (!post) return 0;
    // A line height of 21 gives 51; without a band the title starts at 10, which leaves 20 below
    // it.
    if (isCompactRow(*post, topOneLine)) return listPostLineHeight() + 30;
    const CGFloat width = listPostWidth();
    const CGFloat title = listPostTitleHeight(*titleTextWithPostModel(*post), width);
    // A ready showString is used as it is, so fontSize matters just when the text is built here.
    // The display code makes the same choice.
    auto text = post->showString ? post->showString : getShowAttributedStringWithPostModel(*post, fontSize);
    // Band 10, title 20 and content 40 give 10 + 75 + 20 + 40 = 145. In the layout the title then
    // starts at 65 and the content runs from 95 to 135, leaving 10 at the bottom.
    const CGFloat content = OVPostCellContentSubView::heightForContentAttributedString(text, width, numberOfLines);
    // The title starts 55 below the band, or 45 without a title (no gap).
    double height = headerSpaceHeight + (title > 0 ? 75 + title : 65) + content;
    if (post->message && !post->message->imgUrls.empty()) {
        // The extra 10 is the gap above the grid, as in the layout.
        height += OVPostCellImagesSubView::heightWithCount(post->message->imgUrls.size(), width) + 10;
    }
    // withPollBlock has to agree with the cell's showsPollBlock_, or the row is measured for a
    // block that is not shown, or the reverse.
    const double poll = withPollBlock ? pollBlockHeightWithPostModel(*post) : 0;
    if (poll > 0) height += poll + 10;
    // A gap of 10 and the location line of 15.
    if (!post->address.empty()) height += 25;
    return height;
}

// Gives 0 for a post without a poll or without options, which callers take as no block. For text
// polls the height also depends on whether the poll is open.
double OVListPostCell::pollBlockHeightWithPostModel(const OVPostListPostModel& post) {
    const std::size_t count = listPostPollOptionCount(post);
    if (count == 0) return 0;
    const CGFloat width = listPostWidth();
    if (post.pollInfo->isImage != 0) return OVPostCellVoteImagesSubView::heightWithCount(count, width, false);
    return OVPostCellVoteTextSubView::heightWithCount(count, width, false,
                                                      OVPostVoteBlockSupport::isOpen(*post.pollInfo));
}

void OVListPostCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    contentView()->setBackgroundColor(UIColor::clearColor());
    hidenBottomLine(true);
    bgImageView_ = New<UIImageView>();
    bgImageView_->setBackgroundColor(UIColor::whiteColor());
    avatarSubView_ = New<OVPostCellAvatarSubView>();
    titleLabel_ = New<UILabel>();
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(titleFontSize()));
    hotImageView_ = listPostMark("post_hot_icon.png", nullptr);
    topImageView_ = listPostMark("post_top_icon.png", "0x0fa9ca");
    goodImageView_ = listPostMark("post_good_icon.png", "0xcc3333");
    contentSubView_ = New<OVPostCellContentSubView>(cellContentNumberOfLines());
    imagesSubView_ = New<OVPostCellImagesSubView>();
    imagesSubView_->setWidth(listPostWidth());
    voteImageSubView_ = New<OVPostCellVoteImagesSubView>();
    voteImageSubView_->setWidth(listPostWidth());
    voteImageSubView_->setIsDetail(false);
    voteImageSubView_->setHidden(true);
    voteTextSubView_ = New<OVPostCellVoteTextSubView>();
    voteTextSubView_->setWidth(listPostWidth());
    voteTextSubView_->setHidden(true);
    voteTipView_ = listPostMark("vote_tip_blue", nullptr);
    praiseCommentSubView_ = New<OVPostCellPraiseCommentSubView>();
    locationImageView_ = listPostMark("icon_not_locationed", nullptr);
    locationLabel_ = New<UILabel>();
    locationLabel_->setFont(UIFont::systemFontOfSize(13));
    locationLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    // Later views lie above earlier ones, so the white background comes first and the marks come
    // after the title whose blanks they cover.
    for (const Ref<UIView>& view :
         {Ref<UIView>(bgImageView_), Ref<UIView>(avatarSubView_), Ref<UIView>(titleLabel_), Ref<UIView>(hotImageView_),
          Ref<UIView>(topImageView_), Ref<UIView>(goodImageView_), Ref<UIView>(contentSubView_),
          Ref<UIView>(imagesSubView_), Ref<UIView>(voteImageSubView_), Ref<UIView>(voteTextSubView_),
          Ref<UIView>(voteTipView_), Ref<UIView>(praiseCommentSubView_), Ref<UIView>(locationImageView_),
          Ref<UIView>(locationLabel_)}) {
        contentView()->addSubview(view);
    }
    // The cell owns the subviews that hold these handlers, so a strong capture would keep the cell
    // alive for good.
    Weak<OVListPostCell> weakSelf = std::static_pointer_cast<OVListPostCell>(selfRef());
    avatarSubView_->avatarClick = [weakSelf] {
        auto self = weakSelf.lock();
        // Reads postModel_ at the time of the tap, so a reused cell reports the author it shows
        // now.
        if (self && self->clickAvatar && self->postModel_) self->clickAvatar(self->postModel_->authorid);
    };
    // The name has its own handler, which replaces the strip's for the name.
    avatarSubView_->nameLabel()->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
        auto self = weakSelf.lock();
        if (self && self->clickUserName && self->postModel_) self->clickUserName(self->postModel_->authorid);
    }));
    contentSubView_->clickUrl = [weakSelf](const std::string& url) {
        auto self = weakSelf.lock();
        if (self && self->clickUrl) self->clickUrl(url);
    };
    imagesSubView_->clickAtIndex = [weakSelf](std::size_t index) {
        auto self = weakSelf.lock();
        // Passes the whole list with the index, so the host can open the tapped picture among its
        // neighbours.
        if (self && self->clickImage) self->clickImage(self->imagesSubView_->imageUrls(), index);
    };
    imagesSubView_->longPressAtImage = [weakSelf](const Ref<UIImage>& image) {
        auto self = weakSelf.lock();
        if (self && self->longPressImage) self->longPressImage(image);
    };
}

void OVListPostCell::setHidePraiseCommView(bool hide) {
    // Stored as well as applied, because each display call works out the visibility of this view
    // again.
    hidePraiseCommView_ = hide;
    praiseCommentSubView_->setHidden(hide);
}

void OVListPostCell::displayContentWithPostModel(const Ref<OVPostListPostModel>& post, bool topOneLine,
                                                 double headerSpaceHeight) {
    // A null post leaves the row showing what it showed before.
    if (!post) return;
    topOneLine_ = topOneLine;
    postModel_ = post;
    if (std::fabs(headerSpaceHeight - headerSpaceHeight_) > DBL_EPSILON) headerSpaceHeight_ = headerSpaceHeight;

    UIImageView_WebCache::setImageWithURL(avatarSubView_->avatarImageView(), post->photoUrl,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    avatarSubView_->nameLabel()->setText(post->author);
    const auto medals = OVUserMedalsView::medalIdsOf(post->medal);
    avatarSubView_->medalsView()->showMedals(medals);
    avatarSubView_->showVWithMedals(medals);
    avatarSubView_->subInfoLabel()->setText(OVPostHelper::postTimeStringWithTime(post->dateline));
    praiseCommentSubView_->setIsPraised(false, post->recommend_add, post->replies);

    hotImageView_->setHidden(post->heatThread < 1);
    topImageView_->setHidden(post->displayorder < 1);
    goodImageView_->setHidden(post->digest < 1);
    voteTipView_->setHidden(!listPostHasPoll(*post));
    titleLabel_->setAttributedText(titleTextWithPostModel(*post));

    const bool compact = isCompactRow(*post, topOneLine);
    // Sets the common state first; for full rows the images and the location are then hidden again
    // if the post has none.
    for (const Ref<UIView>& view : {Ref<UIView>(avatarSubView_), Ref<UIView>(contentSubView_),
                                    Ref<UIView>(imagesSubView_), Ref<UIView>(locationImageView_),
                                    Ref<UIView>(locationLabel_)}) {
        view->setHidden(compact);
    }
    praiseCommentSubView_->setHidden(compact || hidePraiseCommView_);
    if (!compact) {
        contentSubView_->setContent(post->showString ? post->showString
                                                     : getShowAttributedStringWithPostModel(*post, cellDetailFontSize()));
        const bool hasImages = post->message && !post->message->imgUrls.empty();
        imagesSubView_->setHidden(!hasImages);
        // Passing an empty list clears the pictures of the post this cell showed earlier.
        imagesSubView_->setImageUrls(hasImages ? post->message->imgUrls : std::vector<std::string>());
        locationImageView_->setHidden(post->address.empty());
        locationLabel_->setHidden(post->address.empty());
        locationLabel_->setText(post->address);
    }
    const bool hasPoll = showsPollBlock_ && !compact && listPostPollOptionCount(*post) > 0;
    // At most one of the two blocks is visible: the image block for an image poll, the text block
    // for any other.
    const bool imagePoll = hasPoll && post->pollInfo->isImage != 0;
    voteImageSubView_->setHidden(!imagePoll);
    voteTextSubView_->setHidden(!hasPoll || imagePoll);
    // Both blocks follow the shown thread, so ticks of an earlier poll never stay.
    voteImageSubView_->displayContentWithModel(hasPoll ? post : nullptr, false);
    voteTextSubView_->displayContentWithModel(hasPoll ? post : nullptr, false);
    // A reused cell may keep its size, in which case nothing else would trigger a new layout for
    // the new post.
    setNeedsLayout();
}

void OVListPostCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    layoutCellSubviews();
}

void OVListPostCell::layoutCellSubviews() {
    const CGRect content = contentView()->bounds();
    const CGFloat width = listPostWidth();
    const CGFloat band = headerSpaceHeight_;
    // The band above the background stays clear and separates the rows. The limit of 0 covers a
    // cell that is lower than its band.
    bgImageView_->setFrame(CGRect{0, band, content.width(), std::max<CGFloat>(0, content.height() - band)});
    // The row's width follows its counts at its height, so give it the height first.
    praiseCommentSubView_->setFrame(CGRect{0, band + 10, 0, 15});
    // Right-aligned with a margin of 10: a content width of 375 and a fitting width of 80 give x
    // 285.
    praiseCommentSubView_->setFrame(
        CGRect{content.width() - 10 - praiseCommentSubView_->fittingWidth(), band + 10, praiseCommentSubView_->fittingWidth(), 15});
    avatarSubView_->setFrame(CGRect{10, band + 10, content.width() - 20, 35});
    // Keeps the medals 5 clear of the counts on the same line.
    avatarSubView_->setMedalsRightInset(praiseCommentSubView_->frame().width() + 5);
    // Before the first display there is no post to measure, so the rest keeps its frames.
    if (!postModel_) return;

    const CGFloat line = listPostLineHeight();
    const bool compact = isCompactRow(*postModel_, topOneLine_);
    CGFloat y = band + 55;
    CGFloat titleHeight = listPostTitleHeight(*titleTextWithPostModel(*postModel_), width);
    // Compact rows have no avatar line, so the title moves up to 10 below the band and gets a
    // single line, however long it is.
    if (compact) {
        y = band + 10;
        titleHeight = line;
    }
    if (titleHeight < 0.1) {
        titleLabel_->setHidden(true);
        // With the 10 added above the content below, the text then starts 55 under the band, where
        // a title would have started.
        y = band + 45;
        titleHeight = 0;
    } else {
        titleLabel_->setHidden(false);
    }
    titleLabel_->setFrame(CGRect{10, y, width, titleHeight});

    // The marks sit on the blanks at the start of the title's first line.
    CGFloat x = 10;
    CGFloat previousRight = 10;
    bool previousVisible = false;
    auto placeMark = [&](const Ref<UIImageView>& mark, CGFloat w, CGFloat h) {
        // A hidden mark gets a frame but takes no room. With hot and top shown, digest hidden and
        // a poll, hot starts at 10 and ends at 23, top runs from 27 to 49, digest is put at 53 and
        // the poll mark lands on 53 too.
        x = previousVisible ? previousRight + 4 : x;
        // Centres the mark on the first title line, also when the title wraps to several lines.
        mark->setFrame(CGRect{x, y + line / 2 - h / 2, w, h});
        previousVisible = !mark->isHidden();
        previousRight = x + w;
    };
    placeMark(hotImageView_, 13, 17);
    placeMark(topImageView_, 22, 17);
    placeMark(goodImageView_, 22, 17);
    placeMark(voteTipView_, 15, 12.5);
    // Everything placed below was hidden by displayContentWithPostModel for a compact row.
    if (compact) return;

    // Carries the lower edge of the last visible part; each part starts 10 below it, and hidden
    // parts leave it alone.
    CGFloat bottom = y + titleHeight;
    // Has to agree with heightForContentAttributedString, which the row height was computed from.
    const CGFloat contentHeight = contentSubView_->suggestedHeightToFitEntireStringConstraintedToWidth(width);
    contentSubView_->setFrame(CGRect{10, bottom + 10, width, contentHeight});
    bottom = contentSubView_->frame().maxY();
    if (!imagesSubView_->isHidden()) {
        const CGFloat gridHeight = OVPostCellImagesSubView::heightWithCount(imagesSubView_->imageUrls().size(), width);
        imagesSubView_->setFrame(CGRect{10, bottom + 10, width, gridHeight});
        bottom = imagesSubView_->frame().maxY();
    }
    const double pollHeight = showsPollBlock_ ? pollBlockHeightWithPostModel(*postModel_) : 0;
    for (const Ref<UIView>& block : {Ref<UIView>(voteImageSubView_), Ref<UIView>(voteTextSubView_)}) {
        // The visible block takes the full poll height; a hidden one keeps its old frame and adds
        // no space.
        if (block->isHidden()) continue;
        block->setFrame(CGRect{10, bottom + 10, width, static_cast<CGFloat>(pollHeight)});
        bottom = block->frame().maxY();
    }
    if (!locationLabel_->isHidden()) {
        // The icon ends at 25 and the text starts at 28; both end 25 below the previous part,
        // which is the amount the row height adds for an address.
        locationImageView_->setFrame(CGRect{10, bottom + 10, 15, 15});
        locationLabel_->setFrame(CGRect{28, bottom + 10, 240, 15});
    }
}
