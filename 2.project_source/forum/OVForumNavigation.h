#pragma once
// Where forum screens send a tapped link or author: the simple web page, or
// the user's home page, pushed with the bottom bar hidden. Nothing happens
// without a navigation controller.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class UINavigationController;

class OVForumNavigation {
public:
    static void pushWebPage(const Ref<UINavigationController>& nav, const std::string& url);
    static void pushUserHome(const Ref<UINavigationController>& nav, std::int64_t uid);
};
