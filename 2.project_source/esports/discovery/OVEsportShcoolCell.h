#pragma once
// A school row of the college circle and its search: the name and, for a
// player who has no school yet, "加入". The "退出" button is made but never
// shown by these pages.
#include <functional>
#include <string>

#include "base/OVBaseCell.h"

class UIButton;
class UILabel;

class OVEsportShcoolCell : public OVBaseCell {
public:
    using Block = std::function<void()>;
    static constexpr const char* kReuseIdentifier = "normalCell";

    using OVBaseCell::OVBaseCell;

    const Ref<UILabel>& nameLabel();
    const Ref<UIButton>& joinbtn();
    const Ref<UIButton>& outBtn();

    void setName(const std::string& name);
    // YES hides "加入"; "退出" stays hidden either way.
    void setIsHasJoinThisSchoolCircle(bool joined);
    void setJoinBlock(Block block) { joinBlock_ = std::move(block); }
    void setOutBlock(Block block) { outBlock_ = std::move(block); }

    void joinAction();
    void outAction();

protected:
    void setupLayout() override;

private:
    Ref<UIButton> makeButton(const std::string& title);

    Ref<UILabel> nameLabel_;
    Ref<UIButton> joinbtn_;
    Ref<UIButton> outBtn_;
    Block joinBlock_;
    Block outBlock_;
};
