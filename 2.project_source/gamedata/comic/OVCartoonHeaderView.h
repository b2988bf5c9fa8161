#pragma once
// The head of the comic page: cover, title, kind and author, the begin (or
// continue) button, the blurb, and the contents line with the order button,
// which names the order a tap switches to.
#include <cstdint>
#include <functional>
#include <string>

#include "base/OVView.h"

class UIButton;
class UIImageView;
class UILabel;

class OVCartoonHeaderView : public OVView {
public:
    static constexpr const char* kTitle = "苍穹战纪";
    static constexpr const char* kType = "类型：热血 冒险 魔幻";
    static constexpr const char* kAuthor = "作者：星穹绘梦工作室";
    static constexpr const char* kProfile =
        "内容简介：远古封印松动，深渊之门在苍穹之下缓缓开启。少年指挥官林澈与伙伴们踏上守护大陆的征途，在一场场团战中找回失落的英雄之心。";
    static constexpr const char* kBeginTitle = " 开始阅读";

    explicit OVCartoonHeaderView(const CGRect& frame = CGRect()) : OVView(frame) {}

    std::function<void()> beginClickBlock;
    std::function<void()> orderClickBlock;

    const Ref<UIImageView>& imageView();
    const Ref<UILabel>& nameLabel();
    const Ref<UILabel>& typeLabel();
    const Ref<UILabel>& authorLabel();
    const Ref<UIButton>& beginButton();
    // Kept for owners that give it a use; the header does not show it.
    const Ref<UIButton>& shareButton();
    const Ref<UILabel>& profileLabel();
    const Ref<UILabel>& contentsLabel();
    const Ref<UIButton>& orderButton();

    void beginClick();
    void orderClick();
    // YES: "正序" (a tap shows the first chapter first); NO: "逆序".
    void showOrderButtonType(bool normal);
    // " 续看%ld章".
    void setContinueTitleWithIndex(std::int64_t chapterNumber);
    // The blurb's height at the screen width less 20, plus 215.
    static CGFloat heightForProfile(const std::string& profile);

protected:
    void didInit() override;

private:
    void setupLayout();

    Ref<UIImageView> imageView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> typeLabel_;
    Ref<UILabel> authorLabel_;
    Ref<UIButton> beginButton_;
    Ref<UIButton> shareButton_;
    Ref<UILabel> profileLabel_;
    Ref<UILabel> contentsLabel_;
    Ref<UIButton> orderButton_;
};
