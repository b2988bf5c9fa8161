/*
 * Reuses the rate header's layout with earnings texts, hides the explanation line, and adds the
 * coin unit before passing the figures to setRankInfo.
 */
#include "esports/guessrecord/OVEsportGuessListHeaderView.h"

#include "uikit/UILabel.h"

void OVEsportGuessListHeaderView::didInit() {
    OVEsportGuessRateListHeaderView::didInit();
    topTitle()->setText("我的竞猜总收益:");
    topText()->setText("0 魂币");
    bottomTitle()->setText("我的竞猜收益排行:");
    descText()->setText("");
    descText()->setHidden(true);
}

void OVEsportGuessListHeaderView::setIncome(const std::string& income, const std::optional<std::string>& rank) {
    setRankInfo(income + " 魂币", rank);
}
