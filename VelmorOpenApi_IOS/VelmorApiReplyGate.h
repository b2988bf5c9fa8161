#pragma once
// Version-1 responses are taken only while a request the app put out is
// pending, once, and from the IM apps' bundle ids when the source is known.
// Main thread.
#include <string>

class VelmorApiReplyGate {
public:
    static void expectResponse();
    static bool takeResponse(const std::string& sourceApplication);
    static void resetForTesting();
};
