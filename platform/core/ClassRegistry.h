#pragma once
// Creation of objects by class name, for the places that pick a class from a
// table of names (cells, tab pages). Each class registers itself in its own
// .cpp with OV_REGISTER_CLASS(Name). Libraries holding registered classes are
// linked whole (see cmake/ProjectTargets.cmake), or the linker would drop the
// registrations.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NSObject.h"

// One class made by name. OV_REGISTER_CLASS writes these as constant data into
// one section of the executable, so registering runs no code at start: the
// registry reads the section on first use. The name is kept inline so that
// reading all of them touches the few pages of the section only. Size and
// alignment are equal, so no compiler pads between the entries.
struct alignas(64) ClassRegistration {
    static constexpr std::size_t kMaxNameLength = 55;
    char name[kMaxNameLength + 1];
    Ref<NSObject> (*make)();
};
static_assert(sizeof(ClassRegistration) == alignof(ClassRegistration));

template <class T>
Ref<NSObject> classRegistryMake() {
    return std::static_pointer_cast<NSObject>(New<T>());
}

class ClassRegistry {
public:
    using Factory = std::function<Ref<NSObject>()>;

    // A registration at run time; it takes precedence over the section's, and a
    // second registration of a name replaces the first (in the section, the one
    // linked later wins, as when each was a static initialiser).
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

// The section's name is a plain identifier so that the linker defines its
// __start_/__stop_ bounds and sanitizers leave its entries unpadded.
#define OV_REGISTER_CLASS(ClassName)                                                              \
    [[gnu::used, gnu::section("ov_class_registry")]] static constinit ClassRegistration           \
        ov_class_registered_##ClassName {                                                         \
        #ClassName, &classRegistryMake<ClassName>                                                 \
    }
