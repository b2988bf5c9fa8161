#pragma once
// "我的随纪二维码": a card with a QR code of the link to the signed-in user's
// own home page (the scanner opens that home), the avatar over its centre,
// and below it the avatar, nickname, sex icon, V badge and medal row. The
// bar's share button shares a snapshot of the whole page.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"

class OVUserMedalsView;
class UIImageView;
class UILabel;

class OVPersonalQRCodeViewController : public OVBaseViewController {
public:
    // The page link of a user: http on the publisher's web host.
    static std::string personalPageLink(std::int64_t uid);

    void viewDidLoad() override;
    void share();
    void showVWithMedals(const std::vector<std::int64_t>& medalIds);

    const Ref<UIImageView>& qrcodeImageView() const { return qrcodeImageView_; }
    const Ref<UIImageView>& avatarImageView() const { return avatarImageView_; }
    const Ref<UIImageView>& qrHeaderImageView() const { return qrHeaderImageView_; }
    const Ref<UIImageView>& vImageView() const { return vImageView_; }
    const Ref<UIImageView>& sexImageView() const { return sexImageView_; }
    const Ref<UILabel>& userNameLabel() const { return userNameLabel_; }
    const Ref<UIView>& contentView() const { return contentView_; }
    // The text drawn into the code.
    const std::string& qrText() const { return qrText_; }

private:
    void setuplayout(bool hasMedals);
    void create();

    Ref<UIImageView> bgImageView_;
    Ref<UIView> contentView_;
    Ref<UIImageView> iconImageView_;
    Ref<UILabel> appNameLabel_;
    Ref<UILabel> tipInfoLabel_;
    Ref<UIImageView> qrcodeImageView_;
    Ref<UIImageView> qrHeaderImageView_;
    Ref<UIImageView> avatarImageView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> userNameLabel_;
    Ref<UIImageView> sexImageView_;
    Ref<OVUserMedalsView> medalsView_;
    std::string qrText_;
};
