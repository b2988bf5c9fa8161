// TEMPORARY, not committed.
#include "OpenApi/OpenApi.h"
// Version 0 reads as not installed, so social requests use the page.
int OpenApi::lumioVersion() { return 0; }
bool OpenApi::sendCommandToLumio(const std::string&, const Value&) { return false; }
