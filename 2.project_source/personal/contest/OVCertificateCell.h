#pragma once
// "证件上传": the student card's picture slot with its hint, and the required
// mark. The owner hears taps through the weak delegate and hands the
// pictures in by their keys. The identity card's two sides get slots of
// their own ("身份证正面照片", "身份证反面照片") below the student card once
// the owner asks for them before the cell is laid out; otherwise their
// pictures are only kept.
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

    // The row heights of the two layouts.
    static constexpr CGFloat kStudentCardHeight = 130;
    static constexpr CGFloat kWithIdentityCardHeight = 275;

    void setDelegate(Weak<CertificateCellDelegate> delegate) { delegate_ = std::move(delegate); }
    Ref<CertificateCellDelegate> delegate() const { return delegate_.lock(); }
    void setImageDict(const ImageDict& images);

    const Ref<UIImage>& studentImage() const { return studentImage_; }
    const Ref<UIImage>& frontImage() const { return frontImage_; }
    const Ref<UIImage>& reverseImage() const { return reverseImage_; }
    const Ref<UILabel>& remindLabel();
    const Ref<UILabel>& tipsOne();
    const Ref<UILabel>& tipsTwo();
    const Ref<UILabel>& tipsThree();
    const Ref<UILabel>& tipsFour();
    const Ref<OVCertificateBaseView>& studentView();
    const Ref<OVCertificateBaseView>& frontView();
    const Ref<OVCertificateBaseView>& reverseView();

    // Lays out the identity card's front and back slots too (from now on;
    // once laid out they stay).
    void showIdentityCardSlots();
    bool showsIdentityCardSlots() const { return frontView_ != nullptr; }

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
    Ref<UILabel> tipsThree_;
    Ref<UILabel> tipsFour_;
    Ref<OVCertificateBaseView> studentView_;
    Ref<OVCertificateBaseView> frontView_;
    Ref<OVCertificateBaseView> reverseView_;

    using DelegateTap = void (CertificateCellDelegate::*)();
    void wireSlot(const Ref<OVCertificateBaseView>& slot, DelegateTap choose, DelegateTap remove);
    void showImages();
};
