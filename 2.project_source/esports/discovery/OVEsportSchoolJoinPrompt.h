#pragma once
// "加入" on a school row of a player without a school: the alert
// "请完善学校相关资料", whose "确认" pushes the contest profile editor, with
// the tapped school filled in when one is given.
#include <optional>

#include "core/NSObject.h"
#include "core/Value.h"

class OVEsportUserModel;
class UIViewController;

namespace OVEsportSchoolJoinPrompt {

inline constexpr const char* kMessage = "请完善学校相关资料";

// Whether the esports profile names a university.
bool hasUniversity(const Ref<OVEsportUserModel>& profile);
// Presents the alert from `page`; "确认" pushes onto the page's navigation
// controller.
void show(UIViewController& page, const std::optional<Value>& school);

}  // namespace OVEsportSchoolJoinPrompt
