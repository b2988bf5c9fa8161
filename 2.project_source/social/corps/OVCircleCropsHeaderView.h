#pragma once
// The bar above the school-circle team list: the tabs "已有战队" and
// "战队招募" (exactly one selected) and the realm button. It keeps only its
// selection and reports taps through blocks; the host loads and filters.
#include <functional>
#include <string>

#include "base/OVView.h"

class UIButton;

class OVCircleCropsHeaderView : public OVView {
public:
    using Block = std::function<void()>;
    using AreaBlock = std::function<void(const Ref<UIButton>&)>;

    explicit OVCircleCropsHeaderView(const CGRect& frame = CGRect());

    const Ref<UIButton>& alreadyBtn();
    const Ref<UIButton>& recuitBtn();
    const Ref<UIButton>& chooseBtn();

    void setAreaChooseBlock(AreaBlock block) { areaChooseBlock_ = std::move(block); }
    void setTapForAlreadyHave(Block block) { tapForAlreadyHave_ = std::move(block); }
    void setTapForRecruit(Block block) { tapForRecruit_ = std::move(block); }

    // Selects a tab without running its block.
    void selectedAlreadyBtn(bool already);
    // An empty name keeps the title shown.
    void setAreaName(const std::string& name);

    void alreadyClick();
    void recuitClick();
    void areaChoose();

protected:
    void didInit() override;

private:
    Ref<UIButton> makeTab(const std::string& title);

    Ref<UIButton> alreadyBtn_;
    Ref<UIButton> recuitBtn_;
    Ref<UIButton> chooseBtn_;
    AreaBlock areaChooseBlock_;
    Block tapForAlreadyHave_;
    Block tapForRecruit_;
};
