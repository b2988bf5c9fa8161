#pragma once
// A notice row: the sender's avatar, name, medals and verified badge with
// the time under the name, and the notice text below. The avatar and the
// name run clickAvatar.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"
#include "core/ValueFwd.h"

class OVPostCellAvatarSubView;
class OVUserMedalsView;
class UIImageView;
class UILabel;

class OVMessageBaseCell : public OVBaseCell {
public:
    // The avatar: 10 from the content view's top and left, 36 square, the V
    // badge on its bottom-right corner (0.4 of its side); the text 5 below it.
    static constexpr CGFloat kAvatarInset = 10;
    static constexpr CGFloat kAvatarSide = 36;
    static constexpr CGFloat kMessageTextTop = kAvatarInset + kAvatarSide + 5;
    static constexpr CGFloat kMessageFontSize = 14;

    using OVBaseCell::OVBaseCell;

    Ref<UIImageView> avator() const;
    Ref<UILabel> nameLabel() const;
    Ref<OVUserMedalsView> medalsView() const;
    Ref<UIImageView> vImageView() const;
    const Ref<UILabel>& msgLabel() const { return msgLabel_; }
    const Ref<OVPostCellAvatarSubView>& authorView() const { return authorView_; }

    void showMedals(const Value& medals);
    void showVWithMedals(const Value& medals);
    // Unix seconds, shown as a relative time.
    void setTime(double unixSeconds);
    std::function<void()> clickAvatar;

    // The row height for a notice text at the screen's width.
    static CGFloat getHeightWithMsg(const std::string& msg);
    static CGFloat messageTextHeight(const std::string& msg);

    void setupLayout() override;
    void layoutSubviews() override;

private:
    Ref<OVPostCellAvatarSubView> authorView_;
    Ref<UILabel> msgLabel_;
};
