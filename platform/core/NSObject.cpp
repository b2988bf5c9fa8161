/*
 * Turns run-time type information into a short class name, falling back to the mangled name when
 * demangling fails.
 */
#include "core/NSObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

std::string NSObject::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    auto colon = name.rfind("::");
    // "ui::UILabel" has its last "::" at 2, so the name starts at 4.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
