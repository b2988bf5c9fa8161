#pragma once
// The share of a guess ranking: a spinner on the navigation view, and 1.5 s
// later (the spinner hidden) the ranking's picture in the image share panel
// titled "赛事竞猜". A screen closed meanwhile shares nothing.
#include <functional>
#include <string>

#include "core/NSObject.h"

class UIImage;
class UIViewController;

class OVEsportGuessRankShare {
public:
    static constexpr double kDelay = 1.5;
    static constexpr const char* kTitle = "赛事竞猜";

    struct Request {
        std::string content;        // the panel's content text
        int identifierType = 0;     // the panel's share kind
        std::function<Ref<UIImage>()> picture;
        std::function<void()> logEvent;
    };

    // The panel is presented over `screen`.
    static void share(const Ref<UIViewController>& screen, Request request);
};
