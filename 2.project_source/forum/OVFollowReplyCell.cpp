/*
 * Turns a reply into one rich-text string and shows it over a background image view that the
 * table's owner styles. Display and measuring both go through
 * getShowAttributedStringWithPostModel, which renders the markup from htmlWithPostModel, so a
 * row's height matches its text as long as both get the same showDelete. Link taps come back
 * through a single handler that separates deletion from ordinary links.
 */
#include "forum/OVFollowReplyCell.h"

#include "community/OVPostApiData.h"
#include "community/model/AdminOperate.h"
#include "community/model/OVFollowReplyModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/ClassRegistry.h"
#include "forum/OVListPostCell.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostHelper.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVFollowReplyCell);

namespace {
// Has no "#" or "0x" in front because the markup adds the "#" itself.
constexpr const char* kFollowReplyNameColor = "3668b2";
constexpr const char* kFollowReplyDeletePrefix = "delete://";
}  // namespace

OVFollowReplyCell::OVFollowReplyCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

// Text starts at 56 and ends 15 before the screen edge, 5 points inside the background on either
// side: on a 375 point screen it is 304 wide, from 56 to 360.
double OVFollowReplyCell::textWidth() { return UIScreen::mainScreen()->bounds().width() - 71; }

bool OVFollowReplyCell::showsDeleteFor(const OVFollowReplyModel& reply, bool showDelete) {
    if (!showDelete) return false;
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (!user) return false;
    // Moderators pass before the author check, so they get the icon on other users' replies too;
    // with no user info nobody does.
    if (user->adminOperate && user->adminOperate->allowdelpost) return true;
    return user->uid == reply.authorid;
}

std::string OVFollowReplyCell::htmlWithPostModel(const Ref<OVFollowReplyModel>& reply) {
    if (!reply) return {};
    std::string text;
    if (reply->replyMessage && reply->replyMessage->text) text = *reply->replyMessage->text;
    const std::string prefix = "回复 " + reply->replyname + ": ";
    // With replyname "Bob", the text "回复 Bob: hi" becomes "hi", since the name is put in front
    // again below and would otherwise appear twice. The cut text is written back to the shared
    // model, so even measuring a row can change it.
    if (text.rfind(prefix, 0) == 0) {
        text = text.substr(prefix.size());
        if (reply->replyMessage) reply->replyMessage->text = text;
    }
    // The markup is ours; every user part is escaped, and names are plain
    // text (no link or smiley of their own).
    const std::string body = OVPostHelper::escapeHTML(text);
    const std::string author = OVPostHelper::escapePlainText(reply->author);
    std::string color = kFollowReplyNameColor;
    if (!reply->replyname.empty()) {
        return "<font color=#" + color + ">" + author + "</font> 回复 <font color=#" + color + ">" +
               OVPostHelper::escapePlainText(reply->replyname) + "：</font>" + body;
    }
    return "<font color=#" + color + ">" + author + "：</font>" + body;
}

Ref<NSAttributedString> OVFollowReplyCell::getShowAttributedStringWithPostModel(const Ref<OVFollowReplyModel>& reply,
                                                                                bool showDelete) {
    if (!reply) return nullptr;
    std::optional<std::string> mark;
    if (showsDeleteFor(*reply, showDelete)) mark = "follow";
    return OVPostHelper::dtAttributedStringWithContent(htmlWithPostModel(reply), OVListPostCell::detailFontSize(),
                                                       UIColor::blackColor(), false, mark);
}

// The extra 10 is the gap above the text in layoutSubviews; nothing is added below.
double OVFollowReplyCell::cellHeightWithPostModel(const Ref<OVFollowReplyModel>& reply, bool showDelete) {
    if (!reply) return 0;
    return OVPostCellContentSubView::heightForContentAttributedString(
               getShowAttributedStringWithPostModel(reply, showDelete), textWidth()) +
           10;
}

void OVFollowReplyCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    bgImageView_ = New<UIImageView>();
    contentSubView_ = New<OVPostCellContentSubView>();
    contentView()->addSubview(bgImageView_);
    contentView()->addSubview(contentSubView_);
    Weak<OVFollowReplyCell> weakSelf = std::static_pointer_cast<OVFollowReplyCell>(selfRef());
    contentSubView_->clickUrl = [weakSelf](const std::string& url) {
        auto self = weakSelf.lock();
        if (!self) return;
        // Delete links stop here even if clickDelete is unset, so clickUrl doesn't receive them.
        // The reply is read at tap time, which keeps a reused cell correct.
        if (url.rfind(kFollowReplyDeletePrefix, 0) == 0) {
            if (self->clickDelete) self->clickDelete(self->model_);
        } else if (self->clickUrl) {
            self->clickUrl(url);
        }
    };
}

void OVFollowReplyCell::displayContentWithPostModel(const Ref<OVFollowReplyModel>& reply, bool showDelete) {
    model_ = reply;
    contentSubView_->setContent(getShowAttributedStringWithPostModel(reply, showDelete));
    setNeedsLayout();
}

void OVFollowReplyCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect bounds = contentView()->bounds();
    // Fills the full row height so that the backgrounds of neighbouring rows join into one block.
    bgImageView_->setFrame(CGRect{51, 0, std::max<CGFloat>(0, bounds.width() - 61), bounds.height()});
    const CGFloat width = textWidth();
    contentSubView_->setFrame(
        CGRect{56, 10, width, contentSubView_->suggestedHeightToFitEntireStringConstraintedToWidth(width)});
}
