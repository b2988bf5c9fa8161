#pragma once
// One key of the emoticon keyboard: what it shows (a title, a picture) and
// the text it types into the attached input.
#include <string>

#include "core/NSObject.h"

class UIImage;

class EmoticonsKeyboardKeyItem : public NSObject {
public:
    EmoticonsKeyboardKeyItem() = default;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const Ref<UIImage>& image() const { return image_; }
    void setImage(const Ref<UIImage>& image) { image_ = image; }
    const std::string& textToInput() const { return textToInput_; }
    void setTextToInput(const std::string& text) { textToInput_ = text; }

private:
    std::string title_;
    Ref<UIImage> image_;
    std::string textToInput_;
};
