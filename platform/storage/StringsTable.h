#pragma once
// The platform's text table format (".strings"):
//   /* comment */  // comment
//   "key" = "value";
// Keys and values are quoted texts with the escapes \" \\ \n \t \r \0 and
// \Uxxxx (UTF-16 code units, surrogate pairs joined); an unquoted word
// (letters, digits, _ . - : /) is accepted too, and `"key";` maps the key to
// itself. Files are UTF-8 or UTF-16 (LE/BE) with a byte-order mark.
#include <map>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "storage/NSError.h"

class StringsTable {
public:
    // nullopt (and an error naming the line) for a malformed file.
    static std::optional<std::map<std::string, std::string>> parse(const Bytes& data, Ref<NSError>* error = nullptr);
};
