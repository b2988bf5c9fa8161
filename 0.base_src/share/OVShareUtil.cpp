/*
 * Runs the share panel for a web link. showShareWithTitle fills the one shared panel, stores the
 * caller's completion and opens it; a tapped target then goes out either as micro-blog text or as
 * a web page for the other platforms. Both ways set the channel tag first and end in finishShare,
 * which shows the outcome and tells the caller about a success.
 */
#include "share/OVShareUtil.h"

#include "core/Log.h"
#include "share/OVSharedPanel.h"
#include "core/Value.h"
#include "device/share/SocialShareClient.h"
#include "foundation/StringFormat.h"
#include "foundation/StringUtil.h"
#include "storage/NSError.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

namespace {
// In the order of OVShareTargets::Target. The micro-blog is offered without an install test and
// the community target is left out.
OVSharePanelBase::Visibility linkPanelVisibility() {
    const bool chat = OVShareTargets::isChatAppInstalled();
    return {true, chat, chat, OVShareTargets::isIMAppInstalled(), OVShareTargets::isSocialSpaceAppInstalled(), false};
}
}  // namespace

OVShareUtil::OVShareUtil() : OVSharePanelBase(kPanelHeight, linkPanelVisibility()) {}

Ref<OVShareUtil> OVShareUtil::sharedInstance() { return OVSharedPanel<OVShareUtil>::get(); }

void OVShareUtil::resetForTesting() { OVSharedPanel<OVShareUtil>::reset(); }

void OVShareUtil::showShareWithTitle(const std::string& title, const std::string& content, const std::string& url,
                                     const Ref<UIImage>& image, const Ref<UIViewController>& presentedController,
                                     ShareCompletion completion) {
    auto panel = sharedInstance();
    panel->setShareTitle(title, content, url, image, presentedController);
    // Replaces the completion of the previous show, even with an empty one.
    panel->shareCompletion_ = std::move(completion);
    panel->show();
}

void OVShareUtil::showShared() { sharedInstance()->show(); }
void OVShareUtil::dismissShared() { sharedInstance()->dismiss(); }

void OVShareUtil::shareToTarget(OVShareTargets::Target target) {
    // The micro-blog takes plain text instead of a web page, so it leaves before the table lookup.
    if (target == OVShareTargets::kBlog) {
        shareToMicroblog();
        return;
    }
    const long code = OVShareTargets::targets()[static_cast<size_t>(target)].code;
    shareToPlatform(code, shareIdentifierType(), shareTitle(), shareContent(), shareUrl());
}

void OVShareUtil::shareToPlatform(long code, int, const std::string& title, const std::string& content,
                                  const std::string& url) {
    setSocaDataWithIdentifierType();
    ShareMessage message;
    message.webPage = ShareWebPage{title, content, url, shareImage()};
    // Null when the presenting controller has gone, since the panel holds it weakly.
    Ref<NSObject> presenter = presentedController();
    SocialShareClient::shared()->shareToPlatform(
        code, std::move(message), presenter,
        [completion = shareCompletion_, code](const Value& reply, const Ref<NSError>& error) {
            if (!error) Log::info("OVShareUtil", reply.dump());
            finishShare(code, error, completion);
        });
}

std::string OVShareUtil::microblogText(const std::string& title, const std::string& content, const std::string& url) {
    std::string shown = content;
    // Lengths are in UTF-16 units. Content of 80 units stays whole; 81 units are cut to the first
    // 79 plus "...", 82 in all.
    if (str::utf16Length(content) > kBlogContentLimit) shown = str::utf16Substring(content, 0, kBlogContentLimit - 1) + "...";
    return stringWithFormat("苍穹战纪 【%@】  \n%@  %@", {title, shown, url});
}

void OVShareUtil::shareToMicroblog() {
    // Its own tag, so that a micro-blog share is not counted under the last share's kind.
    setSocaDataWithIdentifierType();
    ShareMessage message;
    message.text = microblogText(shareTitle(), shareContent(), shareUrl());
    Ref<NSObject> presenter;
    // The presenter here is the navigation controller around the presenting one, and stays null if
    // either is missing.
    if (auto presented = presentedController()) presenter = presented->navigationController();
    SocialShareClient::shared()->shareToPlatform(
        OVShareTargets::kCodeBlog, std::move(message), presenter,
        [completion = shareCompletion_](const Value&, const Ref<NSError>& error) {
            finishShare(OVShareTargets::kCodeBlog, error, completion);
        });
}

// The completion is the one of the show this share came from, even when a
// later show has replaced it meanwhile.
void OVShareUtil::finishShare(long code, const Ref<NSError>& error, const ShareCompletion& completion) {
    showShareOutcome(error);
    // The outcome is shown in every case, but a failed share does not reach the completion. An
    // empty completion is skipped, because calling an empty std::function throws.
    if (error || !completion) return;
    // The report code is kept as text and turned into a number here: code 4 gives "3", so the
    // caller hears 3.
    completion(str::integerValue(OVShareTargets::platformReportCode(code)));
}
