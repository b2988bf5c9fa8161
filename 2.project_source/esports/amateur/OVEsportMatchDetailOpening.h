#pragma once
// Opening an amateur match from the finder's list, its map and a player's
// matches: the router's named detail screen with the match's id, pushed with
// the bottom bar hidden. Nothing is pushed without a navigation controller.
#include "core/NSObject.h"

class OVEsportMatchDetailModel;
class UINavigationController;

namespace OVEsportMatchDetailOpening {

void pushMatchDetail(const Ref<UINavigationController>& navigation, const Ref<OVEsportMatchDetailModel>& match);

}  // namespace OVEsportMatchDetailOpening
