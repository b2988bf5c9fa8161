#pragma once
// The bar above the amateur match list: a type and a state drop-down button
// and, at the right, the list/map switch. It keeps no filter of its own: the
// owner gives titles and states and hears every tap through the three
// blocks. At most one drop-down button is open at a time, and every change a
// tap makes to a drop-down button reaches its block.
#include <functional>
#include <string>

#include "base/OVView.h"

class UIButton;

class OVEsportMatchFoundHeaderView : public OVView {
public:
    using SelectedBlock = std::function<void(bool selected)>;

    SelectedBlock firtBtnClick;
    SelectedBlock secondBtnClick;
    SelectedBlock statuBtnClick;

    void setFirstBtnTitle(const std::string& title);
    void setSecondBtnTitle(const std::string& title);
    // Without calling any block.
    void setFirstBtnSelected(bool selected);
    void setSecondBtnSelected(bool selected);
    void setStatuBtnSelected(bool selected);

    void firstBtnTap();
    void secondBtnTap();
    void statuBtnTap();

    const Ref<UIButton>& firstBtn() const { return firstBtn_; }
    const Ref<UIButton>& secondBtn() const { return secondBtn_; }
    const Ref<UIButton>& statuBtn() const { return statuBtn_; }

    // Puts the button's image right of its title.
    static void changedButtonImageTitlePosition(const Ref<UIButton>& button);

protected:
    void didInit() override;

private:
    Ref<UIButton> makeDropDownButton();

    Ref<UIButton> firstBtn_;
    Ref<UIButton> secondBtn_;
    Ref<UIButton> statuBtn_;
};
