#pragma once
// What every database manager shares: the registry of the open database handle
// (under dataBaseKeyString()) and of the table objects (each under a fixed key
// of its own), the table getters that create their object on first request
// under the manager's lock, and clearing and reopening.
//
// Registry reads take a lock too, so a getter never races with clearDictonary().
#include <map>
#include <mutex>
#include <string>

#include "core/NSObject.h"

#include "8_db/dbManager/FZDataBase.h"
class FZDbBase;

class OVDbManagerBase : public NSObject {
public:
    ~OVDbManagerBase() override;

    virtual std::string dataBaseKeyString() const = 0;
    // The registered handle; null when none is registered.
    Ref<FZDataBase> registeredDataBase() const;
    // Closes the registered handle, if any, and empties the registry.
    void clearDictonary();
    // clearDictonary(), then opens the database file again.
    virtual void reOpenDataBase();

    // The registry as key → object (a copy).
    std::map<std::string, Ref<NSObject>> dbDataDictionary() const;
    void setDbDataDictionary(std::map<std::string, Ref<NSObject>> dictionary);

protected:
    // Opens the database file and registers its handle.
    virtual void openDataBase() = 0;
    void registerObject(const std::string& key, Ref<NSObject> object);
    Ref<NSObject> registeredObject(const std::string& key) const;

    // The table object under `key`, created on first request. A small
    // database's table gets the registered handle's queue.
    template <class T>
    Ref<T> tableObject(const std::string& key, bool withOwnQueue) {
        if (auto existing = as<T>(registeredObject(key))) return existing;
        {
            std::lock_guard<std::mutex> lock(lock_);
            auto table = New<T>();
            if (withOwnQueue) giveQueue(*table);
            registerObject(key, table);
        }
        return as<T>(registeredObject(key));
    }

    // Small databases: install "<name>.db" from the bundle when it is missing
    // from Documents, then open it and register the handle.
    void installAndOpen(const std::string& fileName, const std::string& resourceName);
    // A handle on the documents file, without installing anything.
    static Ref<FZDataBase> openWithoutInstall(const std::string& fileName);
    // The documents path of a database file.
    static std::string documentsPath(const std::string& fileName);

    std::mutex lock_;  // the manager's lock (table creation)

private:
    void giveQueue(FZDbBase& table) const;

    mutable std::mutex registryMutex_;
    std::map<std::string, Ref<NSObject>> registry_;
};
