#pragma once
// A group of keys of the emoticon keyboard (one tab): its keys in order, the
// size and spacing of its key grid, the cell each key is shown in and the
// tab's pictures.
#include <functional>
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class EmoticonsKeyboardKeyCell;
class EmoticonsKeyboardKeyItem;
class UIImage;

struct EmoticonsKeyboardKeysLayout {
    CGSize itemSize{45, 45};
    CGFloat itemSpacing = 8;
    CGFloat lineSpacing = 8;
    UIEdgeInsets pageInsets{10, 10, 10, 10};
};

class EmoticonsKeyboardKeyItemGroup : public NSObject {
public:
    using KeyCellFactory = std::function<Ref<EmoticonsKeyboardKeyCell>()>;

    EmoticonsKeyboardKeyItemGroup() = default;

    const std::vector<Ref<EmoticonsKeyboardKeyItem>>& keyItems() const { return keyItems_; }
    void setKeyItems(std::vector<Ref<EmoticonsKeyboardKeyItem>> items) { keyItems_ = std::move(items); }
    const EmoticonsKeyboardKeysLayout& keyItemsLayout() const { return layout_; }
    void setKeyItemsLayout(const EmoticonsKeyboardKeysLayout& layout) { layout_ = layout; }
    // Null: the plain key cell.
    const KeyCellFactory& keyItemCellFactory() const { return cellFactory_; }
    void setKeyItemCellFactory(KeyCellFactory factory) { cellFactory_ = std::move(factory); }
    const Ref<UIImage>& image() const { return image_; }
    void setImage(const Ref<UIImage>& image) { image_ = image; }
    const Ref<UIImage>& selectedImage() const { return selectedImage_; }
    void setSelectedImage(const Ref<UIImage>& image) { selectedImage_ = image; }

    Ref<EmoticonsKeyboardKeyCell> makeKeyCell() const;

private:
    std::vector<Ref<EmoticonsKeyboardKeyItem>> keyItems_;
    EmoticonsKeyboardKeysLayout layout_;
    KeyCellFactory cellFactory_;
    Ref<UIImage> image_;
    Ref<UIImage> selectedImage_;
};
