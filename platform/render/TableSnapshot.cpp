#include "render/TableSnapshot.h"

#include "render/ViewRenderer.h"
#include "uikit/UITableView.h"

namespace table_snapshot {

Ref<UIImage> imageOfWholeTable(const Ref<UITableView>& table, CGFloat scale) {
    if (!table) return nullptr;
    table->layoutIfNeeded();
    const CGRect savedFrame = table->frame();
    const CGPoint savedOffset = table->contentOffset();
    const CGFloat height = table->contentSize().height;
    if (savedFrame.size.width <= 0 || height <= 0) return nullptr;
    // Tall enough that every row is on screen: the table makes the cells of
    // rows that were scrolled away.
    table->setFrame({savedFrame.origin.x, savedFrame.origin.y, savedFrame.size.width, height});
    table->setContentOffset({0, 0});
    // Only the table's own layout: solving the window's constraints again would
    // pin a constrained table back to its on-screen height.
    table->layoutSubviews();
    auto image = ViewRenderer::renderToImage(table, scale);
    table->setFrame(savedFrame);
    table->setContentOffset(savedOffset);
    table->layoutIfNeeded();
    return image;
}

}  // namespace table_snapshot
