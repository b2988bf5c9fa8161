#pragma once
// Display sizes of pictures for a width and a height limit, and the
// height-to-width ratio of pictures loaded from an address, so a later
// layout sizes them before they load again. Main thread only.
#include <map>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIImage;

class ImageSizeManager : public NSObject {
public:
    static Ref<ImageSizeManager> shareManager();

    // Keeps height ÷ width for a source that has none yet.
    void saveImage(const std::optional<std::string>& src, CGSize size);
    // The kept ratio, or 1.
    float sizeOfImage(const std::optional<std::string>& src) const;
    bool hasSrc(const std::optional<std::string>& src) const;

    static CGSize sizeWithImageH_W(double ratio, double width);
    CGSize sizeWithSrc(const std::optional<std::string>& src, double width, double maxHeight) const;
    static CGSize sizeWithImage(const Ref<UIImage>& image, double width, double maxHeight);
    CGSize sizeWithSrc(const std::optional<std::string>& src, double width, double maxHeight, double minWidth) const;

    const std::map<std::string, float>& imageSizeDict() const { return imageSizeDict_; }

private:
    std::map<std::string, float> imageSizeDict_;
};
