#include "esports/guessrecord/OVEsportGuessRankMainNewVC.h"

#include "container/OVSegmentPageViewController.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportGameModel.h"
#include "widgets/OVNormalMenuPickerView.h"

OV_REGISTER_CLASS(OVEsportGuessRankMainNewVC);

void OVEsportGuessRankMainNewVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("竞猜排行榜");
}
std::vector<std::string> OVEsportGuessRankMainNewVC::getMenuTitles() const { return {"全部赛事"}; }
void OVEsportGuessRankMainNewVC::selectTitleAtIndex(std::size_t) {}
void OVEsportGuessRankMainNewVC::shareEsportList() {}
void OVEsportGuessRankMainNewVC::openPicker() {}
