#pragma once
// Property lists (XML and binary) to and from the dynamic Value.
//
// Mapping: dictionary <-> object (keys in file order), array <-> array,
// string <-> string, integer <-> integer (64-bit signed; unsigned values
// above INT64_MAX stay unsigned), real <-> floating number, boolean <->
// boolean, and two tagged forms for the types JSON lacks:
//   date <-> {"$date": seconds since 1970-01-01 UTC (number)}
//   data <-> {"$data": "base64 text"}
// A dictionary with exactly that one key of that type is read as the tag.
// JSON null has no property-list form: inside dictionaries and arrays it is
// left out; a null document is an error (NSPropertyListWriteInvalidError).
// Reading detects the format. Broken or truncated input gives an error
// (NSPropertyListReadCorruptError), never a crash.
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/ValueFwd.h"
#include "storage/NSError.h"

class PropertyList {
public:
    enum class Format { XML, Binary };

    static std::optional<Value> read(const std::string& path, Ref<NSError>* error = nullptr);
    static std::optional<Value> parse(const Bytes& data, Ref<NSError>* error = nullptr);

    // Writes atomically (temporary file + rename) unless told otherwise.
    static bool write(const std::string& path, const Value& value, Format format = Format::XML, bool atomically = true,
                      Ref<NSError>* error = nullptr);
    // The encoded document; empty on failure (a property list is never empty).
    static Bytes serialize(const Value& value, Format format = Format::XML, Ref<NSError>* error = nullptr);

    // The tagged forms.
    static Value dateValue(double secondsSince1970);
    static std::optional<double> dateSeconds(const Value& value);
    static Value dataValue(const Bytes& bytes);
    static std::optional<Bytes> dataBytes(const Value& value);
};
