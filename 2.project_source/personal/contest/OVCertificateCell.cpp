/*
 * Lays out picture slots with their labels and links them to a delegate. Views are created on
 * first use by their getters; setupLayout places the student slot, and showIdentityCardSlots adds
 * the two identity slots that hang below it. Pictures come in through setImageDict, are kept in
 * three fields and reach the slots through showImages, so they may arrive before or after the
 * identity slots. Taps go the other way: wireSlot turns a slot's closures into delegate calls, and
 * the cell itself changes no picture on a tap.
 */
#include "personal/contest/OVCertificateCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "personal/contest/OVCertificateBaseView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
// The setters run from the inside out: size, colour, line count. A count of 0 lets the text wrap
// over as many lines as fit, which the long hint needs in the narrow space beside the card.
Ref<UILabel> certificateLabel(const char* text, const char* colour, int lines) {
    auto label = New<UILabel>();
    UILabel_ChainSetters::numberLines(UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(label, 15), colour),
                                      lines);
    label->setText(text);
    return label;
}
}  // namespace

const Ref<UILabel>& OVCertificateCell::remindLabel() {
    if (!remindLabel_) remindLabel_ = certificateLabel("*", "d82a0f", 1);
    return remindLabel_;
}

const Ref<UILabel>& OVCertificateCell::tipsOne() {
    if (!tipsOne_) tipsOne_ = certificateLabel("证件上传", "000000", 1);
    return tipsOne_;
}

const Ref<UILabel>& OVCertificateCell::tipsTwo() {
    if (!tipsTwo_) tipsTwo_ = certificateLabel("学生证照片,第一页即可", "666666", 0);
    return tipsTwo_;
}

const Ref<UILabel>& OVCertificateCell::tipsThree() {
    if (!tipsThree_) tipsThree_ = certificateLabel("身份证正面照片", "666666", 1);
    return tipsThree_;
}

const Ref<UILabel>& OVCertificateCell::tipsFour() {
    if (!tipsFour_) tipsFour_ = certificateLabel("身份证反面照片", "666666", 1);
    return tipsFour_;
}

const Ref<OVCertificateBaseView>& OVCertificateCell::studentView() {
    if (!studentView_) studentView_ = New<OVCertificateBaseView>();
    return studentView_;
}

const Ref<OVCertificateBaseView>& OVCertificateCell::frontView() {
    // frontView_ doubles as the mark read by showsIdentityCardSlots(), so creating the view here
    // flips it; showIdentityCardSlots therefore has to be the first caller.
    if (!frontView_) {
        frontView_ = New<OVCertificateBaseView>();
        frontView_->iconView()->setAccessibilityLabel("选择身份证正面照片");
    }
    return frontView_;
}

const Ref<OVCertificateBaseView>& OVCertificateCell::reverseView() {
    if (!reverseView_) {
        reverseView_ = New<OVCertificateBaseView>();
        reverseView_->iconView()->setAccessibilityLabel("选择身份证反面照片");
    }
    return reverseView_;
}

void OVCertificateCell::wireSlot(const Ref<OVCertificateBaseView>& slot, DelegateTap choose, DelegateTap remove) {
    // The delegate is weak and asked on each tap, so a gone owner hears nothing.
    Weak<OVCertificateCell> weak = weakSelf<OVCertificateCell>();
    // The cell owns the slot and the slot keeps these closures, hence the weak cell. The member
    // pointer still dispatches virtually, so the delegate's override runs.
    auto send = [weak](DelegateTap tap) {
        auto cell = weak.lock();
        if (auto delegate = cell ? cell->delegate() : nullptr) ((*delegate).*tap)();
    };
    slot->chooseImageClick = [send, choose] { send(choose); };
    slot->deleteImageClick = [send, remove] { send(remove); };
}

