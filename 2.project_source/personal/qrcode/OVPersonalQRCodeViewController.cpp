/*
 * Builds a card with the signed-in user's QR code, avatar, name, gender and medals, and shares it
 * as a picture. viewDidLoad fixes the order: it reads the medal ids first because setuplayout
 * places the name by them, setuplayout makes the views, and create and showVWithMedals fill them.
 * Most sizes are given for a screen 375 points wide and multiplied by qrCardScale. The link in the
 * code carries the uid, while the name and avatar on the card come from the profile cache.
 */
#include "personal/qrcode/OVPersonalQRCodeViewController.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/model/OVUserMedalModel.h"
#include "community/OVPersonalInfosCache.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "device/qrcode/QRCodeGenerator.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "medal/OVUserMedalCache.h"
#include "medal/OVUserMedalsView.h"
#include "network/settings/DeploymentSettings.h"
#include "router/OVAppInnerJumpHelper.h"
#include "share/OVShareImgUtil.h"
#include "storage/NSBundle.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVPersonalQRCodeViewController);

namespace {

// The jump request is ignored: the page takes its data from the signed-in user and the caches.
OV_JUMP_SCREEN_BUILDER(OVPersonalQRCodeViewController, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVPersonalQRCodeViewController>());
});

// Gives 1 at a width of 375 and about 0.853 at 320, where the card's 300 points become 256.
CGFloat qrCardScale() { return UIScreen::mainScreen()->bounds().width() / 375; }

// Aspect fill can draw past the view's edges, so the avatars also turn on clipping. The separator
// and the lower panel use this view without an image, as plain blocks of colour.
Ref<UIImageView> qrCardPictureView(const std::string& hex) {
    auto view = New<UIImageView>();
    view->setContentMode(UIViewContentMode::ScaleAspectFill);
    view->setBackgroundColor(UIColor_HexString::colorWithHexString(hex));
    return view;
}

Ref<UILabel> qrCardLabel(const std::string& text, const std::string& hex, CGFloat size) {
    auto label = New<UILabel>();
    label->setText(text);
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    label->setFont(UIFont::systemFontOfSize(size));
    return label;
}

// Avatars come over the web only.
bool qrCardIsWebAddress(const std::string& url) {
    const auto lower = str::lowercase(url);
    return str::hasPrefix(lower, "http://") || str::hasPrefix(lower, "https://");
}

// The app's own icon: the last of the primary icon files the bundle names.
Ref<UIImage> qrCardAppIcon() {
    const auto* files = objectAtKeyPath(NSBundle::mainBundle()->infoDictionary(),
                                        "CFBundleIcons.CFBundlePrimaryIcon.CFBundleIconFiles");
    // Each step can be missing or of another type in the bundle's dictionary, and back() on an
    // empty array is undefined, so emptiness is tested first. A null result leaves the icon view
    // without a picture.
    if (!files || !files->is_array() || files->empty() || !files->back().is_string()) return nullptr;
    return UIImage::imageNamed(files->back().get<std::string>());
}

}  // namespace

// This text is the whole content of the QR code; uid 42 makes it end in "uid=42". The host comes
// from the deployment settings.
std::string OVPersonalQRCodeViewController::personalPageLink(std::int64_t uid) {
    return "http://" + DeploymentSettings::shared().string("publisherWebHost") +
           "/mobile/index.shtml?module=personal&uid=" + std::to_string(uid);
}

void OVPersonalQRCodeViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle(NSBundle::mainBundle()->localizedString("我的随纪二维码"));
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    const Weak<OVPersonalQRCodeViewController> weak = weakSelf<OVPersonalQRCodeViewController>();
    auto shareItem = New<UIBarButtonItem>(
        UIImage_OVTinted::scaledToSize(UIImage_Orvyn::ovImageNamed("post_operation_share.png"), CGSize{25, 25}),
        UIBarButtonItemStyle::Plain, Weak<NSObject>(weak), [weak](UIBarButtonItem&) {
            if (auto self = weak.lock()) self->share();
        });
    shareItem->setAccessibilityLabel("分享");
    navigationItem()->setRightBarButtonItem(shareItem);

    const auto user = OVPostApiData::sharedInstance()->userInfo();
    // Without a user this is an empty array, which leads to the layout without medals.
    const Value medals = user ? user->medal : Value::array();
    const auto medalIds = OVUserMedalsView::medalIdsOf(medals);
    // Has to run before create and the lines below, which use the views it makes. It builds a new
    // set on each call, so it is meant to run once per page.
    setuplayout(!medalIds.empty());
    create();

    const auto cache = OVPersonalInfosCache::instance();
    const auto placeholder = UIImage_Orvyn::ovImageNamed("personal_default_profile");
    for (const auto& avatar : {qrHeaderImageView_, avatarImageView_}) {
        // Set outright, because an address that is empty or not a web one never reaches the
        // loader.
        avatar->setImage(placeholder);
        if (qrCardIsWebAddress(cache->photoUrl())) {
            UIImageView_WebCache::setImageWithURL(avatar, cache->photoUrl(), placeholder);
        }
    }
    userNameLabel_->setText(cache->userName());
    medalsView_->showMedals(medalIds);
    showVWithMedals(medalIds);
    const auto gender = cache->gender();
    // Values other than 1 and 2 show no gender icon.
    sexImageView_->setImage(gender == 2   ? UIImage_Orvyn::ovImageNamed("tweet_woman")
                            : gender == 1 ? UIImage_Orvyn::ovImageNamed("tweet_man")
                                          : nullptr);
}

