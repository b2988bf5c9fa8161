/*
 * Turns archive bytes or files back into objects. topItem parses the property list and checks the
 * archive header, the public methods require the top item to be a dictionary (one object) or an
 * array (several), and archive::decodeItem builds the objects. Each decoding call makes its own
 * NSCoder context, which gathers failures; once it is marked failed, the call gives up its whole
 * result.
 */
#include "storage/NSKeyedUnarchiver.h"

#include "core/Log.h"
#include "core/Value.h"
#include "storage/ArchiveFormat.h"
#include "storage/NSFileManager.h"
#include "storage/PropertyList.h"

namespace {

// The top item of an archive document, or null when the data is not one.
std::optional<Value> topItem(const Bytes& data) {
    Ref<NSError> error;
    auto document = PropertyList::parse(data, &error);
    if (!document) {
        Log::warning("NSKeyedUnarchiver", "not an archive: " + error->localizedDescription());
        return std::nullopt;
    }
    auto archiver = document->find(archive::kArchiverKey);
    auto version = document->find(archive::kVersionKey);
    auto top = document->find(archive::kTopKey);
    // A document that is not a dictionary is refused here, whatever the lookups above gave. The
    // version must also be stored as an integer, because a real number of the same value would
    // compare equal to it.
    if (!document->is_object() || archiver == document->end() || *archiver != archive::kArchiverName ||
        version == document->end() || !version->is_number_integer() || *version != archive::kVersion ||
        top == document->end()) {
        Log::warning("NSKeyedUnarchiver", "not an archive of this format");
        return std::nullopt;
    }
    return std::move(*top);
}

std::optional<Bytes> fileData(const std::string& path) {
    if (!NSFileManager::defaultManager().fileExists(path)) return std::nullopt;  // no cache yet: not worth a warning
    return NSFileManager::defaultManager().contentsAtPath(path);
}

void warnIfFailed(const NSCoder::Context& context) {
    if (context.failed) Log::warning("NSKeyedUnarchiver", "cannot unarchive: " + context.problem);
}

}  // namespace

Ref<NSObject> NSKeyedUnarchiver::unarchiveObjectWithData(const Bytes& data) {
    auto top = topItem(data);
    if (!top || !top->is_object()) return nullptr;
    auto context = std::make_shared<NSCoder::Context>();
    Ref<NSObject> object = archive::decodeItem(*top, context);
    warnIfFailed(*context);
    return context->failed ? nullptr : object;
}

Ref<NSObject> NSKeyedUnarchiver::unarchivedObjectOfClasses(const std::set<std::string>& classes, const Bytes& data,
                                                           std::size_t maxBytes) {
    // The size is tested before topItem, so an oversized archive is refused without the cost of
    // parsing it.
    if (data.size() > maxBytes) {
        Log::warning("NSKeyedUnarchiver", "archive of " + std::to_string(data.size()) + " bytes is over the limit");
        return nullptr;
    }
    auto top = topItem(data);
    if (!top || !top->is_object()) return nullptr;
    auto context = std::make_shared<NSCoder::Context>();
    // The context holds only a pointer, so the caller's set has to stay alive until decoding is
    // done.
    context->allowedClasses = &classes;
    Ref<NSObject> object = archive::decodeItem(*top, context);
    warnIfFailed(*context);
    return context->failed ? nullptr : object;
}

Ref<NSObject> NSKeyedUnarchiver::unarchiveObjectWithFile(const std::string& path) {
    auto data = fileData(path);
    return data ? unarchiveObjectWithData(*data) : nullptr;
}

std::optional<std::vector<Ref<NSObject>>> NSKeyedUnarchiver::unarchiveObjectsWithData(const Bytes& data) {
    auto top = topItem(data);
    if (!top || !top->is_array()) return std::nullopt;
    auto context = std::make_shared<NSCoder::Context>();
    std::vector<Ref<NSObject>> objects;
    for (const auto& item : *top) {
        // An item that decodes to null without marking the context failed is dropped, so the list
        // can be shorter than the archived array. A marked failure discards the whole list below,
        // including objects already decoded.
        if (auto object = archive::decodeItem(item, context)) objects.push_back(std::move(object));
    }
    warnIfFailed(*context);
    if (context->failed) return std::nullopt;
    return objects;
}

std::optional<std::vector<Ref<NSObject>>> NSKeyedUnarchiver::unarchiveObjectsWithFile(const std::string& path) {
    auto data = fileData(path);
    return data ? unarchiveObjectsWithData(*data) : std::nullopt;
}
