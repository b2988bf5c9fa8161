#include "esports/amateur/OVEsportAmateurStyle.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

namespace OVEsportAmateurStyle {

Ref<UIColor> color(const char* hex) { return UIColor_HexString::colorWithHexString(hex); }

Ref<UILabel> label(const char* hex, CGFloat fontSize) {
    auto made = New<UILabel>();
    made->setTextColor(color(hex));
    made->setFont(UIFont::systemFontOfSize(fontSize));
    return made;
}

Ref<UIImageView> line(const char* hex) {
    auto made = New<UIImageView>();
    made->setBackgroundColor(color(hex));
    return made;
}

Ref<UIImage> tinted(const std::string& name, const char* hex) {
    return UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed(name), color(hex));
}

Ref<UIImage> detailArrow() { return tinted("match_map_info_detail_icon.png", "0x666666"); }

void showAvatar(const Ref<UIImageView>& avatar, const std::string& url) {
    auto placeholder = UIImage_Orvyn::ovImageNamed("personal_default_profile");
    if (url.empty()) {
        UIImageView_WebCache::cancelCurrentImageLoad(avatar);
        avatar->setImage(placeholder);
    } else {
        UIImageView_WebCache::setImageWithURL(avatar, url, placeholder);
    }
}

Ref<UIImageView> roundAvatar(CGFloat side) {
    auto avatar = New<UIImageView>();
    avatar->setBackgroundColor(color("0xe2e2e2"));
    avatar->setUserInteractionEnabled(true);
    avatar->setClipsToBounds(true);
    avatar->layer()->setCornerRadius(side / 2);
    return avatar;
}

void fillAvatarRow(const Ref<UIView>& container, const std::vector<std::string>& pictures, CGFloat side,
                   std::int64_t tagBase, const std::function<void(std::int64_t tag)>& onTap,
                   const std::function<void(const Ref<UIImageView>& avatar, const Ref<UIView>& previous,
                                            std::size_t index)>& place) {
    for (auto view : std::vector<Ref<UIView>>(container->subviews())) view->removeFromSuperview();
    Ref<UIView> previous;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto avatar = roundAvatar(side);
        const std::int64_t tag = tagBase + static_cast<std::int64_t>(i);
        avatar->setTag(tag);
        avatar->addGestureRecognizer(New<UITapGestureRecognizer>([onTap, tag](UIGestureRecognizer&) {
            if (onTap) onTap(tag);
        }));
        showAvatar(avatar, pictures[i]);
        container->addSubview(avatar);
        place(avatar, previous, i);
        previous = avatar;
    }
}

CGFloat textWidth(const std::string& text, CGFloat fontSize) {
    return TextMetrics::sizeOfText(text, UIFont::systemFontOfSize(fontSize)).width;
}

CGFloat screenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

}  // namespace OVEsportAmateurStyle
