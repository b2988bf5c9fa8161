#include "social/redpacket/OVRedEnvelopesVC.h"

#include "99_im/entity/OVChatMessageEntity.h"

OVRedEnvelopesVC::OVRedEnvelopesVC() = default;
OVRedEnvelopesVC::~OVRedEnvelopesVC() = default;

void OVRedEnvelopesVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("魂币红包");
}
