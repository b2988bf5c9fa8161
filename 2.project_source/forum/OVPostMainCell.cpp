/*
 * Shows modules as a two-column grid of tiles and reports taps through clickPostBlock.
 * setModuleArrayDatas stores the modules, rebuilds the tiles only when their number changes, and
 * then fills them in. Frames are set in layoutSubviews alone, so a rebuild has to ask for a
 * layout.
 */
#include "forum/OVPostMainCell.h"

#include "6_util/UIColor+HexString.h"
#include "community/model/OVPostMainModuleModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVModuleView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVPostMainCell);

namespace {
// Used for both the cell's height and the tile frames, which keeps the two in agreement.
constexpr double kBoardTileHeight = 132;
}  // namespace

OVPostMainCell::OVPostMainCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

double OVPostMainCell::getHeightWithModules(std::int64_t count) {
    if (count <= 0) return 0;
    // The integer division rounds an odd count up to a full row: 5 modules give 6 / 2 = 3 rows and
    // 396 points, 4 give 5 / 2 = 2 rows and 264.
    return static_cast<double>((count + 1) / 2) * kBoardTileHeight;
}

void OVPostMainCell::setModuleArrayDatas(const std::vector<Ref<OVPostMainModuleModel>>& modules) {
    moduleArrays_ = modules;
    // With an equal count the existing tiles are reused and only their content changes.
    if (modules.size() != moduleViews_.size()) rebuildUIView();
    buildData();
}

void OVPostMainCell::rebuildUIView() {
    moduleViews_.clear();
    rowLines_.clear();
    for (const auto& view : contentView()->subviews()) view->removeFromSuperview();
    Weak<OVPostMainCell> weakSelf = std::static_pointer_cast<OVPostMainCell>(selfRef());
    auto grey = UIColor_HexString::colorWithHexString("0xe2e2e2");
    for (std::size_t i = 0; i < moduleArrays_.size(); ++i) {
        auto tile = New<OVModuleView>();
        tile->setTag(static_cast<std::int64_t>(i));
        // The tap holds the index, not the module, so a reused tile reports the module now in that
        // place.
        tile->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf, i](UIGestureRecognizer&) {
            if (auto self = weakSelf.lock()) self->postMainModuleTap(i);
        }));
        contentView()->addSubview(tile);
        moduleViews_.push_back(tile);
        // A line follows each full row that has another tile after it: 4 tiles get one line, 5 get
        // two.
        if (i % 2 == 1 && i + 1 < moduleArrays_.size()) {
            auto line = New<UIView>();
            line->setBackgroundColor(grey);
            contentView()->addSubview(line);
            rowLines_.push_back(line);
        }
    }
    middleLine_ = New<UIView>();
    middleLine_->setBackgroundColor(grey);
    contentView()->addSubview(middleLine_);
    setNeedsLayout();
}

void OVPostMainCell::buildData() {
    for (std::size_t i = 0; i < moduleViews_.size() && i < moduleArrays_.size(); ++i) {
        const auto& module = moduleArrays_[i];
        const auto& tile = moduleViews_[i];
        // A null entry keeps its place in the grid but fills nothing in.
        if (!module) continue;
        UIImageView_WebCache::setImageWithURL(tile->icon(), module->icon, nullptr);
        tile->desc()->setText(module->desc);
        tile->isNew()->setHidden(module->isNew < 1);
    }
}

void OVPostMainCell::postMainModuleTap(std::size_t index) {
    // The index is checked against the current modules, and without a block set the tap does
    // nothing.
    if (clickPostBlock && index < moduleArrays_.size()) clickPostBlock(moduleArrays_[index]);
}

void OVPostMainCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat half = b.width() / 2;
    for (std::size_t i = 0; i < moduleViews_.size(); ++i) {
        const auto row = static_cast<CGFloat>(i / 2);
        // Tile 3 lands in row 1 on the right half, with its top at 132.
        moduleViews_[i]->setFrame(CGRect{i % 2 == 0 ? 0 : half, row * kBoardTileHeight, half, kBoardTileHeight});
    }
    for (std::size_t r = 0; r < rowLines_.size(); ++r) {
        rowLines_[r]->setFrame(CGRect{10, static_cast<CGFloat>(r + 1) * kBoardTileHeight, b.width() - 20, 1});
    }
    // No line exists until the first rebuild, and a cell lower than 20 points gets height 0
    // instead of a negative one.
    if (middleLine_) middleLine_->setFrame(CGRect{half, 10, 1, std::max<CGFloat>(0, b.height() - 20)});
}
