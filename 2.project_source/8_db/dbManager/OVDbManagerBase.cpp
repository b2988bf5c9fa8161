/*
 * Implements the registry that holds a manager's handle and tables, and the install and open steps
 * that fill it. Each access to the map takes registryMutex_ just for that operation; tableObject()
 * takes it while holding lock_, so code holding registryMutex_ must not go on to take lock_.
 */
#include "8_db/dbManager/OVDbManagerBase.h"

#include <filesystem>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/NSBundle+resourcePath.h"
#include "8_db/dbManager/FZDataBase.h"
#include "8_db/dbManager/FZDbBase.h"
#include "8_db/dbManager/OVDbFileInstaller.h"

OVDbManagerBase::~OVDbManagerBase() = default;

Ref<FZDataBase> OVDbManagerBase::registeredDataBase() const {
    return as<FZDataBase>(registeredObject(dataBaseKeyString()));
}

void OVDbManagerBase::clearDictonary() {
    // Closing stays outside the lock, because registeredDataBase() takes registryMutex_ itself and
    // a second lock on the same thread would deadlock.
    if (auto handle = registeredDataBase()) handle->close();
    std::lock_guard<std::mutex> lock(registryMutex_);
    registry_.clear();
}

void OVDbManagerBase::reOpenDataBase() {
    clearDictonary();
    openDataBase();
}

std::map<std::string, Ref<NSObject>> OVDbManagerBase::dbDataDictionary() const {
    std::lock_guard<std::mutex> lock(registryMutex_);
    return registry_;
}

void OVDbManagerBase::setDbDataDictionary(std::map<std::string, Ref<NSObject>> dictionary) {
    std::lock_guard<std::mutex> lock(registryMutex_);
    registry_ = std::move(dictionary);
}

void OVDbManagerBase::registerObject(const std::string& key, Ref<NSObject> object) {
    std::lock_guard<std::mutex> lock(registryMutex_);
    registry_[key] = std::move(object);
}

Ref<NSObject> OVDbManagerBase::registeredObject(const std::string& key) const {
    std::lock_guard<std::mutex> lock(registryMutex_);
    auto found = registry_.find(key);
    return found == registry_.end() ? nullptr : found->second;
}

void OVDbManagerBase::giveQueue(FZDbBase& table) const {
    // The queue is looked up once, when the table is created; with no handle registered the table
    // gets a null queue.
    auto handle = registeredDataBase();
    table.setQueue(handle ? handle->queue() : nullptr);
}

std::string OVDbManagerBase::documentsPath(const std::string& fileName) {
    return (std::filesystem::path(NSBundle_resourcePath::documentsDirectory()) / fileName).string();
}

void OVDbManagerBase::installAndOpen(const std::string& fileName, const std::string& resourceName) {
    std::string installed = documentsPath(fileName);
    // The file name carries its extension and the resource name does not, as in "comment_favor.db"
    // and "comment_favor".
    OVDbFileInstaller::installIfMissing(NSBundle_Orvyn::ovGameBundlePathForResource(resourceName, "db"), installed);
    registerObject(dataBaseKeyString(), OVDbFileInstaller::openInstalled(installed));
}

Ref<FZDataBase> OVDbManagerBase::openWithoutInstall(const std::string& fileName) {
    return OVDbFileInstaller::openInstalled(documentsPath(fileName));
}
