#pragma once
// The action bar along the bottom of somebody else's home page: follow, talk,
// gift and red packet. It shows the follow state its owner gives it and two
// one-time red dots, and reports each tap through the owner's blocks.
#include <cstdint>
#include <functional>

#include "base/OVView.h"

class UIButton;

class OVTweetFavorGiftView : public OVView {
public:
    using Click = std::function<void()>;

    // The relation codes of "followtype": 1 and 2 mean the signed-in user
    // follows the other; 0, 3 and anything else mean not.
    void setStarWithFollowType(std::int64_t followType);
    void setStar(bool followed);

    void setFavorClick(Click click) { favorClick_ = std::move(click); }
    void setTalkClick(Click click) { talkClick_ = std::move(click); }
    void setGiftClick(Click click) { giftClick_ = std::move(click); }
    void setRedPacketClick(Click click) { redPacketClick_ = std::move(click); }

    void starButtonClick();
    void talkButtonClick();
    void giftButtonClick();
    void redButtonClick();

    const Ref<UIButton>& starButton();
    const Ref<UIButton>& talkButton();
    const Ref<UIButton>& giftButton();
    const Ref<UIButton>& redButton();
    const Ref<UIView>& tipView();
    const Ref<UIView>& tipView2();

    static constexpr std::uint32_t kTalkTipType = 1;
    static constexpr std::uint32_t kRedPacketTipType = 3;

protected:
    void didInit() override;

private:
    void setupLayout();
    Ref<UIButton> makeButton(const char* titleKey, void (OVTweetFavorGiftView::*click)());
    static void retireTip(std::uint32_t type, const Ref<UIView>& dot);

    Click favorClick_;
    Click talkClick_;
    Click giftClick_;
    Click redPacketClick_;
    Ref<UIButton> starButton_;
    Ref<UIButton> talkButton_;
    Ref<UIButton> giftButton_;
    Ref<UIButton> redButton_;
    Ref<UIView> tipView_;
    Ref<UIView> tipView2_;
};