void OVCertificateCell::showIdentityCardSlots() {
    if (showsIdentityCardSlots()) return;
    const auto& content = contentView();
    for (const Ref<UIView>& view : {Ref<UIView>(frontView()), Ref<UIView>(reverseView()), Ref<UIView>(tipsThree()),
                                    Ref<UIView>(tipsFour())}) {
        content->addSubview(view);
    }
    // Side by side below the student card, each with its name underneath.
    makeConstraints(frontView_, [&](ConstraintMaker& make) {
        // Two slots of 132 with 8 on each side of the centre line span 132 + 16 + 132 = 280
        // points.
        make.width().equalTo(132);
        make.height().equalTo(95);
        // studentView_ must be laid out by now. This slot starts at 13 + 95 + 20 = 128 and ends at
        // 223, and its label begins at 231; that leaves 44 of kWithIdentityCardHeight for the
        // label.
        make.top().equalTo(studentView_->layoutBottom()).offset(20);
        make.trailing().equalTo(content->layoutCenterX()).offset(-8);
    });
    makeConstraints(reverseView_, [&](ConstraintMaker& make) {
        make.width().height().equalTo(frontView_);
        make.top().equalTo(frontView_);
        make.leading().equalTo(content->layoutCenterX()).offset(8);
    });
    makeConstraints(tipsThree_, [&](ConstraintMaker& make) {
        make.top().equalTo(frontView_->layoutBottom()).offset(8);
        make.centerX().equalTo(frontView_);
    });
    makeConstraints(tipsFour_, [&](ConstraintMaker& make) {
        make.top().equalTo(reverseView_->layoutBottom()).offset(8);
        make.centerX().equalTo(reverseView_);
    });
    wireSlot(frontView_, &CertificateCellDelegate::certificateCellTapForFront,
             &CertificateCellDelegate::certificateCellTapForDeleteFront);
    wireSlot(reverseView_, &CertificateCellDelegate::certificateCellTapForReverse,
             &CertificateCellDelegate::certificateCellTapForDeleteBack);
    // Pictures handed in before the slots existed wait in frontImage_ and reverseImage_; this puts
    // them up.
    showImages();
}

void OVCertificateCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    for (const Ref<UIView>& view : {Ref<UIView>(remindLabel()), Ref<UIView>(tipsOne()), Ref<UIView>(tipsTwo()),
                                    Ref<UIView>(studentView())}) {
        content->addSubview(view);
    }
    makeConstraints(remindLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(15);
        make.leading().equalTo(content).offset(6);
    });
    makeConstraints(tipsOne_, [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(15);
        make.leading().equalTo(content).offset(11);
    });
    makeConstraints(studentView_, [&](ConstraintMaker& make) {
        make.width().equalTo(132);
        make.height().equalTo(95);
        make.top().equalTo(content).offset(13);
        make.centerX().equalTo(content).offset(9);
    });
    makeConstraints(tipsTwo_, [&](ConstraintMaker& make) {
        make.leading().equalTo(studentView_->layoutRight()).offset(5);
        make.trailing().equalTo(content).offset(-5);
        make.height().equalTo(80);
        make.bottom().equalTo(studentView_);
    });
    wireSlot(studentView_, &CertificateCellDelegate::certificateCellTapForStudet,
             &CertificateCellDelegate::certificateCellTapForDeleteStudent);
}

void OVCertificateCell::setImageDict(const ImageDict& images) {
    imageDict_ = images;
    // Uses find rather than operator[], which would add a null entry for an absent key; such a
    // slot gets null and shows the "add" picture.
    auto find = [&](const char* key) -> Ref<UIImage> {
        auto it = imageDict_.find(key);
        return it == imageDict_.end() ? nullptr : it->second;
    };
    studentImage_ = find(kStudentIdcardKey);
    frontImage_ = find(kIdcardFrontKey);
    reverseImage_ = find(kIdcardReverseKey);
    showImages();
}

void OVCertificateCell::showImages() {
    // The student slot goes through its getter, so pictures may arrive before the layout. The
    // other two are tested by field, because their getters would create views nobody asked for.
    studentView()->showImage(studentImage_);
    if (frontView_) frontView_->showImage(frontImage_);
    if (reverseView_) reverseView_->showImage(reverseImage_);
}
