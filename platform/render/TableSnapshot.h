#pragma once
// A table drawn whole into one picture: header, every section and every row
// (the ones scrolled off too), footer, as wide as the table. The table is
// laid out at its content's height for the drawing and put back as it was
// (frame, offset, visible rows) afterwards.
#include "uikit/UIImage.h"

class UITableView;

namespace table_snapshot {

// At `scale` pixels per point; null for a table without width or content,
// or one too large to draw (see ViewRenderer::renderToImage).
Ref<UIImage> imageOfWholeTable(const Ref<UITableView>& table, CGFloat scale);

}  // namespace table_snapshot
