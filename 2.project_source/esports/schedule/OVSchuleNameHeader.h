#pragma once
// The section header of a league's schedule: the stage's name, bold and
// centred, in the stage type's colour on the page grey.
#include <cstdint>
#include <string>

#include "uikit/UITableViewHeaderFooterView.h"

class OVEsportScheduModel;
class UILabel;

class OVSchuleNameHeader : public UITableViewHeaderFooterView {
public:
    static constexpr CGFloat kHeight = 30;
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;

    // Green for the group stage (and any unknown type), blue, orange and red
    // for the eight-team stage, the semi-finals and the final.
    static std::string colourOfType(std::int64_t type);

    void setInfoWithModel(const Ref<OVEsportScheduModel>& stage);
    const Ref<UILabel>& schdulName() const { return schdulName_; }
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UILabel> schdulName_;
};
