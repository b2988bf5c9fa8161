#pragma once
// The column titles above a per-bet ranking: "排名", "昵称", "本场收益", in
// line with the little rows below it.
#include "base/OVBaseCell.h"

class OVEsportGuessListSectionView;

class OVEsportGuessListSectionCell : public OVBaseCell {
public:
    explicit OVEsportGuessListSectionCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                          std::string reuseIdentifier = "");

    static float getHeight() { return 35; }

    void setupLayout() override;
    const Ref<OVEsportGuessListSectionView>& sectionView() const { return sectionView_; }

private:
    Ref<OVEsportGuessListSectionView> sectionView_;
};
