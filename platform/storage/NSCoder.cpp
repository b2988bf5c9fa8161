/*
 * Turns a graph of objects into nested dictionary records and back. encodeItem gives each object a
 * fresh NSCoder to fill, and encodeObject and encodeObjects call encodeItem again for the
 * children, so records nest as the objects do. decodeItem walks the same path in reverse through
 * initWithCoder and the decode calls. The coders of a run share one Context: once its failed flag
 * is set, further items are neither encoded nor decoded.
 */
#include "storage/NSCoder.h"

#include <algorithm>

#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/ValueAccess.h"
#include "storage/ArchiveFormat.h"
#include "storage/NSCoding.h"

namespace {
// Made on first use: no static initialiser at start.
const Value& nsCoderNullRecord() {
    static const Value null;
    return null;
}

// A missing record, section or key and a stored null all come back as nullptr, so callers need one
// test. The pointer leads into the record itself and lasts only while that stays unchanged.
const Value* field(const Value* record, const char* section, const std::string& key) {
    if (!record || !record->is_object()) return nullptr;
    auto part = record->find(section);
    if (part == record->end() || !part->is_object()) return nullptr;
    auto it = part->find(key);
    return it == part->end() || it->is_null() ? nullptr : &*it;
}
}  // namespace

namespace archive {

// The object must not be null, as className() is called on it before the cast is tested;
// encodeObject and encodeObjects filter nulls out first. A ValueObject is written as its bare
// value without a class name, which is how decodeItem recognises it.
Value encodeItem(const Ref<NSObject>& object, const std::shared_ptr<NSCoder::Context>& shared) {
    auto& context = *shared;
    if (context.failed) return Value();
    if (auto plain = std::dynamic_pointer_cast<ValueObject>(object)) return Value{{kValueKey, plain->value}};
    auto* coding = dynamic_cast<const NSCoding*>(object.get());
    const std::string name = object->className();
    if (!coding) return context.fail("class " + name + " does not adopt NSCoding");
    if (!ClassRegistry::hasClass(name)) return context.fail("class " + name + " is not registered by name");
    auto& path = context.encoding;
    // The path holds only the objects now being encoded, from the root down. A holding B, which
    // holds A again, fails here instead of recursing forever; A holding B twice passes, and B is
    // written twice.
    if (std::find(path.begin(), path.end(), object.get()) != path.end()) {
        return context.fail("object of class " + name + " contains itself");
    }
    path.push_back(object.get());
    NSCoder coder(shared);
    coding->encodeWithCoder(coder);
    path.pop_back();
    Value record{{kClassKey, name}};
    for (const char* section : {kValuesKey, kObjectsKey}) {
        auto it = coder.record().find(section);
        if (it != coder.record().end()) record[section] = *it;
    }
    return record;
}

Ref<NSObject> decodeItem(const Value& item, const std::shared_ptr<NSCoder::Context>& shared) {
    auto& context = *shared;
    if (context.failed) return nullptr;
    if (!item.is_object()) return context.failObject("archived object is not a dictionary");
    auto className = item.find(kClassKey);
    // Without a class name this is a wrapped plain value. An empty dictionary gives a ValueObject
    // holding null, while other keys without the value key fail the run.
    if (className == item.end()) {
        auto plain = item.find(kValueKey);
        if (plain == item.end() && !item.empty()) return context.failObject("archived object without a class");
        return New<ValueObject>(plain == item.end() ? Value() : *plain);
    }
    if (!className->is_string()) return context.failObject("archived class name is not a text");
    const auto& name = className->get_ref<const std::string&>();
    // Tested before the registry makes an instance, and for nested objects too, since they share
    // the context. With no allowedClasses set, names are not restricted here.
    if (context.allowedClasses && !context.allowedClasses->count(name)) {
        return context.failObject("archived class " + name + " is not expected here");
    }
    Ref<NSObject> object = ClassRegistry::create(name);
    auto* coding = dynamic_cast<NSCoding*>(object.get());
    if (!coding) return context.failObject("unknown archived class " + name);
    NSCoder coder(shared, &item);
    coding->initWithCoder(coder);
    // A nested failure leaves this object only partly filled, so it is dropped, and so is each
    // object around it.
    return context.failed ? nullptr : object;
}

}  // namespace archive

