#pragma once
// The author strip of every post row: round avatar with an optional verified
// badge, the name (coloured by some medals), the medal icons and a grey
// sub-information line. The host fills the texts, the avatar and the medals;
// the strip's height sets every size.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/OVView.h"

class OVUserMedalsView;
class UIColor;
class UIImageView;
class UILabel;

class OVPostCellAvatarSubView : public OVView {
public:
    using OVView::OVView;

    // Badge and name colour from the author's medal ids, in server order.
    void showVWithMedals(const std::vector<std::int64_t>& medalIds);
    // The same walk for any badge view and name label (the praiser rows, the
    // profile headers); a name without a coloured medal takes `plainNameColour`
    // (the cells' dark grey when none is given).
    static void showVWithMedals(const Ref<UIImageView>& badge, const Ref<UILabel>& name,
                                const std::vector<std::int64_t>& medalIds, Ref<UIColor> plainNameColour = nullptr);

    Ref<UIImageView> avatarImageView() const { return avatarImageView_; }
    Ref<UIImageView> vImageView() const { return vImageView_; }
    Ref<UILabel> nameLabel() const { return nameLabel_; }
    Ref<OVUserMedalsView> medalsView() const { return medalsView_; }
    Ref<UILabel> subInfoLabel() const { return subInfoLabel_; }

    // Runs on a tap on the avatar or the name.
    std::function<void()> avatarClick;
    // Where the medal row ends; the thread cell narrows it for its counters.
    void setMedalsRightInset(CGFloat inset);

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> avatarImageView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> nameLabel_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UILabel> subInfoLabel_;
    CGFloat medalsRightInset_ = 5;
};
