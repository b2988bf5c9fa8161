#pragma once
// Frame accessors by edge, centre and size, and decoration helpers of every
// view (category OVView): rounded corners, borders, hair-line separators, a
// dashed line and the empty-data tip. Setters change only what their name
// says and keep the rest of the frame.
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIColor;
class UIImage;
class UILabel;
class UIView;

namespace UIView_OVView {

inline constexpr CGFloat kHairLine = 0.5;
inline constexpr std::int64_t kSeparatorLineTag = 1007;
inline constexpr const char* kDefaultSeparatorHex = "0xc8c7cc";
inline constexpr const char* kNoDataText = "暂无数据";
inline constexpr const char* kNoDataDefaultImage = "login_profile_img";

CGFloat originX(const UIView& view);
void setOriginX(UIView& view, CGFloat x);
CGFloat originY(const UIView& view);
void setOriginY(UIView& view, CGFloat y);
inline CGFloat leftX(const UIView& view) { return originX(view); }
inline void setLeftX(UIView& view, CGFloat x) { setOriginX(view, x); }
inline CGFloat topY(const UIView& view) { return originY(view); }
inline void setTopY(UIView& view, CGFloat y) { setOriginY(view, y); }
CGFloat rightX(const UIView& view);
// Moves the view so that its right edge lands on x; the width stays.
void setRightX(UIView& view, CGFloat x);
CGFloat bottomY(const UIView& view);
void setBottomY(UIView& view, CGFloat y);
CGFloat centerX(const UIView& view);
void setCenterX(UIView& view, CGFloat x);
CGFloat centerY(const UIView& view);
void setCenterY(UIView& view, CGFloat y);
CGFloat ov_width(const UIView& view);
void setOv_width(UIView& view, CGFloat width);
CGFloat ov_height(const UIView& view);
void setOv_height(UIView& view, CGFloat height);
CGPoint origin(const UIView& view);
void setOrigin(UIView& view, CGPoint origin);
CGSize ov_size(const UIView& view);
void setOv_size(UIView& view, CGSize size);
inline void setX(UIView& view, CGFloat x) { setOriginX(view, x); }
inline void setY(UIView& view, CGFloat y) { setOriginY(view, y); }
inline void setWidth(UIView& view, CGFloat width) { setOv_width(view, width); }
inline void setHeight(UIView& view, CGFloat height) { setOv_height(view, height); }
inline void setSize(UIView& view, CGSize size) { setOv_size(view, size); }

void removeAllSubviews(UIView& view);
// Removes every direct subview with that tag.
void removeViewWithTag(UIView& view, std::int64_t tag);
// The layer clips to its bounds with that corner radius.
void setCornerRadius(UIView& view, CGFloat radius);
void setBorderWidthAndColor(UIView& view, CGFloat width, const Ref<UIColor>& color);

// Lines held by auto layout to the view's edges, 0.5 thick.
void addBottomLine(const Ref<UIView>& view);
void addBottomLineWithColor(const Ref<UIView>& view, const Ref<UIColor>& color);
void addRightLineWithColor(const Ref<UIView>& view, const Ref<UIColor>& color);

// Separators placed once by frame at the top and/or bottom, as wide as the
// main screen minus the left space and tagged 1007; earlier ones go first.
void addLineUpAndDown(UIView& view, bool top, bool bottom);
void addLineUpAndDown(UIView& view, bool top, bool bottom, const Ref<UIColor>& color, CGFloat leftSpace = 0);
// A new line view (not added anywhere) at y, screen-wide minus the left space.
Ref<UIView> lineViewWithPointYY(CGFloat y);
Ref<UIView> lineViewWithPointYY(CGFloat y, const Ref<UIColor>& color, CGFloat leftSpace = 0);

// A dashed line across the view's middle, as long as the view is wide and as
// thick as it is high.
void drawDashLine(UIView& view, int lineLength, int lineSpacing, const Ref<UIColor>& color);

// The empty-data tip attached to the view (none until first asked to show or hide).
Ref<UILabel> noDataTip(const UIView& view);
void setNoDataTip(const UIView& view, const Ref<UILabel>& tip);
// The tip is made at the first call (title and image count only then);
// show adds it centred, 200 × 50; hide removes it from the view.
void showNoDataTip(const Ref<UIView>& view, bool show, const std::string* title, const Ref<UIImage>& image);
void showNoDataTip(const Ref<UIView>& view, bool show, const std::string* title);

}  // namespace UIView_OVView
