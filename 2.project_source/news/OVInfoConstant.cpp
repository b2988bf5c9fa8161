#include "news/OVInfoConstant.h"

Ref<OVInfoConstant> OVInfoConstant::sharedInstance() {
    static const Ref<OVInfoConstant> instance = New<OVInfoConstant>();
    return instance;
}
