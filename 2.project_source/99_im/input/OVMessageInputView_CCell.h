#pragma once
// A picked photo's thumbnail with a round delete button at its top right.
// The photo is looked up again in the library off the main thread; when the
// library gives nothing, the record's image address is loaded instead.
#include <functional>

#include "uikit/UICollectionViewCell.h"

class OVMessageInputView_Media;
class UIButton;
class UIImageView;

class OVMessageInputView_CCell : public UICollectionViewCell {
public:
    using DeleteBlock = std::function<void(const Ref<OVMessageInputView_Media>& media)>;

    explicit OVMessageInputView_CCell(const CGRect& frame = CGRect());

    void setDeleteBlock(DeleteBlock block) { deleteBlock_ = std::move(block); }
    const Ref<OVMessageInputView_Media>& media() const { return media_; }
    // More than two picked: the library's thumbnail, else its full picture.
    void setCurMediaAndTotalCount(const Ref<OVMessageInputView_Media>& media, int totalCount);
    void deleteBtnClicked();

    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UIButton>& deleteBtn() const { return deleteBtn_; }

private:
    void showLookedUp(const Ref<OVMessageInputView_Media>& media, const Ref<UIImage>& image);

    DeleteBlock deleteBlock_;
    Ref<OVMessageInputView_Media> media_;
    Ref<UIImageView> imgView_;
    Ref<UIButton> deleteBtn_;
};
