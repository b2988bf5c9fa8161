#pragma once
// Typed reads of dynamic values, the way the app's typed dictionary getters
// read replies: a missing key, a non-dictionary and JSON null (the platform's
// null marker) all count as absent and give the fallback. Numbers given as
// texts convert like the platform's text-to-number (see str::integerValue),
// numbers become texts like the platform's number description.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Value.h"

// The value under `key`, or nullptr when `dict` is not a dictionary, the key is
// missing or its value is null (safeObjectForKey:).
const Value* objectForKey(const Value& dict, std::string_view key);
// Follows a dotted key path through nested dictionaries ("lvinfo.rank");
// nullptr as soon as a step is absent.
const Value* objectAtKeyPath(const Value& root, std::string_view dottedPath);

// Conversions of a possibly absent value. Numbers, bools and texts convert;
// arrays, dictionaries, null and nullptr give the fallback.
std::int64_t integerValue(const Value* v, std::int64_t fallback = 0);
double doubleValue(const Value* v, double fallback = 0);
std::string stringValue(const Value* v, std::string fallback = "");
bool boolValue(const Value* v, bool fallback = false);

std::int64_t integerForKey(const Value& dict, std::string_view key, std::int64_t fallback = 0);
double doubleForKey(const Value& dict, std::string_view key, double fallback = 0);
std::string stringForKey(const Value& dict, std::string_view key, std::string fallback = "");
bool boolForKey(const Value& dict, std::string_view key, bool fallback = false);
