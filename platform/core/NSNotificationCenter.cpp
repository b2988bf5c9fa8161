/*
 * Keeps a list of registrations and hands each posted notification to those whose name and sender
 * match. Posting gathers the matching entries under the mutex but calls their handlers with it
 * released, so a handler may add, remove or post without deadlocking. Entries are shared, so one
 * removed during a delivery stays alive until that delivery ends, and its removed flag tells the
 * delivery to skip it.
 */
#include "core/NSNotificationCenter.h"

#include <algorithm>

#include "core/Value.h"

NSNotification::NSNotification(std::string name, Ref<NSObject> object)
    : name_(std::move(name)), object_(std::move(object)) {}

NSNotification::NSNotification(std::string name, Ref<NSObject> object, const Value& userInfo)
    : name_(std::move(name)), object_(std::move(object)), userInfo_(std::make_shared<const Value>(userInfo)) {}

const Value& NSNotification::userInfo() const {
    // Returned by reference, so it has to outlive the call.
    static const Value empty = Value::object();
    return userInfo_ ? *userInfo_ : empty;
}

NSNotificationCenter& NSNotificationCenter::defaultCenter() {
    static NSNotificationCenter center;
    return center;
}

NSNotificationCenter::ObserverId NSNotificationCenter::addObserver(const void* observer, const std::string& name,
                                                                   const NSObject* object, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The id is taken under the lock, so two threads cannot get the same one.
    auto entry = std::make_shared<Entry>(Entry{nextId_++, observer, name, object, std::move(handler)});
    entries_.push_back(entry);
    return entry->id;
}

void NSNotificationCenter::removeObserver(ObserverId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->id != id) return false;
        // Erasing alone would not reach a delivery that already holds this entry in its own list.
        e->removed = true;
        return true;
    });
}

void NSNotificationCenter::removeObserver(const void* observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->observer != observer) return false;
        e->removed = true;
        return true;
    });
}

void NSNotificationCenter::removeObserver(const void* observer, const std::string& name, const NSObject* object) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        // An empty name is no wildcard here: it matches just the registrations made with an empty
        // name.
        if (e->observer != observer || e->name != name) return false;
        // A null object removes the registrations for every sender; a given one leaves those made
        // with a null object in place.
        if (object && e->object != object) return false;
        e->removed = true;
        return true;
    });
}

void NSNotificationCenter::post(const NSNotification& notification) {
    std::vector<std::shared_ptr<Entry>> targets;
    {
        // The list is fixed here, which is why an observer added by a handler has to wait for the
        // next post.
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& e : entries_) {
            if (!e->name.empty() && e->name != notification.name()) continue;
            if (e->object && e->object != notification.object().get()) continue;
            targets.push_back(e);
        }
    }
    for (const auto& e : targets) {
        {
            // Checked anew before each handler, since an earlier one may have removed this entry.
            std::lock_guard<std::mutex> lock(mutex_);
            if (e->removed) continue;
        }
        e->handler(notification);
    }
}

void NSNotificationCenter::post(const std::string& name, Ref<NSObject> object) {
    post(NSNotification(name, std::move(object)));
}

void NSNotificationCenter::post(const std::string& name, Ref<NSObject> object, const Value& userInfo) {
    post(NSNotification(name, std::move(object), userInfo));
}

std::size_t NSNotificationCenter::observerCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

void NSNotificationCenter::removeAllObservers() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Flagged before the list is cleared, so that a delivery under way skips its remaining
    // entries.
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
}
