#pragma once
// One chat media item in a collection: a picture, or the address of one. A
// picture shows at once at its display size (half the screen wide, at most
// half the screen high); an address shows square (or at the fixed size of the
// single-item cell) until it has loaded, then the new height is reported as a
// difference from the square. Main thread only.
#include <functional>

#include "uikit/UICollectionViewCell.h"

class UIImageView;

class OVChatMessageMediaItemCCell : public UICollectionViewCell {
public:
    static constexpr const char* kSingleReuseIdentifier = "MessageMediaItemCCell_Single";
    // Told the change in height (points) once an address's picture is in.
    using RefreshBlock = std::function<void(double heightDifference)>;

    explicit OVChatMessageMediaItemCCell(const CGRect& frame = CGRect());

    void setRefreshMessageMediaCCellBlock(RefreshBlock block) { refreshBlock_ = std::move(block); }
    // A UIImage, a ValueObject holding an address, or anything else (only kept).
    void setCurObj(const Ref<NSObject>& object);
    const Ref<NSObject>& curObj() const { return curObj_; }
    const Ref<UIImageView>& imgView() const { return imgView_; }

    // A picture's display size, a voice's (half the screen by 40), an
    // address's by its remembered ratio; (0, 0) for anything else.
    static CGSize ccellSizeWithObj(const Ref<NSObject>& object);
    // A square of 100 points on a 320-point-wide screen.
    static CGSize monkeyCcellSize();

private:
    void loadAddress(const std::string& url);

    RefreshBlock refreshBlock_;
    Ref<NSObject> curObj_;
    Ref<UIImageView> imgView_;
};
