#pragma once
// Named notifications delivered synchronously, in registration order, on the
// posting thread. Observers may be removed (or added) during a delivery:
// removed ones are skipped, added ones hear the next post.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSNotification {
public:
    NSNotification(std::string name, Ref<NSObject> object = nullptr);
    NSNotification(std::string name, Ref<NSObject> object, const Value& userInfo);

    const std::string& name() const { return name_; }
    const Ref<NSObject>& object() const { return object_; }
    // The user-info dictionary; an empty object when none was given.
    const Value& userInfo() const;
    bool hasUserInfo() const { return userInfo_ != nullptr; }

private:
    std::string name_;
    Ref<NSObject> object_;
    std::shared_ptr<const Value> userInfo_;
};

class NSNotificationCenter {
public:
    using Handler = std::function<void(const NSNotification&)>;
    using ObserverId = std::uint64_t;

    static NSNotificationCenter& defaultCenter();

    // `observer` identifies the registration for removal (usually `this` of
    // the observing object); an empty name hears every name, a null object
    // every sender. The handler must not outlive what it captures: capture a
    // weak reference or remove the observer before the observer dies.
    ObserverId addObserver(const void* observer, const std::string& name, const NSObject* object, Handler handler);
    ObserverId addObserver(const void* observer, const std::string& name, Handler handler) {
        return addObserver(observer, name, nullptr, std::move(handler));
    }

    void removeObserver(ObserverId id);
    // Every registration of this observer.
    void removeObserver(const void* observer);
    // The registrations of this observer for a name (and sender, when given).
    void removeObserver(const void* observer, const std::string& name, const NSObject* object = nullptr);

    void post(const NSNotification& notification);
    void post(const std::string& name, Ref<NSObject> object = nullptr);
    void post(const std::string& name, Ref<NSObject> object, const Value& userInfo);

    std::size_t observerCount() const;
    // Drops every registration (tests).
    void removeAllObservers();

private:
    struct Entry {
        ObserverId id;
        const void* observer;
        std::string name;
        const NSObject* object;
        Handler handler;
        bool removed = false;
    };

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
    ObserverId nextId_ = 1;
};
