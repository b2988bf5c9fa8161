#pragma once
// A voice item of the chat input bar's media cells: a file and its length.
#include <string>

#include "core/NSObject.h"

class OVChatVoiceMedia : public NSObject {
public:
    std::string file;
    double duration = 0;  // seconds
};
