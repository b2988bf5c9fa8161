/*
 * Runs the share panel for a finished picture. The static entry points work on one shared panel:
 * it is filled with the share values, then shown. A tap on a platform icon comes back from the
 * base class through shareToTarget, which looks up the platform code and passes the picture to the
 * share client; a tap in the second row writes the same picture to the photo album. Both ways end
 * in a short message in the key window, from callbacks that hold no reference to the panel.
 */
#include "share/OVShareImgUtil.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/Log.h"
#include "share/OVSharedPanel.h"
#include "core/Value.h"
#include "device/share/SocialShareClient.h"
#include "foundation/StringFormat.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "storage/NSError.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/PhotoAlbum.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

namespace {
// The flags follow the order of OVShareTargets::Target. One answer about the chat app serves both
// of its targets. The base class keeps the flags from construction on, so a newly installed app
// shows up only when a new panel is built.
OVSharePanelBase::Visibility imagePanelVisibility() {
    const bool chat = OVShareTargets::isChatAppInstalled();
    return {true, chat, chat, OVShareTargets::isIMAppInstalled(), false, true};
}
// A null error means the picture was saved; every failure shows the same text, whatever the error
// says.
void showAlbumOutcome(const Ref<NSError>& error) {
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (error) {
        ProgressHUD_OVAdd::showError(OVShareImgUtil::kSaveFailedText, window);
    } else {
        ProgressHUD_OVAdd::showSuccess(OVShareImgUtil::kSaveSucceededText, window);
    }
}
}  // namespace

OVShareImgUtil::OVShareImgUtil() : OVSharePanelBase(kPanelHeight, imagePanelVisibility()) {}

Ref<OVShareImgUtil> OVShareImgUtil::sharedInstance() { return OVSharedPanel<OVShareImgUtil>::get(); }

void OVShareImgUtil::resetForTesting() { OVSharedPanel<OVShareImgUtil>::reset(); }

void OVShareImgUtil::showShareWithTitle(const std::string& title, const std::string& content, const std::string& url,
                                        const Ref<UIImage>& image, const Ref<UIViewController>& presentedController) {
    auto panel = sharedInstance();
    panel->setShareTitle(title, content, url, image, presentedController);
    panel->show();
}

// Opens the panel with the values the last setShareTitle left in it.
void OVShareImgUtil::showShared() { sharedInstance()->show(); }
void OVShareImgUtil::dismissShared() { sharedInstance()->dismiss(); }

void OVShareImgUtil::didInit() {
    // The base class has to build the target icons first, because lastVisibleIcon returns null
    // until they exist.
    OVSharePanelBase::didInit();
    auto content = contentView();
    saveLocal_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed(kSaveIcon));
    saveLocal_->setContentMode(UIViewContentMode::Center);
    saveLocal_->setBackgroundColor(UIColor::clearColor());
    saveLocal_->setUserInteractionEnabled(true);
    saveLocal_->setAccessibilityLabel(kSaveCaption);
    // Weak, because the panel owns the icon and the icon its recogniser; a strong reference here
    // would keep the panel alive for good.
    Weak<OVShareImgUtil> weak = weakSelf<OVShareImgUtil>();
    saveLocal_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->saveLocalGesTap();
    }));
    saveLocalLabel_ = New<UILabel>();
    saveLocalLabel_->setText(kSaveCaption);
    saveLocalLabel_->setFont(UIFont::systemFontOfSize(11));
    saveLocalLabel_->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(saveLocal_);
    content->addSubview(saveLocalLabel_);
    // Not null here, since this panel fixes the micro-blog and community flags to true. The 30
    // points under that icon leave room for its caption, which starts 5 points below it.
    const Ref<UIImageView> above = lastVisibleIcon();
    makeConstraints(saveLocal_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{kIconSide, kIconSide});
        make.top().equalTo(above->layoutBottom()).offset(30);
        make.left().equalTo(content->layoutLeft()).offset(rowGap());
    });
    makeConstraints(saveLocalLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(saveLocal_->layoutBottom()).offset(5);
        make.centerX().equalTo(saveLocal_);
    });
}

void OVShareImgUtil::shareToTarget(OVShareTargets::Target target) {
    // The target is an index into the table, not a platform code: kZK is index 3 but carries code
    // 4.
    shareImageToPlatformType(OVShareTargets::targets()[static_cast<size_t>(target)].code);
}

std::string OVShareImgUtil::microblogText(const std::string& title, const std::string& content) {
    // Equality is tested as well as emptiness because setShareTitle stores the title in place of
    // an empty content: title "A" without content arrives here as "A" and "A" and gives "苍穹战纪 A".
    if (content.empty() || content == title) return stringWithFormat("苍穹战纪 %@", {title});
    return stringWithFormat("苍穹战纪 %@ %@", {title, content});
}

void OVShareImgUtil::shareImageToPlatformType(long code) {
    setSocaDataWithIdentifierType();
    ShareMessage message;
    // The bundled icon goes in as the thumbnail and the shared picture as the full image; text is
    // added for the micro-blog alone.
    message.image = ShareImage{UIImage::imageNamed(kThumbnail), shareImage()};
    if (code == OVShareTargets::kCodeBlog) message.text = microblogText(shareTitle(), shareContent());
    SocialShareClient::shared()->shareToPlatform(code, std::move(message), selfRef<NSObject>(),
                                                 [](const Value& reply, const Ref<NSError>& error) {
                                                     if (error) {
                                                         Log::warning("OVShareImgUtil", "share failed: " +
                                                                                            error->localizedDescription());
                                                     } else {
                                                         Log::info("OVShareImgUtil", reply.dump());
                                                     }
                                                     showShareOutcome(error);
                                                 });
}

void OVShareImgUtil::saveLocalGesTap() {
    if (PhotoAlbum::isAvailable()) {
        // The picture is handed over before the panel closes, and the callback captures nothing,
        // so the outcome can arrive after dismiss.
        PhotoAlbum::saveImage(shareImage(), [](const Ref<NSError>& error) { showAlbumOutcome(error); });
    } else {
        showAlbumOutcome(NSError::make(kPhotoAlbumErrorDomain, PhotoAlbum::kNotAvailable, kSaveFailedText));
    }
    dismiss();
}
