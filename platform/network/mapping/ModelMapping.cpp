#include "network/mapping/ModelMapping.h"

#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"

namespace modelmapping {

bool Context::fail(long code, std::string what) {
    code_ = code;
    what_ = std::move(what);
    reversedPath_.clear();
    return false;
}

std::string Context::path() const {
    std::string out;
    for (auto it = reversedPath_.rbegin(); it != reversedPath_.rend(); ++it) {
        if (!out.empty()) out += '.';
        out += *it;
    }
    return out;
}

Ref<NSError> Context::makeError(const std::string& className) const {
    Value info = Value::object();
    info["keyPath"] = path();
    info["className"] = className;
    const std::string where = path().empty() ? "" : " at \"" + path() + "\"";
    return NSError::make(ModelMappingErrorDomain, code_, "Cannot map " + className + where + ": " + what_, info);
}

const char* kindName(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null: return "null";
        case Value::value_t::object: return "a dictionary";
        case Value::value_t::array: return "a list";
        case Value::value_t::string: return "a text";
        case Value::value_t::boolean: return "a flag";
        default: return "a number";
    }
}

std::vector<std::string> splitKeyPath(std::string_view keyPath) { return str::components(keyPath, "."); }

bool lookup(const Value& root, const std::vector<std::string>& path, const Value*& found, Context& ctx) {
    const Value* current = &root;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!current->is_object()) {
            found = nullptr;
            return ctx.fail(ModelMappingErrorWrongKind,
                            std::string("expected a dictionary on the way, found ") + kindName(*current));
        }
        const auto it = current->find(path[i]);
        if (it == current->end() || (i + 1 < path.size() && it->is_null())) {
            found = nullptr;
            return true;
        }
        current = &*it;
    }
    found = current;
    return true;
}

void store(Value& root, const std::vector<std::string>& path, Value value) {
    Value* current = &root;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        Value& next = (*current)[path[i]];
        if (!next.is_object()) next = Value::object();
        current = &next;
    }
    (*current)[path.back()] = std::move(value);
}

bool wrongKind(const Value& value, const char* expected, Context& ctx) {
    return ctx.fail(ModelMappingErrorWrongKind, std::string("expected ") + expected + ", found " + kindName(value));
}

namespace {
bool scalar(const Value& v) { return v.is_number() || v.is_boolean() || v.is_string(); }

bool nullNumber(NullMapping null, Context& ctx) {
    if (null == NullMapping::AsIs) return ctx.fail(ModelMappingErrorNullNumber, "a number cannot be null");
    return true;
}
}  // namespace

bool readInteger(const Value& value, std::int64_t& out, NullMapping null, Context& ctx) {
    if (value.is_null()) {
        out = 0;
        return nullNumber(null, ctx);
    }
    if (!scalar(value)) return wrongKind(value, "a number", ctx);
    out = integerValue(&value);
    return true;
}

bool readDouble(const Value& value, double& out, NullMapping null, Context& ctx) {
    if (value.is_null()) {
        out = 0;
        return nullNumber(null, ctx);
    }
    if (!scalar(value)) return wrongKind(value, "a number", ctx);
    out = doubleValue(&value);
    return true;
}

bool readBool(const Value& value, bool& out, NullMapping null, Context& ctx) {
    if (value.is_null()) {
        out = false;
        return nullNumber(null, ctx);
    }
    if (!scalar(value)) return wrongKind(value, "a flag", ctx);
    out = boolValue(&value);
    return true;
}

bool readText(const Value& value, std::string& out, Context& ctx) {
    if (value.is_string()) {
        out = value.get_ref<const std::string&>();
        return true;
    }
    if (!scalar(value)) return wrongKind(value, "a text", ctx);
    out = stringValue(&value);
    return true;
}

}  // namespace modelmapping
