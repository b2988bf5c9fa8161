/*
 * Makes the fill black once the base layer's own setup is done.
 */
#include "uikit/CAShapeLayer.h"

#include "uikit/UIColor.h"

void CAShapeLayer::didInit() {
    CALayer::didInit();
    fillColor_ = UIColor::blackColor();
}
