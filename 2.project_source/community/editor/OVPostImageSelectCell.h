#pragma once
// One tile of the picture panel: the picture, and a delete badge over its
// top-right corner.
#include <functional>

#include "uikit/UICollectionViewCell.h"

class UIButton;
class UIImageView;

class OVPostImageSelectCell : public UICollectionViewCell {
public:
    using DeleteImageCell = std::function<void(const Ref<OVPostImageSelectCell>& cell)>;

    explicit OVPostImageSelectCell(const CGRect& frame = CGRect());

    const Ref<UIImageView>& backImageView() const { return backImageView_; }
    const Ref<UIButton>& deleteButton() const { return deleteButton_; }
    void setDeleteImageCell(DeleteImageCell block) { deleteImageCell_ = std::move(block); }
    void deleteClick();

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> backImageView_;
    Ref<UIButton> deleteButton_;
    DeleteImageCell deleteImageCell_;
};
