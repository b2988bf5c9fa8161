/*
 * Builds three browser screens from a router request and registers each builder under its screen's
 * class name. Each builder creates the page, gives it the request's data, hides the bottom bar for
 * the coming push and returns it as a plain view controller; pushing is left to the caller.
 */
#include "gamedata/browser/module/OVGameDataJumpScreens.h"

#include "8_db/hero/OVHeroModel.h"
#include "8_db/item/OVItemModel.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/browser/free/OVFreeHeroViewController.h"
#include "gamedata/browser/item/OVGameEquitDetailViewController.h"
#include "router/OVAppInnerJumpHelper.h"

// Linked in as the router's builders; install() sets them again at run time.
OV_JUMP_SCREEN_BUILDER(OVGameHeroDetailViewController, [](const OVJumpScreenRequest& request) {
    // The cast gives null when the request has no model or one of another type, and the page is
    // then created with a null hero.
    auto detail = New<OVGameHeroDetailViewController>(std::dynamic_pointer_cast<OVHeroModel>(request.model));
    detail->setHidesBottomBarWhenPushed(true);
    return Ref<UIViewController>(detail);
});

OV_JUMP_SCREEN_BUILDER(OVGameEquitDetailViewController, [](const OVJumpScreenRequest& request) {
    auto detail = New<OVGameEquitDetailViewController>();
    detail->setItemModel(std::dynamic_pointer_cast<OVItemModel>(request.model));
    detail->setHidesBottomBarWhenPushed(true);
    return Ref<UIViewController>(detail);
});

OV_JUMP_SCREEN_BUILDER(OVFreeHeroViewController, [](const OVJumpScreenRequest& request) {
    auto page = New<OVFreeHeroViewController>();
    page->setTitle(request.text("title"));
    // An empty code is not passed on, so the page keeps the value it started with.
    if (!request.text("informationCode").empty()) page->setInformationCode(request.text("informationCode"));
    page->setHidesBottomBarWhenPushed(true);
    return Ref<UIViewController>(page);
});

// The string keys must match the class names given to the macros above, as the generated function
// names are built from them.
void OVGameDataJumpScreens::install() {
    OVAppInnerJumpHelper::setScreenBuilder("OVGameHeroDetailViewController",
                                           ov_jump_screen_build_OVGameHeroDetailViewController);
    OVAppInnerJumpHelper::setScreenBuilder("OVGameEquitDetailViewController",
                                           ov_jump_screen_build_OVGameEquitDetailViewController);
    OVAppInnerJumpHelper::setScreenBuilder("OVFreeHeroViewController", ov_jump_screen_build_OVFreeHeroViewController);
}
