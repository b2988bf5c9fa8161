#pragma once
// Creation of objects by class name, for the places that pick a class from a
// table of names (cells, tab pages). Each class registers itself in its own
// .cpp with OV_REGISTER_CLASS(Name). Libraries holding registered classes are
// linked whole (see cmake/ProjectTargets.cmake), or the linker would drop the
// registrations.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NSObject.h"

class ClassRegistry {
public:
    using Factory = std::function<Ref<NSObject>()>;

    // Returns true so that it can initialise a static; a second registration
    // of a name replaces the first.
    static bool registerClass(const std::string& name, Factory factory);
    static bool hasClass(std::string_view name);
    // A new instance of the named class, or null for an unknown name.
    static Ref<NSObject> create(std::string_view name);
    template <class T>
    static Ref<T> createAs(std::string_view name) {
        return std::dynamic_pointer_cast<T>(create(name));
    }
    static std::vector<std::string> registeredNames();
};

#define OV_REGISTER_CLASS(ClassName)                                 \
    static const bool ov_class_registered_##ClassName [[maybe_unused]] = \
        ClassRegistry::registerClass(#ClassName, [] { return std::static_pointer_cast<NSObject>(New<ClassName>()); })
