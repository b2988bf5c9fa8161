#pragma once
// A dynamic value boxed as an object, for the places that pass a dictionary or
// text where an object is expected (a notification's object, for example).
#include "core/NSObject.h"
#include "core/Value.h"

class ValueObject : public NSObject {
public:
    explicit ValueObject(Value value) : value(std::move(value)) {}
    Value value;
};
