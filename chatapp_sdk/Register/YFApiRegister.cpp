/*
 * Starts analytics on the first registration with an id and passes each later move to the
 * background on to QSAPX. The shared object's two flags keep the start and the observer from being
 * repeated. Apart from that, static helpers read a registration dictionary from a pasteboard and
 * build a new one from the main bundle's info, icon and launch times.
 */
#include "Register/YFApiRegister.h"

#include <ctime>

#include "Register/QSAPX.h"
#include "analytics/PXOQSA.h"
#include "analytics/PXOQSASession.h"
#include "analytics/PXOQSASocket.h"
#include "analytics/PXOQSAStore.h"
#include "Util/ParlaApiUtil.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "foundation/ValueAccess.h"
#include "storage/NSBundle.h"
#include "storage/NSFileManager.h"
#include "storage/PropertyList.h"
#include "uikit/UIApplication.h"
#include "uikit/UIPasteboard.h"

namespace {

Ref<YFApiRegister>& yfRegisterSlot() {
    static Ref<YFApiRegister> instance;
    return instance;
}

std::string yfDefaultIconName() { return ParlaApiUtil::is2xScreen() ? "Icon@2x.png" : "Icon.png"; }

std::optional<Bytes> yfReadFile(const std::string& path) {
    return NSFileManager::defaultManager().contentsAtPath(path);
}

}  // namespace

Ref<YFApiRegister> YFApiRegister::shareInstance() {
    auto& slot = yfRegisterSlot();
    if (!slot) slot = New<YFApiRegister>();
    return slot;
}

void YFApiRegister::resetForTesting() {
    auto& slot = yfRegisterSlot();
    if (!slot) return;
    // The observer goes first, while the object still exists to identify it. The analytics are
    // reset just when this object started them, and dropping the object last clears both flags, so
    // the next registration starts afresh.
    NSNotificationCenter::defaultCenter().removeObserver(slot.get());
    if (slot->started_) {
        // Ends the analytics this registration started, with their store and uploader.
        PXOQSA::resetForTesting();
        PXOQSASocket::getInstance().resetForTesting();
        PXOQSAStore::getInstance().resetForTesting();
        PXOQSASession::shared().resetForTesting();
    }
    slot.reset();
}

bool YFApiRegister::registerApp(const std::optional<std::string>& appId, std::uint64_t flag) {
    return registerApp(appId, std::nullopt, flag);
}

bool YFApiRegister::registerApp(const std::optional<std::string>& appId, const std::optional<std::string>&,
                                std::uint64_t) {
    // The result tells whether an id was given, not whether analytics started: registering "a" and
    // then "b" returns true twice, but the key stays the one made from "a". Description and flag
    // have no effect.
    if (!appId) return false;
    shareInstance()->startQSA(*appId);
    return true;
}

void YFApiRegister::startQSA(const std::string& appId) {
    // One start and one background observer per process: a second
    // registration would otherwise restart the engine and report every move
    // to the background twice.
    if (!started_) {
        QSAPX::startWithAppkey(appId);
        started_ = true;
    }
    if (!observing_) {
        observing_ = true;
        NSNotificationCenter::defaultCenter().addObserver(
            this, UIApplicationDidEnterBackgroundNotification,
            [weak = weakSelf<YFApiRegister>()](const NSNotification&) {
                if (auto self = weak.lock()) self->DidEnterBackground();
            });
    }
}

void YFApiRegister::DidEnterBackground() { QSAPX::onBackground(); }

std::optional<Value> YFApiRegister::getRegisterDictionary(const Ref<UIPasteboard>& board) {
    if (!board) return std::nullopt;
    auto list = ParlaApiUtil::propertyListFromData(board->dataForPasteboardType("content"));
    // A board can hold a property list of another shape, such as an array; callers get a
    // dictionary or nullopt.
    if (!list || !list->is_object()) return std::nullopt;
    return list;
}

std::optional<std::string> YFApiRegister::getIconString() {
    const auto bundle = NSBundle::mainBundle();
    const Value info = bundle->infoDictionary();
    if (!info.is_object() || info.empty()) return std::nullopt;
    std::string name;
    const Value* files = objectForKey(info, "CFBundleIconFiles");
    if (files && files->is_array()) {
        const bool twice = ParlaApiUtil::is2xScreen();
        std::string last;
        for (const auto& entry : *files) {
            if (!entry.is_string()) continue;
            const std::string candidate = entry.get<std::string>();
            last = candidate;
            if ((candidate.find("@2x") != std::string::npos) == twice) {
                name = candidate;
                break;
            }
        }
        // With no agreeing name, the last string in the list is used, so a 2x screen offered just
        // "Icon.png" still gets it. The default name serves a list without usable strings.
        if (name.empty()) name = last.empty() ? yfDefaultIconName() : last;
    } else {
        name = stringForKey(info, "CFBundleIconFile");
        if (name.empty()) name = yfDefaultIconName();
    }
    // The path is built without checking that the file exists; buildAppDictionary handles a failed
    // read.
    return bundle->bundlePath() + "/" + name;
}

Value YFApiRegister::buildAppDictionary(const std::string& appId, const Value& oldAppDictionary) {
    Value dictionary = Value::object();
    const auto bundle = NSBundle::mainBundle();
    std::optional<Bytes> icon;
    if (const auto path = getIconString()) icon = yfReadFile(*path);
    // Second try for a missing path or unreadable icon. If this fails too, the dictionary simply
    // has no "appIcon".
    if (!icon) icon = yfReadFile(bundle->bundlePath() + "/Icon.png");
    if (icon) dictionary["appIcon"] = PropertyList::dataValue(*icon);
    const Value info = bundle->infoDictionary();
    const std::string identifier = stringForKey(info, "CFBundleIdentifier");
    if (!identifier.empty()) dictionary["appIdentifier"] = identifier;
    std::string name = stringForKey(info, "CFBundleDisplayName");
    if (name.empty()) name = stringForKey(info, "CFBundleName");
    if (!name.empty()) dictionary["appName"] = name;
    const std::string now = std::to_string(static_cast<std::uint32_t>(std::time(nullptr)));
    const std::string firstLaunch = stringForKey(oldAppDictionary, "firstLaunchTime");
    // The first launch time is carried over from the old dictionary, while the last one is renewed
    // on each call: an old "100" at time 250 gives "100" and "250". Without an old value both are
    // "250".
    dictionary["firstLaunchTime"] = firstLaunch.empty() ? now : firstLaunch;
    dictionary["laststLaunchTime"] = now;
    dictionary["appID"] = appId;
    return dictionary;
}
