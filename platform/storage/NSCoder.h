#pragma once
// The keyed coder handed to NSCoding::encodeWithCoder / initWithCoder: one
// object's fields by key. Plain fields (texts, numbers, booleans, any Value)
// and object fields (an object or an array of objects) live apart, so a
// dictionary value is never mistaken for an object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSCoder {
public:
    struct Context;  // shared by the coders of one archive run

    NSCoder(std::shared_ptr<Context> context, const Value* record);  // decoding one record
    explicit NSCoder(std::shared_ptr<Context> context);              // encoding a new record
    ~NSCoder();
    NSCoder(const NSCoder&) = delete;
    NSCoder& operator=(const NSCoder&) = delete;

    // --- encoding
    void encodeString(const std::string& key, const std::string& value);
    void encodeInteger(const std::string& key, std::int64_t value);
    void encodeDouble(const std::string& key, double value);
    void encodeBool(const std::string& key, bool value);
    // Any property-list value (dictionaries, arrays, dates and data in their
    // tagged forms). Null encodes nothing.
    void encodeValue(const std::string& key, const Value& value);
    // An NSCoding object (or a ValueObject); null encodes nothing.
    void encodeObject(const std::string& key, const Ref<NSObject>& object);
    void encodeObjects(const std::string& key, const std::vector<Ref<NSObject>>& objects);
    template <class T>
    void encodeObjects(const std::string& key, const std::vector<Ref<T>>& objects) {
        encodeObjects(key, std::vector<Ref<NSObject>>(objects.begin(), objects.end()));
    }

    // --- decoding (absent keys give "", 0, false, null, empty)
    bool containsValueForKey(const std::string& key) const;
    std::string decodeStringForKey(const std::string& key) const;
    std::int64_t decodeIntegerForKey(const std::string& key) const;
    double decodeDoubleForKey(const std::string& key) const;
    bool decodeBoolForKey(const std::string& key) const;
    Value decodeValueForKey(const std::string& key) const;
    Ref<NSObject> decodeObjectForKey(const std::string& key) const;
    template <class T>
    Ref<T> decodeObjectForKey(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(decodeObjectForKey(key));
    }
    std::vector<Ref<NSObject>> decodeObjectsForKey(const std::string& key) const;
    // Elements of another class are left out.
    template <class T>
    std::vector<Ref<T>> decodeObjectsForKey(const std::string& key) const {
        std::vector<Ref<T>> typed;
        for (const auto& object : decodeObjectsForKey(key)) {
            if (auto cast = std::dynamic_pointer_cast<T>(object)) typed.push_back(std::move(cast));
        }
        return typed;
    }

    // The record built by the encode calls (used by NSKeyedArchiver).
    const Value& record() const;

private:
    std::shared_ptr<Context> context_;
    std::unique_ptr<Value> owned_;  // encoding
    const Value* record_ = nullptr;
};
