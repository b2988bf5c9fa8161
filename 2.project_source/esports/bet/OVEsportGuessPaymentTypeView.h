#pragma once
// The currency chooser of a stake, for a player who holds both: the chosen
// option with its odds, both balances, and one button per currency. A
// passive card inside an AlertContainerController: the first button tap
// runs its block; the owner closes the card and goes on. Always 290 × 170.
#include <functional>

#include "esports/bet/OVEsportGuessAlertCard.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportUserModel;
class UIButton;
class UILabel;

class OVEsportGuessPaymentTypeView : public OVEsportGuessAlertCard {
public:
    using Block = std::function<void()>;
    static constexpr CGFloat kWidth = 290;
    static constexpr CGFloat kHeight = 170;

    explicit OVEsportGuessPaymentTypeView(const CGRect& ignoredFrame = CGRect());

    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    void setBetModel(const Ref<OVEsportBetModel>& bet) { betModel_ = bet; }
    const Ref<OVEsportBetOptionModel>& betOptionModel() const { return betOptionModel_; }
    // Fills the option line: "title | " ("--- | " without a title) and the odds.
    void setBetOptionModel(const Ref<OVEsportBetOptionModel>& option);
    const Ref<OVEsportUserModel>& userInfo() const { return userInfo_; }
    // Fills both balances; null is ignored.
    void setUserInfo(const Ref<OVEsportUserModel>& user);
    void setTapForSoulGoldSupport(Block block) { tapForSoulGoldSupport_ = std::move(block); }
    void setTapForVoucherSupport(Block block) { tapForVoucherSupport_ = std::move(block); }

    // Each runs its block; only the first tap of the card counts, so one
    // card starts one amount dialog.
    void soulAction();
    void supportAction();

    const Ref<UILabel>& labelSoulTitle() const { return labelSoulTitle_; }
    const Ref<UILabel>& labelSoul() const { return labelSoul_; }
    const Ref<UILabel>& labelMoneyTitle() const { return labelMoneyTitle_; }
    const Ref<UILabel>& labelMoney() const { return labelMoney_; }
    const Ref<UIButton>& soulBtn() const { return soulBtn_; }
    const Ref<UIButton>& moneyBtn() const { return moneyBtn_; }

protected:
    void didInit() override;

private:
    Ref<OVEsportBetModel> betModel_;
    Ref<OVEsportBetOptionModel> betOptionModel_;
    Ref<OVEsportUserModel> userInfo_;
    Block tapForSoulGoldSupport_;
    Block tapForVoucherSupport_;
    Ref<UILabel> labelSoulTitle_, labelSoul_, labelMoneyTitle_, labelMoney_;
    Ref<UIButton> soulBtn_, moneyBtn_;
    bool chosen_ = false;
};
