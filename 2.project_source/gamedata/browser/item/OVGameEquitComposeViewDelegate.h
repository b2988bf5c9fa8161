#pragma once
// Told about a tap on a part of the synthesis formula.
#include "core/NSObject.h"

class OVGameEquitComposeView;
class OVItemModel;

class OVGameEquitComposeViewDelegate {
public:
    virtual ~OVGameEquitComposeViewDelegate() = default;
    virtual void equitComposeViewDidTapEquipItem(OVGameEquitComposeView& /*view*/, const Ref<OVItemModel>& /*part*/) {}
};
