#pragma once
// One row of an earnings ranking: place (or a medal over it), round avatar,
// nickname and the earnings text, all shown as given. Taps on the avatar and
// on the name run their callbacks when set.
#include <string>

#include "esports/betinfo/OVEsportRankedPlayerCell.h"

class OVEsportGuessListCell : public OVEsportRankedPlayerCell {
public:
    explicit OVEsportGuessListCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                   std::string reuseIdentifier = "");

    static float getHeight() { return 55; }

    void setupLayout() override;

    const Ref<UILabel>& income() const { return valueLabel(); }

protected:
    // Where backView sits in the content view: flush here.
    virtual CGFloat backViewInset() const { return 0; }
};
