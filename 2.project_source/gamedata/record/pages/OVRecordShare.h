#pragma once
// The share of a record page: an empty HUD on the navigation view for a
// moment (the pictures of the page come in meanwhile), then the page drawn
// once into a picture, the page's analytics event and the image-share panel
// with share kind 2. The pending step keeps the page alive until it runs.
#include <functional>
#include <string>

#include "core/NSObject.h"

class UIImage;
class UIViewController;

class OVRecordShare {
public:
    static constexpr int kShareKind = 2;

    static void shareAfterDelay(const Ref<UIViewController>& page, double delay,
                                std::function<Ref<UIImage>()> render, std::function<void()> event,
                                const std::string& title, const std::string& content);
};
