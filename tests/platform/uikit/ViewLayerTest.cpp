/*
 * Checks layer defaults, value clamping, the link between frame, anchor and position, sublayer
 * order, and the shapes built by bezier paths. The tests mostly use layers and paths directly; a
 * view appears where its subviews' layers have to share one list with layers added by hand.
 * Expected numbers follow from a y axis that points down.
 */
#include <gtest/gtest.h>

#include "uikit/CAGradientLayer.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIView.h"

TEST(ViewLayerTest, DefaultsAndClamping) {
    auto layer = CALayer::layer();
    EXPECT_EQ(layer->anchorPoint(), (CGPoint{0.5, 0.5}));
    EXPECT_EQ(layer->shadowOffset(), (CGSize{0, -3}));
    EXPECT_EQ(layer->shadowRadius(), 3);
    EXPECT_EQ(layer->shadowOpacity(), 0);
    EXPECT_TRUE(colorsEqual(layer->borderColor(), UIColor::blackColor()));
    // Out-of-range values are pulled to the nearest limit instead of being refused: -4 becomes 0
    // here, and an opacity of 2 becomes 1 below.
    layer->setCornerRadius(-4);
    EXPECT_EQ(layer->cornerRadius(), 0);
    layer->setShadowOpacity(2);
    EXPECT_EQ(layer->shadowOpacity(), 1);
}

TEST(ViewLayerTest, FrameFollowsAnchorAndPosition) {
    auto layer = CALayer::layer();
    layer->setFrame({10, 20, 100, 40});
    // The position is where the anchor lies in the superlayer: 10 + 0.5 * 100 and 20 + 0.5 * 40.
    EXPECT_EQ(layer->position(), (CGPoint{60, 40}));
    // Moving the anchor leaves the position at (60, 40), so the frame jumps to put its top left
    // corner there.
    layer->setAnchorPoint({0, 0});
    EXPECT_EQ(layer->frame(), (CGRect{60, 40, 100, 40}));
    layer->setFrame({0, 0, 10, 10});
    EXPECT_EQ(layer->position(), (CGPoint{0, 0}));
}

TEST(ViewLayerTest, SublayersAddInsertAndRemove) {
    auto root = CALayer::layer();
    // Declared with the base type so that the three different kinds fit into the one list type
    // compared below.
    Ref<CALayer> a = CALayer::layer(), b = CAShapeLayer::layer(), c = CAGradientLayer::layer();
    root->addSublayer(a);
    root->addSublayer(b);
    root->insertSublayerBelow(c, b);
    EXPECT_EQ(root->sublayers(), (std::vector<Ref<CALayer>>{a, c, b}));
    // a is already a sublayer, so it is moved and not listed twice.
    root->insertSublayerAbove(a, b);
    EXPECT_EQ(root->sublayers(), (std::vector<Ref<CALayer>>{c, b, a}));
    c->removeFromSuperlayer();
    EXPECT_EQ(c->superlayer(), nullptr);
    EXPECT_EQ(root->sublayers().size(), 2u);
    // Extra layers on a view's layer stay below later subviews.
    auto view = New<UIView>();
    Ref<CALayer> gradient = CAGradientLayer::layer();
    view->layer()->addSublayer(gradient);
    auto child = New<UIView>();
    view->addSubview(child);
    EXPECT_EQ(view->layer()->sublayers(), (std::vector<Ref<CALayer>>{gradient, child->layer()}));
    auto under = New<UIView>();
    // Index 0 counts subviews, not layers: the new layer goes below child's layer but stays above
    // the gradient.
    view->insertSubview(under, 0);
    EXPECT_EQ(view->layer()->sublayers(), (std::vector<Ref<CALayer>>{gradient, under->layer(), child->layer()}));
}

TEST(ViewLayerTest, ShapeAndGradientLayers) {
    auto shape = CAShapeLayer::layer();
    EXPECT_TRUE(colorsEqual(shape->fillColor(), UIColor::blackColor()));
    EXPECT_EQ(shape->strokeColor(), nullptr);
    // Both stroke ends are held within 0 to 1, so 1.5 reads back as 1 and -1 as 0.
    shape->setStrokeEnd(1.5);
    shape->setStrokeStart(-1);
    EXPECT_EQ(shape->strokeEnd(), 1);
    EXPECT_EQ(shape->strokeStart(), 0);
    shape->setPath(UIBezierPath::bezierPathWithOvalInRect({0, 0, 20, 10}));
    // The box follows the drawn curve; counting control points outside the oval would make it
    // larger than 20 by 10.
    CGRect b = shape->path()->bounds();
    EXPECT_NEAR(b.size.width, 20, 1e-9);
    EXPECT_NEAR(b.size.height, 10, 1e-9);

    auto gradient = CAGradientLayer::layer();
    // By default the gradient runs from the middle of the top edge to the middle of the bottom
    // edge, in unit coordinates.
    EXPECT_EQ(gradient->startPoint(), (CGPoint{0.5, 0}));
    EXPECT_EQ(gradient->endPoint(), (CGPoint{0.5, 1}));
    gradient->setColors({UIColor::redColor(), UIColor::blueColor()});
    gradient->setLocations({0, 1});
    EXPECT_EQ(gradient->colors().size(), 2u);
}

TEST(ViewLayerTest, BezierPaths) {
    auto rect = UIBezierPath::bezierPathWithRect({1, 2, 3, 4});
    EXPECT_EQ(rect->bounds(), (CGRect{1, 2, 3, 4}));
    EXPECT_EQ(rect->elements().size(), 5u);  // move, 3 lines, close
    auto rounded = UIBezierPath::bezierPathWithRoundedRect({0, 0, 100, 20}, 50);  // radius clamped to 10
    EXPECT_NEAR(rounded->bounds().minX(), 0, 1e-9);
    EXPECT_NEAR(rounded->bounds().maxX(), 100, 1e-9);
    EXPECT_NEAR(rounded->bounds().maxY(), 20, 1e-9);
    auto arc = UIBezierPath::bezierPathWithArcCenter({0, 0}, 10, 0, M_PI, true);  // lower half (y down)
    CGPoint end = arc->currentPoint();
    EXPECT_NEAR(end.x, -10, 1e-9);
    EXPECT_NEAR(end.y, 0, 1e-9);
    // From angle 0 clockwise to pi the arc passes through (0, 10), so its box reaches down to
    // about 10 and not above 0.
    EXPECT_GT(arc->bounds().maxY(), 9);
    EXPECT_LT(arc->bounds().minY(), 1e-9);
    auto path = UIBezierPath::bezierPath();
    EXPECT_TRUE(path->isEmpty());
    path->moveToPoint({0, 0});
    path->addLineToPoint({10, 0});
    // The end point comes first and the control point second, so the curve ends at (10, 10).
    path->addQuadCurveToPoint({10, 10}, {20, 5});
    path->closePath();
    // Closing returns the current point to the start of the subpath, not to the end of the last
    // curve.
    EXPECT_EQ(path->currentPoint(), (CGPoint{0, 0}));
    path->applyTransform(CGAffineTransform::makeTranslation(5, 5));
    EXPECT_EQ(path->bounds().origin, (CGPoint{5, 5}));
}