void OVPersonalQRCodeViewController::setuplayout(bool hasMedals) {
    const CGFloat s = qrCardScale();
    const auto root = view();
    bgImageView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("person_qrcode_default_bg.png"));
    root->addSubview(bgImageView_);
    makeConstraints(bgImageView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });

    contentView_ = New<UIView>();
    contentView_->setBackgroundColor(UIColor::colorWithWhite(1, 0.8));
    root->addSubview(contentView_);
    const CGRect pixels = UIScreen::mainScreen()->bounds();
    // 640 by 960 pixels is a 320 by 480 point screen at scale 2. There the card is centred instead
    // of hanging 53 scaled points below the top.
    const bool smallScreen = pixels.width() * UIScreen::mainScreen()->scale() == 640 &&
                             pixels.height() * UIScreen::mainScreen()->scale() == 960;
    // No height is set here; it follows from the chain of contents. At scale 1 that is 15 + 29 for
    // the header, 280 for the code, 1 for the separator and 15 + 56 + 15 for the avatar row, 411
    // points in all.
    makeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.width().equalTo(300 * s);
        make.centerX().equalTo(root);
        if (smallScreen) {
            make.centerY().equalTo(root);
        } else {
            make.top().equalTo(root).offset(53 * s);
        }
    });
    const auto card = contentView_;

    iconImageView_ = New<UIImageView>(qrCardAppIcon());
    card->addSubview(iconImageView_);
    makeConstraints(iconImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(15 * s);
        make.left().equalTo(card).offset(15 * s);
        make.size().equalTo(CGSize{29 * s, 29 * s});
    });
    appNameLabel_ = qrCardLabel("随身苍穹战纪", "0x333333", 15 * s);
    card->addSubview(appNameLabel_);
    makeConstraints(appNameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(iconImageView_);
        make.left().equalTo(iconImageView_->layoutRight()).offset(5);
        make.right().equalTo(card);
        make.height().equalTo(16 * s);
    });
    tipInfoLabel_ = qrCardLabel("扫一扫二维码图案，加我随纪好友", "0x666666", 12 * s);
    card->addSubview(tipInfoLabel_);
    // Takes what the name label leaves of the icon's height: 29 - 16 = 13 points at scale 1.
    makeConstraints(tipInfoLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(appNameLabel_->layoutBottom());
        make.left().equalTo(iconImageView_->layoutRight()).offset(5);
        make.right().equalTo(card);
        make.bottom().equalTo(iconImageView_->layoutBottom());
    });
    qrcodeImageView_ = New<UIImageView>();
    qrcodeImageView_->setAccessibilityIdentifier("personalQRCode");
    card->addSubview(qrcodeImageView_);
    makeConstraints(qrcodeImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(tipInfoLabel_->layoutBottom());
        make.size().equalTo(CGSize{280 * s, 280 * s});
        make.centerX().equalTo(card);
    });
    qrHeaderImageView_ = qrCardPictureView("0xe2e2e2");
    // Half the 45-point side, which makes the picture a circle; the larger avatar does the same
    // with 28 of 56.
    qrHeaderImageView_->layer()->setCornerRadius(22.5 * s);
    qrHeaderImageView_->setClipsToBounds(true);
    qrHeaderImageView_->layer()->setBorderColor(UIColor::whiteColor());
    qrHeaderImageView_->layer()->setBorderWidth(2);
    card->addSubview(qrHeaderImageView_);
    makeConstraints(qrHeaderImageView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{45 * s, 45 * s});
        // Lies over the middle of the QR code and hides part of it. At 45 of 280 points a side
        // that is about 2.6 percent of the area at most; a larger picture would leave scanners
        // less to read.
        make.center().equalTo(qrcodeImageView_);
    });
    auto separator = qrCardPictureView("0x999999");
    card->addSubview(separator);
    makeConstraints(separator, [&](ConstraintMaker& make) {
        make.top().equalTo(qrcodeImageView_->layoutBottom());
        make.left().right().equalTo(card);
        make.height().equalTo(1);
    });
    // Added before the avatar, name and medals so that they are drawn on top of it.
    auto panel = qrCardPictureView("0xf8f8f8");
    card->addSubview(panel);
    makeConstraints(panel, [&](ConstraintMaker& make) {
        make.top().equalTo(separator->layoutBottom());
        make.left().bottom().right().equalTo(card);
    });
    avatarImageView_ = qrCardPictureView("0xe2e2e2");
    avatarImageView_->layer()->setCornerRadius(28 * s);
    avatarImageView_->setClipsToBounds(true);
    card->addSubview(avatarImageView_);
    makeConstraints(avatarImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(separator->layoutBottom()).offset(15 * s);
        make.left().equalTo(card).offset(15 * s);
        make.size().equalTo(CGSize{56 * s, 56 * s});
        // Closes the chain that gives the card its height; without it the card's lower edge would
        // be undetermined.
        make.bottom().equalTo(card).offset(-15 * s);
    });
    vImageView_ = New<UIImageView>();
    vImageView_->setHidden(true);
    card->addSubview(vImageView_);
    makeConstraints(vImageView_, [&](ConstraintMaker& make) {
        make.right().bottom().equalTo(avatarImageView_);
        make.size().equalTo(CGSize{25, 25});
    });
    userNameLabel_ = qrCardLabel("", "0x333333", 18 * s);
    card->addSubview(userNameLabel_);
    makeConstraints(userNameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(avatarImageView_->layoutRight()).offset(5);
        make.height().equalTo(20 * s);
        // With medals the name moves to the avatar's top edge to leave room for the row below: 20
        // + 10 + 14 = 44 of the avatar's 56 points at scale 1. Without them it is centred beside
        // the avatar.
        if (hasMedals) {
            make.top().equalTo(avatarImageView_);
        } else {
            make.centerY().equalTo(avatarImageView_);
        }
    });
    sexImageView_ = New<UIImageView>();
    card->addSubview(sexImageView_);
    makeConstraints(sexImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(userNameLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(userNameLabel_);
    });
    medalsView_ = New<OVUserMedalsView>();
    card->addSubview(medalsView_);
    makeConstraints(medalsView_, [&](ConstraintMaker& make) {
        make.left().equalTo(userNameLabel_);
        make.top().equalTo(userNameLabel_->layoutBottom()).offset(10 * s);
        make.height().equalTo(14);
        make.right().equalTo(card).offset(-5);
    });
}

