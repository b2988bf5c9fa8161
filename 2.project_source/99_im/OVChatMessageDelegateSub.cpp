#include "99_im/OVChatMessageDelegateSub.h"
