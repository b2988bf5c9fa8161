#pragma once
// Root of every reference type of the platform and the app.
//
// Reference types live in std::shared_ptr (Ref<T>); properties the design
// marks weak (delegates, superviews, blocks that hold their owner weakly) are
// std::weak_ptr (Weak<T>). Nil is an empty pointer.
#include <memory>
#include <string>

template <class T>
using Ref = std::shared_ptr<T>;
template <class T>
using Weak = std::weak_ptr<T>;

class NSObject : public std::enable_shared_from_this<NSObject> {
public:
    NSObject() = default;
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;
    virtual ~NSObject() = default;

    // The dynamic class name without namespaces ("UILabel", "OVBaseCell").
    std::string className() const;

    // Shared and weak handles to this object as its own type. Only valid once
    // the object is owned by a shared_ptr (never inside the constructor).
    template <class T = NSObject>
    Ref<T> selfRef() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T = NSObject>
    Ref<const T> selfRef() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }
    template <class T = NSObject>
    Weak<T> weakSelf() {
        return selfRef<T>();
    }

protected:
    // Runs once right after New<T>() put the object in a shared_ptr: the place
    // for set-up that needs selfRef() (adding subviews, registering as an
    // observer). Subclasses call their base's version first.
    virtual void didInit() {}

    template <class T, class... Args>
    friend Ref<T> New(Args&&... args);
};

// Creates an object, hands it to a shared_ptr and runs its didInit() hook.
template <class T, class... Args>
Ref<T> New(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<NSObject*>(object.get())->didInit();
    return object;
}

// dynamic_pointer_cast with a short name, for "isKindOfClass" checks.
template <class T, class U>
Ref<T> as(const Ref<U>& object) {
    return std::dynamic_pointer_cast<T>(object);
}
template <class T, class U>
bool isKindOf(const Ref<U>& object) {
    return dynamic_cast<T*>(object.get()) != nullptr;
}
