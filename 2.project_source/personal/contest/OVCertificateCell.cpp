#include "personal/contest/OVCertificateCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "personal/contest/OVCertificateBaseView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"

namespace {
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

const Ref<OVCertificateBaseView>& OVCertificateCell::studentView() {
    if (!studentView_) studentView_ = New<OVCertificateBaseView>();
    return studentView_;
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
    // The delegate is weak and asked on each tap, so a gone owner hears nothing.
    Weak<OVCertificateCell> weak = weakSelf<OVCertificateCell>();
    studentView_->chooseImageClick = [weak] {
        auto cell = weak.lock();
        if (auto delegate = cell ? cell->delegate() : nullptr) delegate->certificateCellTapForStudet();
    };
    studentView_->deleteImageClick = [weak] {
        auto cell = weak.lock();
        if (auto delegate = cell ? cell->delegate() : nullptr) delegate->certificateCellTapForDeleteStudent();
    };
}

void OVCertificateCell::setImageDict(const ImageDict& images) {
    imageDict_ = images;
    auto find = [&](const char* key) -> Ref<UIImage> {
        auto it = imageDict_.find(key);
        return it == imageDict_.end() ? nullptr : it->second;
    };
    studentImage_ = find(kStudentIdcardKey);
    frontImage_ = find(kIdcardFrontKey);
    reverseImage_ = find(kIdcardReverseKey);
    studentView()->showImage(studentImage_);
}
