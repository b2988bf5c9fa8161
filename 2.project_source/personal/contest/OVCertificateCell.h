#pragma once
// "证件上传": the student card's picture slot with its hint, and the required
// mark. The owner hears taps through the weak delegate and hands the
// pictures in by their keys (studentIdcardKey and the identity card's two
// sides, which are kept but have no slot on screen).
#include <map>
#include <string>

#include "base/OVBaseCell.h"
#include "personal/contest/CertificateCellDelegate.h"

class OVCertificateBaseView;
class UIImage;
class UILabel;

class OVCertificateCell : public OVBaseCell {
public:
    using ImageDict = std::map<std::string, Ref<UIImage>>;

    using OVBaseCell::OVBaseCell;

    void setDelegate(Weak<CertificateCellDelegate> delegate) { delegate_ = std::move(delegate); }
    Ref<CertificateCellDelegate> delegate() const { return delegate_.lock(); }
    void setImageDict(const ImageDict& images);

    const Ref<UIImage>& studentImage() const { return studentImage_; }
    const Ref<UIImage>& frontImage() const { return frontImage_; }
    const Ref<UIImage>& reverseImage() const { return reverseImage_; }
    const Ref<UILabel>& remindLabel();
    const Ref<UILabel>& tipsOne();
    const Ref<UILabel>& tipsTwo();
    const Ref<OVCertificateBaseView>& studentView();

    void setupLayout() override;

private:
    Weak<CertificateCellDelegate> delegate_;
    ImageDict imageDict_;
    Ref<UIImage> studentImage_;
    Ref<UIImage> frontImage_;
    Ref<UIImage> reverseImage_;
    Ref<UILabel> remindLabel_;
    Ref<UILabel> tipsOne_;
    Ref<UILabel> tipsTwo_;
    Ref<OVCertificateBaseView> studentView_;
};
