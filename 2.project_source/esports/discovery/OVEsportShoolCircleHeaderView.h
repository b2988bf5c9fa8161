#pragma once
// The bar above the school list: "全国" and the city's name, exactly one of
// them selected. A tap on the unselected one selects it and runs its block;
// a tap on the selected one does nothing.
#include <functional>
#include <optional>
#include <string>

#include "base/OVView.h"

class UIButton;

class OVEsportShoolCircleHeaderView : public OVView {
public:
    using Block = std::function<void()>;
    static constexpr CGFloat kHeight = 44;
    static constexpr CGFloat kCityButtonMaxWidth = 120;
    static constexpr CGFloat kCountryButtonWidth = 80;

    explicit OVEsportShoolCircleHeaderView(const CGRect& frame = CGRect());

    const Ref<UIButton>& mapBtn() const { return mapBtn_; }
    const Ref<UIButton>& listBtn() const { return listBtn_; }
    void setCountryClickBlcok(Block block) { countryClickBlcok_ = std::move(block); }
    void setCityClickBlcok(Block block) { cityClickBlcok_ = std::move(block); }

    // Selects without running a block.
    void selectCountry(bool country);
    // " 未知 " without a name.
    void setAddr(const std::optional<std::string>& name);

    void countryClick();
    void cityClick();

protected:
    void didInit() override;

private:
    Ref<UIButton> makeButton(const std::string& title);

    Ref<UIButton> mapBtn_;
    Ref<UIButton> listBtn_;
    Block countryClickBlcok_;
    Block cityClickBlcok_;
};
