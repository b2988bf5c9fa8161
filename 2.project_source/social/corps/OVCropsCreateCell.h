#pragma once
// The create form's realm row: "所属区服:" over a grid of realm buttons, two
// to a line, with "无区服" (key 0) added last and marked until a tap marks
// another realm. The mark stays in place across refills.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class UICollectionView;
class UILabel;

class OVCropsCreateCell : public OVBaseCell,
                          public UICollectionViewDataSource,
                          public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kItemIdentifier = "OVAreaCollectionCell";
    static constexpr const char* kNoRealmName = "   无区服";

    using OVBaseCell::OVBaseCell;

    // 68 for no realms, else ((n + 1) / 2) × 30 + 98.
    static double getCellHeightWithServerDict(const std::map<std::string, std::string>& servers);

    void setServerDict(std::map<std::string, std::string> servers);
    void setTapForChooseArea(std::function<void(std::int64_t key)> block) { tapForChooseArea_ = std::move(block); }
    const std::vector<std::string>& dataArray() const { return dataArray_; }
    const std::optional<NSIndexPath>& lastPath() const { return lastPath_; }
    const Ref<UICollectionView>& collectionView() const { return collectionView_; }

    void setupLayout() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

private:
    std::map<std::string, std::string> serverDict_;
    std::vector<std::string> dataArray_;
    std::optional<NSIndexPath> lastPath_;
    std::function<void(std::int64_t)> tapForChooseArea_;
    Ref<UILabel> desLabel_;
    Ref<UICollectionView> collectionView_;
};
