/*
 * Derives the tile size from the screen; 320 points wide gives 145 by 115.9375.
 */
#include "news/OVInfoVideoSizes.h"

#include "uikit/UIScreen.h"

namespace OVInfoVideoSizes {

CGSize tileSize() {
    const double width = (UIScreen::mainScreen()->bounds().width() - 30) / 2;
    return CGSize{width, (width - 10) * 9 / 16 + 40};
}

}  // namespace OVInfoVideoSizes
