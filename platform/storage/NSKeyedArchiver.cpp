/*
 * Encodes one root object or a list of roots into an archive document, then turns that document
 * into binary property-list bytes or a file. The public methods only choose the shape of the roots
 * and the destination: archiveDocument builds the document, and dataOf or writeFile takes it from
 * there. A null document is the sign of failure between the two steps; it is logged where it
 * arises and passes through as empty data or false.
 */
#include "storage/NSKeyedArchiver.h"

#include "core/Log.h"
#include "core/Value.h"
#include "storage/ArchiveFormat.h"
#include "storage/PropertyList.h"

namespace {

// The archive document, or null when an object cannot be archived.
Value archiveDocument(const std::vector<Ref<NSObject>>& roots, bool asArray) {
    // One context serves all the roots, so a failure noted while encoding an early root is still
    // seen by the check after the loop.
    auto context = std::make_shared<NSCoder::Context>();
    Value top;
    if (asArray) {
        top = Value::array();
        for (const auto& root : roots) {
            // Null roots are left out, so {a, null, b} gives two items; an empty list gives an
            // archive whose top is an empty array.
            if (root) top.push_back(archive::encodeItem(root, context));
        }
    } else if (!roots.empty() && roots.front()) {
        top = archive::encodeItem(roots.front(), context);
    } else {
        context->fail("no root object");
    }
    if (context->failed) {
        Log::error("NSKeyedArchiver", "cannot archive: " + context->problem);
        return Value();
    }
    return Value{{archive::kArchiverKey, archive::kArchiverName},
                 {archive::kVersionKey, archive::kVersion},
                 {archive::kTopKey, std::move(top)}};
}

Bytes dataOf(const Value& document) {
    if (document.is_null()) return {};
    Ref<NSError> error;
    Bytes bytes = PropertyList::serialize(document, PropertyList::Format::Binary, &error);
    if (bytes.empty()) Log::error("NSKeyedArchiver", "cannot archive: " + error->localizedDescription());
    return bytes;
}

bool writeFile(const Value& document, const std::string& path) {
    if (document.is_null()) return false;
    Ref<NSError> error;
    if (PropertyList::write(path, document, PropertyList::Format::Binary, true, &error)) return true;
    Log::error("NSKeyedArchiver", "cannot write archive: " + error->localizedDescription());
    return false;
}

}  // namespace

Bytes NSKeyedArchiver::archivedDataWithRootObject(const Ref<NSObject>& root) {
    return dataOf(archiveDocument({root}, false));
}

Bytes NSKeyedArchiver::archivedDataWithRootObjects(const std::vector<Ref<NSObject>>& roots) {
    return dataOf(archiveDocument(roots, true));
}

bool NSKeyedArchiver::archiveRootObject(const Ref<NSObject>& root, const std::string& path) {
    return writeFile(archiveDocument({root}, false), path);
}

bool NSKeyedArchiver::archiveRootObjects(const std::vector<Ref<NSObject>>& roots, const std::string& path) {
    return writeFile(archiveDocument(roots, true), path);
}