// The record is borrowed and must outlive the coder. owned_ stays null, which turns the encode
// calls into no-ops.
NSCoder::NSCoder(std::shared_ptr<Context> context, const Value* record)
    : context_(std::move(context)), record_(record) {}

NSCoder::NSCoder(std::shared_ptr<Context> context)
    : context_(std::move(context)), owned_(std::make_unique<Value>(Value::object())) {
    record_ = owned_.get();
}

NSCoder::~NSCoder() = default;

const Value& NSCoder::record() const { return record_ ? *record_ : nsCoderNullRecord(); }

void NSCoder::encodeString(const std::string& key, const std::string& value) { encodeValue(key, Value(value)); }

void NSCoder::encodeInteger(const std::string& key, std::int64_t value) { encodeValue(key, Value(value)); }

void NSCoder::encodeDouble(const std::string& key, double value) { encodeValue(key, Value(value)); }

void NSCoder::encodeBool(const std::string& key, bool value) { encodeValue(key, Value(value)); }

// A key encoded twice keeps the later value; the section is made on first use.
void NSCoder::encodeValue(const std::string& key, const Value& value) {
    if (!owned_ || value.is_null()) return;
    (*owned_)[archive::kValuesKey][key] = value;
}

void NSCoder::encodeObject(const std::string& key, const Ref<NSObject>& object) {
    if (!owned_ || !object) return;
    Value item = archive::encodeItem(object, context_);
    if (!item.is_null()) (*owned_)[archive::kObjectsKey][key] = std::move(item);
}

// Nulls are skipped, so [A, null, B] is stored as [A, B] and positions shift. An empty list is
// still stored and its key counts as present; after a failure nothing is stored.
void NSCoder::encodeObjects(const std::string& key, const std::vector<Ref<NSObject>>& objects) {
    if (!owned_) return;
    Value items = Value::array();
    for (const auto& object : objects) {
        if (object) items.push_back(archive::encodeItem(object, context_));
    }
    if (!context_->failed) (*owned_)[archive::kObjectsKey][key] = std::move(items);
}

bool NSCoder::containsValueForKey(const std::string& key) const {
    return field(record_, archive::kValuesKey, key) || field(record_, archive::kObjectsKey, key);
}

std::string NSCoder::decodeStringForKey(const std::string& key) const {
    return stringValue(field(record_, archive::kValuesKey, key));
}

std::int64_t NSCoder::decodeIntegerForKey(const std::string& key) const {
    return integerValue(field(record_, archive::kValuesKey, key));
}

double NSCoder::decodeDoubleForKey(const std::string& key) const {
    return doubleValue(field(record_, archive::kValuesKey, key));
}

bool NSCoder::decodeBoolForKey(const std::string& key) const {
    return boolValue(field(record_, archive::kValuesKey, key));
}

Value NSCoder::decodeValueForKey(const std::string& key) const {
    const Value* value = field(record_, archive::kValuesKey, key);
    return value ? *value : Value();
}

// A key written by encodeObjects holds an array and gives null here without failing the run.
Ref<NSObject> NSCoder::decodeObjectForKey(const std::string& key) const {
    const Value* item = field(record_, archive::kObjectsKey, key);
    if (!item || !item->is_object()) return nullptr;
    return archive::decodeItem(*item, context_);
}

std::vector<Ref<NSObject>> NSCoder::decodeObjectsForKey(const std::string& key) const {
    std::vector<Ref<NSObject>> objects;
    const Value* items = field(record_, archive::kObjectsKey, key);
    if (!items || !items->is_array()) return objects;
    for (const auto& item : *items) {
        if (auto object = archive::decodeItem(item, context_)) objects.push_back(std::move(object));
    }
    return objects;
}
