#pragma once
// One team in the schedule and bracket cells: its logo, a state mark
// (promotion or win) over the top-right corner and its name under the logo.
// It holds no data; its owner sizes it and fills the three parts.
#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVMatchScheduleClanSubView : public OVView {
public:
    static constexpr const char* kPlaceholderLogo = "match_schedule_xteam.png";

    const Ref<UIImageView>& clanIcon() const { return clanIcon_; }
    const Ref<UIImageView>& scheduleStatu() const { return scheduleStatu_; }
    const Ref<UILabel>& clanName() const { return clanName_; }

    // Name or "-", the logo address (placeholder while loading or without
    // one) and the state mark picture ("" for none).
    void fill(const std::string& name, const std::string& logo, const std::string& mark);

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> clanIcon_;
    Ref<UIImageView> scheduleStatu_;
    Ref<UILabel> clanName_;
};
