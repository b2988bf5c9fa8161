#pragma once
// The top row of a match detail: poster with its type badge, title, state tag
// and a description that folds to one line. Its user sets the subviews.
#include <string>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVEsportMatchIntroCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchIntroCell"; }
    // Folded (showAllInfo false) the description counts as one line; never
    // lower than the poster and its margins.
    static float cellHeightWithName(const std::string& name, const std::string& info, bool showAllInfo);
    static CGFloat posterWidth();
    static CGFloat posterHeight();

    const Ref<UIImageView>& matchImageView();
    const Ref<UIImageView>& typeImageView();
    const Ref<UILabel>& nameLabel();
    const Ref<UILabel>& statuLabel();
    const Ref<UILabel>& introLabel();

    void setupLayout() override;

private:
    Ref<UIImageView> matchImageView_;
    Ref<UIImageView> typeImageView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> statuLabel_;
    Ref<UILabel> introLabel_;
};