void OVPersonalQRCodeViewController::create() {
    const auto user = OVPostApiData::sharedInstance()->userInfo();
    qrText_ = personalPageLink(user ? user->uid : 0);
    // The size matches the side of qrcodeImageView_, so the two must be changed together or the
    // code gets rescaled.
    qrcodeImageView_->setImage(
        QRCodeGenerator::imageForText(qrText_, static_cast<float>(280 * qrCardScale()), UIScreen::mainScreen()->scale()));
}

// Picks the avatar badge and the name colour independently, each possibly from a different medal.
// Both are reset first, so nothing from an earlier call remains.
void OVPersonalQRCodeViewController::showVWithMedals(const std::vector<std::int64_t>& medalIds) {
    vImageView_->setHidden(true);
    userNameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    bool badge = false;
    bool colour = false;
    const auto medals = OVUserMedalCache::instance()->medalDic();
    for (const auto id : medalIds) {
        // Id 1 sets its own picture without a cache lookup. For ids 1 and 7 in that order, 7 can
        // no longer change the badge but can still colour the name if 1 gave no colour.
        if (id == 1) {
            vImageView_->setHidden(false);
            vImageView_->setImage(UIImage_Orvyn::ovImageNamed("user_medal_vb.png"));
            badge = true;
        } else if (!badge && medals) {
            const auto it = medals->find(std::to_string(id));
            // The medal's address is only tested for being non-empty; the picture shown is the
            // bundled one.
            if (it != medals->end() && it->second && !it->second->vUrl.empty()) {
                vImageView_->setHidden(false);
                vImageView_->setImage(UIImage_Orvyn::ovImageNamed("user_medal_vy.png"));
                badge = true;
            }
        }
        // The first medal in the list that has a colour decides; later ones are not asked.
        if (!colour) {
            if (auto color = OVUserMedalCache::getMedalNameColor(id)) {
                userNameLabel_->setTextColor(color);
                colour = true;
            }
        }
        if (badge && colour) break;
    }
}

void OVPersonalQRCodeViewController::share() {
    // Renders the page's whole view as it stands, background and card included, so an avatar still
    // loading is shared as the placeholder.
    const auto image = UIImage_OVTinted::ConvertViewToPngImage(view());
    OVShareImgUtil::showShareWithTitle("我的二维码", "", "", image, selfRef<OVPersonalQRCodeViewController>());
    OVShareImgUtil::sharedInstance()->setShareIdentifierType(2);
}
