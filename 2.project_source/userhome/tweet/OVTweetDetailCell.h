#pragma once
// The entry at the head of its detail page: the whole text in a larger font,
// no like and comment counters, the medals right after the name.
#include "userhome/tweet/OVTweetBaseCell.h"

class OVTweetDetailCell : public OVTweetBaseCell {
public:
    explicit OVTweetDetailCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                               std::string reuseIdentifier = "OVTweetDetailCell");

    static int contentNumberOfLines() { return 0; }
    static double detailFontSize();
    static double cellHeightWithPostModel(const Ref<NSObject>& model, double headerSpaceHeight = 10);

    void layoutSubviews() override;

protected:
    void setupLayout() override;
    int cellContentNumberOfLines() const override { return contentNumberOfLines(); }
    double cellDetailFontSize() const override { return detailFontSize(); }
};
