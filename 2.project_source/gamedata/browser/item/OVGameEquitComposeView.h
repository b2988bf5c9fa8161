#pragma once
// How an item is made, one level deep, as one centred row: the item, an
// arrow, its parts joined by plus signs, and a gold tile with the extra fee
// when making it costs more than its parts. A tap on a part is reported.
#include <cstdint>
#include <vector>

#include "base/OVView.h"
#include "gamedata/browser/item/OVGameEquitComposeViewDelegate.h"

class OVItemImageView;
class OVItemModel;
class UIImageView;

class OVGameEquitComposeView : public OVView {
public:
    struct Sizes {
        double imgSize, margin, itemSize;
    };

    void setItemModel(const Ref<OVItemModel>& item) { itemModel_ = item; }
    const Ref<OVItemModel>& itemModel() const { return itemModel_; }
    void setDelegate(Weak<OVGameEquitComposeViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void buildComposeView();

    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<OVItemImageView>& sourceImgView() const { return sourceImgView_; }
    const std::vector<Ref<OVItemImageView>>& composeImgViews() const { return composeImgViews_; }
    const std::vector<Ref<UIImageView>>& addImgViews() const { return addImgViews_; }
    double imgSize() const { return sizes_.imgSize; }
    double margin() const { return sizes_.margin; }
    double itemSize() const { return sizes_.itemSize; }

    // The extra gold: the price less the parts' prices, when it is at least
    // 1 and below the price; otherwise none (0).
    static std::int64_t synthesisFee(const OVItemModel& item);
    // Tile and icon sizes for n tiles before the screen-class scaling.
    static Sizes sizesForTileCount(std::size_t tiles);
    void clickItemImageView(const OVItemImageView& tile);

protected:
    void didInit() override;

private:
    void setupLayoutMoreThanTwo();
    Ref<OVItemModel> itemModel_;
    Weak<OVGameEquitComposeViewDelegate> delegate_;
    Ref<UIView> contentView_;
    Ref<OVItemImageView> sourceImgView_;
    Ref<UIImageView> equitImgView_;
    std::vector<Ref<OVItemImageView>> composeImgViews_;
    std::vector<Ref<UIImageView>> addImgViews_;
    std::size_t partCount_ = 0;
    Sizes sizes_{50, 10, 24};
};
