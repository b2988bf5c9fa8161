#pragma once
// Version-1 responses are taken only while a request the app put out is
// pending, once, and only from an IM app the system names.
// Main thread.
#include <string>

class VelmorApiReplyGate {
public:
    static void expectResponse();
    static bool takeResponse(const std::string& sourceApplication);
    static void resetForTesting();
};
