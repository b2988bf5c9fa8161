#pragma once
// A response serialiser for callers that read every reply themselves (error
// pages, error bodies of an API): every status and content type is
// accepted, so the body always reaches the success block.
#include "core/NSObject.h"

class HTTPResponseSerializer;

class AnyReplySerializer {
public:
    static Ref<HTTPResponseSerializer> make();
};
