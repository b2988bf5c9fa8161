#pragma once
// The key-path table of a model class, and the conversions the mapper applies.
//
// A model derives from NSObject, keeps its data in public fields (or behind a
// getter/setter pair) and declares one table in its .cpp:
//
//     const ModelMapping<OVFooModel>& OVFooModel::mapping() {
//         using M = OVFooModel;
//         static const auto table = ModelMapping<M>()
//             .field("uid", &M::uid)                      // std::int64_t
//             .field("lvinfo.rank", &M::rank)             // dotted key path
//             .field("totalIn", &M::totalIn, NullMapping::AsZero)
//             .field("author", &M::author)                // Ref<OVUserModel>: nested model
//             .field("items", &M::items)                  // std::vector<Ref<OVItemModel>>
//             .field("extra", &M::extra)                  // Value: raw, as received
//             .property("url", &M::url, &M::setUrl)       // filled through the setter
//             .transform("time", &M::time, parseTime, writeTime);
//         return table;
//     }
//
// Field types: integers (any width), float and double, bool, std::string,
// std::optional of these (absent vs present), Ref<Model> (any class with its
// own mapping()), std::vector<T> and std::map<std::string, T> of any of
// these, and Value (kept as received).
//
// Reading, per field:
// - A missing key (or a missing or null step of a dotted path) leaves the
//   field as it is.
// - Numbers given as texts read like the platform's text-to-number ("12abc" ->
//   12, "abc" -> 0; see str::integerValue); true/false read as 1/0; a number
//   into a text field becomes its decimal text ("1.5", "42"), a flag "1"/"0".
// - JSON null: a text becomes empty (an optional text becomes absent), a
//   nested model absent, a list or dictionary empty, a Value null. A number or
//   flag cannot be null: that fails the mapping unless the field says
//   NullMapping::AsZero (then it reads 0 / false) or AsMinusOne (then it reads
//   -1, and a flag YES). AsEmpty makes an optional text "" instead of absent.
//   NullTextAsEmpty makes a text read "" for null and for the text "(null)"
//   as well. Null elements of lists are dropped; DropBadElements on a list
//   also drops elements that do not map instead of failing the list.
//   `defaultNullMapping(rule)` gives every field declared after it that says
//   nothing (AsIs) the rule instead: for classes whose numbers all read 0 for
//   null.
// - std::uint64_t fields read the whole unsigned range (numbers and decimal
//   texts); a negative number or a text that is not one fails.
// - `jsonString(key, &M::field)`: the value is a text holding JSON, read into
//   the field like any value; a text that is not JSON (or is empty) leaves
//   the field empty instead of failing the reply. A value sent as JSON
//   itself rather than as text is read as it is.
// - A value of the wrong kind (a dictionary or list into a number or text, a
//   text into a list, a non-dictionary into a nested model, a step of a dotted
//   path that is not a dictionary) fails the whole mapping with an error of
//   ModelMappingErrorDomain whose message and userInfo "keyPath" name the
//   place ("data.items.3.uid"). No partial model is handed out.
// Writing (model -> dictionary) uses the same table: each field goes back
// under its key path (nested dictionaries made as needed), absent values as
// null, so that a written model maps back to the same model.
//
// Tables are built once and only read afterwards: mapping is safe on any thread.
//
// Models map from a Value or straight from a parsed document (JsonNode), by
// the same rules; the second builds no Value but for Value fields, map fields
// and converters.
#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/JsonNode.h"
#include "core/NSObject.h"
#include "core/SlotHeap.h"
#include "core/Value.h"
#include "network/mapping/ModelArena.h"
#include "network/mapping/ModelMappingFwd.h"
#include "storage/NSError.h"

inline constexpr const char* ModelMappingErrorDomain = "ModelMappingErrorDomain";

enum ModelMappingErrorCode : long {
    ModelMappingErrorWrongShape = 1,  // the input is not a dictionary (or list) as asked
    ModelMappingErrorWrongKind = 2,   // a value of the wrong kind for its field
    ModelMappingErrorNullNumber = 3,  // null for a number or flag without NullMapping::AsZero
    ModelMappingErrorTransform = 4,   // a custom transformer refused the value
    ModelMappingErrorWrongClass = 5,  // an object of another class given to a model class
};

// What a JSON null becomes ("mapping as is", "null as 0", "null as empty").
enum class NullMapping { AsIs, AsZero, AsEmpty, AsMinusOne, NullTextAsEmpty, DropBadElements };

namespace modelmapping {

// Collects what went wrong and where, from the inside out.
class Context {
public:
    // Always false, for `return ctx.fail(...)`.
    bool fail(long code, std::string what);
    void prependPath(std::string segment) { reversedPath_.push_back(std::move(segment)); }
    std::string path() const;
    Ref<NSError> makeError(const std::string& className) const;

private:
    long code_ = 0;
    std::string what_;
    std::vector<std::string> reversedPath_;
};

const char* kindName(const Value& value);
const char* kindName(const JsonNode& value);
std::vector<std::string> splitKeyPath(std::string_view keyPath);
// Sets `found` to the value at the path, or nullptr when a step is missing or
// null. False when a step before the last is not a dictionary.
bool lookup(const Value& root, const std::vector<std::string>& path, const Value*& found, Context& ctx);
// The same from the second step on, `current` being the value of the first:
// false with `ctx` set when a step before the last is not a dictionary,
// `found` false when a step is missing or null.
// (Inline: dotted paths are common in replies.)
bool notADictionaryOnTheWay(const JsonNode& current, Context& ctx);
inline bool lookupRest(JsonNode& current, const std::vector<std::string>& path, bool& found, Context& ctx) {
    found = false;
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (current.isNull()) return true;
        if (!current.isObject()) return notADictionaryOnTheWay(current, ctx);
        if (!current.member(path[i], current)) return true;
    }
    found = true;
    return true;
}
void store(Value& root, const std::vector<std::string>& path, Value value);

bool readInteger(const Value& value, std::int64_t& out, NullMapping null, Context& ctx);
bool readDouble(const Value& value, double& out, NullMapping null, Context& ctx);
bool readBool(const Value& value, bool& out, NullMapping null, Context& ctx);
bool readText(const Value& value, std::string& out, Context& ctx);
bool readUnsigned(const Value& value, std::uint64_t& out, NullMapping null, Context& ctx);
// A document's numbers and flags of the common kinds are read inline; the
// rest (texts, null, other kinds) out of line.
bool readOtherInteger(const JsonNode& value, std::int64_t& out, NullMapping null, Context& ctx);
bool readOtherDouble(const JsonNode& value, double& out, NullMapping null, Context& ctx);
bool readOtherBool(const JsonNode& value, bool& out, NullMapping null, Context& ctx);
inline bool readInteger(const JsonNode& value, std::int64_t& out, NullMapping null, Context& ctx) {
    if (value.kind() != 'l') return readOtherInteger(value, out, null, ctx);
    out = value.signedNumber();
    return true;
}
inline bool readDouble(const JsonNode& value, double& out, NullMapping null, Context& ctx) {
    switch (value.kind()) {
        case 'd': out = value.floatNumber(); return true;
        case 'l': out = static_cast<double>(value.signedNumber()); return true;
        default: return readOtherDouble(value, out, null, ctx);
    }
}
inline bool readBool(const JsonNode& value, bool& out, NullMapping null, Context& ctx) {
    switch (value.kind()) {
        case 't': out = true; return true;
        case 'f': out = false; return true;
        default: return readOtherBool(value, out, null, ctx);
    }
}
bool readOtherText(const JsonNode& value, std::string& out, Context& ctx);
inline bool readText(const JsonNode& value, std::string& out, Context& ctx) {
    if (!value.isString()) return readOtherText(value, out, ctx);
    const std::string_view text = value.string();
    // A field mostly starts empty: a text is built afresh at its size, a
    // short one appended (assign would check for overlap).
    if (text.size() > out.capacity()) {
        const SlotHeap::Use fieldStorage;
        out = std::string(text);
    } else if (out.empty()) {
        out.append(text);
    } else {
        out.assign(text);
    }
    return true;
}
bool readUnsigned(const JsonNode& value, std::uint64_t& out, NullMapping null, Context& ctx);
// The JSON inside a text value; false when the text is not JSON.
bool parseJsonText(const Value& value, Value& out);
bool parseJsonText(const JsonNode& value, Value& out);
bool wrongKind(const Value& value, const char* expected, Context& ctx);
bool wrongKind(const JsonNode& value, const char* expected, Context& ctx);

// The few questions the codecs ask of either source.
inline bool isNull(const Value& v) { return v.is_null(); }
inline bool isNull(const JsonNode& v) { return v.isNull(); }
inline bool isObject(const Value& v) { return v.is_object(); }
inline bool isObject(const JsonNode& v) { return v.isObject(); }
inline bool isArray(const Value& v) { return v.is_array(); }
inline bool isArray(const JsonNode& v) { return v.isArray(); }
inline bool isString(const Value& v) { return v.is_string(); }
inline bool isString(const JsonNode& v) { return v.isString(); }
inline const Value& valueOf(const Value& v) { return v; }
inline Value valueOf(const JsonNode& v) { return v.toValue(); }
// Calls f(index, element) for each element of a list; stops when f gives false.
template <class F>
bool forEachElement(const Value& v, F&& f) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!f(i, v[i])) return false;
    }
    return true;
}
template <class F>
bool forEachElement(const JsonNode& v, F&& f) {
    std::size_t i = 0;
    return v.forEachElement([&](const JsonNode& element) { return f(i++, element); });
}

// The field types a table reads from a document without a call per field.
enum class DirectKind : std::uint8_t { None, Int64, Int32, Double, Bool, Text };

template <class T>
concept MappedModel = std::is_base_of_v<NSObject, T> && requires { T::mapping(); };

template <class T>
inline constexpr bool kUnsupported = false;

template <class T>
struct Codec {
    static_assert(kUnsupported<T>, "this field type is not supported by the model mapper");
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, std::uint64_t>)
struct Codec<T> {
    template <class S>
    static bool read(const S& v, T& out, NullMapping null, Context& ctx) {
        std::int64_t i = 0;
        if (!readInteger(v, i, null, ctx)) return false;
        out = static_cast<T>(i);
        return true;
    }
    static Value write(const T& v) { return Value(v); }
};

template <class T>
    requires std::is_floating_point_v<T>
struct Codec<T> {
    template <class S>
    static bool read(const S& v, T& out, NullMapping null, Context& ctx) {
        double d = 0;
        if (!readDouble(v, d, null, ctx)) return false;
        out = static_cast<T>(d);
        return true;
    }
    static Value write(const T& v) { return Value(static_cast<double>(v)); }
};

template <>
struct Codec<std::uint64_t> {
    template <class S>
    static bool read(const S& v, std::uint64_t& out, NullMapping null, Context& ctx) {
        return readUnsigned(v, out, null, ctx);
    }
    static Value write(const std::uint64_t& v) { return Value(v); }
};

template <>
struct Codec<bool> {
    template <class S>
    static bool read(const S& v, bool& out, NullMapping null, Context& ctx) { return readBool(v, out, null, ctx); }
    static Value write(const bool& v) { return Value(v); }
};

template <>
struct Codec<std::string> {
    template <class S>
    static bool read(const S& v, std::string& out, NullMapping null, Context& ctx) {
        if (isNull(v)) {
            out.clear();
            return true;
        }
        if (!readText(v, out, ctx)) return false;
        if (null == NullMapping::NullTextAsEmpty && out == "(null)") out.clear();
        return true;
    }
    static Value write(const std::string& v) { return Value(v); }
};

template <>
struct Codec<Value> {
    template <class S>
    static bool read(const S& v, Value& out, NullMapping, Context&) {
        const SlotHeap::Use fieldStorage;
        out = valueOf(v);
        return true;
    }
    static Value write(const Value& v) { return v; }
};

template <class T>
struct Codec<std::optional<T>> {
    template <class S>
    static bool read(const S& v, std::optional<T>& out, NullMapping null, Context& ctx) {
        if (isNull(v)) {
            if (null == NullMapping::AsIs) {
                out.reset();
            } else {
                out = T{};
            }
            return true;
        }
        T item{};
        if (!Codec<T>::read(v, item, null, ctx)) return false;
        out = std::move(item);
        return true;
    }
    static Value write(const std::optional<T>& v) { return v ? Codec<T>::write(*v) : Value(nullptr); }
};

// Runs the hook New<M>() runs after making an object (protected, so reached
// through a class of our own derived from the model's).
template <class M>
struct ModelInitHook : M {
    static void run(M& model) { (model.*(&ModelInitHook::didInit))(); }
};

// Empties a raw value's lists and dictionaries from the leaves up (to a
// bounded depth; deeper ones are left to the value's destructor), so that its
// destructor, which takes a heap stack for each non-empty list or dictionary,
// finds only empty ones.
void emptyFromTheLeaves(Value& value);
inline bool holdsElements(const Value& value) { return value.is_structured() && !value.empty(); }

// The raw Value fields of a mapped class (those its table and its bases'
// tables declare with `field()`), emptied before one of its models goes. Kept
// apart from the table, a static the process may destroy before the last of
// the class's models (one kept by another static): a list that only grows
// while tables are built, whose nodes are never freed.
template <class M>
class RawValueFields {
public:
    static void add(Value M::*member) {
        const Node* first = head_.load(std::memory_order_acquire);
        for (const Node* n = first; n; n = n->next) {
            if (n->member == member) return;
        }
        auto* node = new Node{member, first};
        while (!head_.compare_exchange_weak(node->next, node, std::memory_order_acq_rel)) {
        }
    }
    static void empty(M& model) {
        for (const Node* n = head_.load(std::memory_order_acquire); n; n = n->next) {
            Value& value = model.*(n->member);
            if (holdsElements(value)) emptyFromTheLeaves(value);
        }
    }

private:
    struct Node {
        Value M::*member;
        const Node* next;
    };
    static inline std::atomic<const Node*> head_{nullptr};
};

// The arena's allocator for a mapped model: before the model is destroyed,
// its raw values are emptied from the leaves up.
template <class T>
class ModelAllocator : public ModelArenaAllocator<T> {
public:
    template <class U>
    struct rebind {
        using other = ModelAllocator<U>;
    };
    explicit ModelAllocator(ModelArena* arena) : ModelArenaAllocator<T>(arena) {}
    template <class U>
    ModelAllocator(const ModelAllocator<U>& other) : ModelArenaAllocator<T>(other.arena()) {}

    template <class U>
    void destroy(U* model) {
        RawValueFields<U>::empty(*model);
        model->~U();
    }
};

// A model as New<M>() makes it; in the arena of the mapping under way when
// one is open on this thread.
template <class M>
Ref<M> createModel() {
    ModelArena* arena = ModelArena::current();
    if (!arena) return New<M>();
    auto model = std::allocate_shared<M>(ModelAllocator<M>(arena));
    ModelInitHook<M>::run(*model);
    return model;
}

template <MappedModel M>
struct Codec<Ref<M>> {
    template <class S>
    static bool read(const S& v, Ref<M>& out, NullMapping, Context& ctx) {
        if (isNull(v)) {
            out = nullptr;
            return true;
        }
        if (!isObject(v)) return wrongKind(v, "a dictionary", ctx);
        auto model = createModel<M>();
        if (!M::mapping().read(*model, v, ctx)) return false;
        out = std::move(model);
        return true;
    }
    static Value write(const Ref<M>& v) { return v ? M::mapping().toValue(*v) : Value(nullptr); }
};

template <class T>
struct Codec<std::vector<T>> {
    template <class S>
    static bool read(const S& v, std::vector<T>& out, NullMapping null, Context& ctx) {
        out.clear();
        if (isNull(v)) return true;
        if (!isArray(v)) return wrongKind(v, "a list", ctx);
        {
            const SlotHeap::Use fieldStorage;
            out.reserve(v.size());
        }
        return forEachElement(v, [&](std::size_t i, const S& element) {
            if (isNull(element)) return true;
            // Read in its place (the room is reserved); taken back if it fails.
            bool read = false;
            if constexpr (std::is_same_v<T, bool>) {
                bool item = false;
                read = Codec<T>::read(element, item, NullMapping::AsIs, ctx);
                if (read) out.push_back(item);
            } else {
                read = Codec<T>::read(element, out.emplace_back(), NullMapping::AsIs, ctx);
                if (!read) out.pop_back();
            }
            if (read || null == NullMapping::DropBadElements) return true;
            ctx.prependPath(std::to_string(i));
            return false;
        });
    }
    static Value write(const std::vector<T>& v) {
        Value out = Value::array();
        for (const auto& item : v) out.push_back(Codec<T>::write(item));
        return out;
    }
};

template <class T>
struct Codec<std::map<std::string, T>> {
    template <class S>
    static bool read(const S& v, std::map<std::string, T>& out, NullMapping null, Context& ctx) {
        // A document's dictionary is read as a Value, which settles duplicate keys.
        if constexpr (!std::is_same_v<S, Value>) {
            return read(valueOf(v), out, null, ctx);
        } else {
            out.clear();
            if (v.is_null()) return true;
            if (!v.is_object()) return wrongKind(v, "a dictionary", ctx);
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (it->is_null()) continue;
                T item{};
                if (!Codec<T>::read(*it, item, NullMapping::AsIs, ctx)) {
                    ctx.prependPath(it.key());
                    return false;
                }
                out.emplace(it.key(), std::move(item));
            }
            return true;
        }
    }
    static Value write(const std::map<std::string, T>& v) {
        Value out = Value::object();
        for (const auto& [key, item] : v) out[key] = Codec<T>::write(item);
        return out;
    }
};

}  // namespace modelmapping

template <class M>
class ModelMapping {
public:
    // Reads the value found at the key path (null included) into the model.
    using ReadFn = std::function<bool(M&, const Value&, modelmapping::Context&)>;
    using NodeReadFn = std::function<bool(M&, const JsonNode&, modelmapping::Context&)>;
    // The value to write back under the key path.
    using WriteFn = std::function<Value(const M&)>;

    template <class T, class C>
        requires std::is_base_of_v<C, M>
    ModelMapping& field(std::string keyPath, T C::*member, NullMapping null = NullMapping::AsIs) {
        using Codec = modelmapping::Codec<T>;
        if (null == NullMapping::AsIs) null = defaultNull_;
        add(keyPath,
            [member, null](M& m, const auto& v, modelmapping::Context& ctx) {
                return Codec::read(v, m.*member, null, ctx);
            },
            [member](const M& m) { return Codec::write(m.*member); });
        if constexpr (std::is_same_v<T, Value>) addRawValue(static_cast<Value M::*>(member));
        if constexpr (Direct::template of<T>() != DirectKind::None) {
            Binding& added = bindingOf(keyPath);
            added.direct = Direct::template of<T>();
            added.null = null;
            Direct::set(added.member, static_cast<T M::*>(member));
        }
        return *this;
    }

    // Fields declared after this that name no null rule take `null`.
    ModelMapping& defaultNullMapping(NullMapping null) {
        defaultNull_ = null;
        return *this;
    }

    // A field whose value is a text holding JSON (see the top of this file).
    template <class T, class C>
        requires std::is_base_of_v<C, M>
    ModelMapping& jsonString(std::string keyPath, T C::*member) {
        using Codec = modelmapping::Codec<T>;
        const NullMapping null = defaultNull_;
        return add(std::move(keyPath),
                   [member, null](M& m, const auto& v, modelmapping::Context& ctx) {
                       if (modelmapping::isNull(v)) return true;
                       if (!modelmapping::isString(v)) return Codec::read(v, m.*member, null, ctx);
                       Value parsed;
                       T value{};
                       if (modelmapping::parseJsonText(v, parsed)) {
                           modelmapping::Context inner;
                           if (!Codec::read(parsed, value, null, inner)) value = T{};
                       }
                       m.*member = std::move(value);
                       return true;
                   },
                   [member](const M& m) { return Value(Codec::write(m.*member).dump()); });
    }

    // A field filled through a setter (which may derive more fields from it)
    // and written back from the getter.
    template <class Getter, class Setter>
    ModelMapping& property(std::string keyPath, Getter getter, Setter setter, NullMapping null = NullMapping::AsIs) {
        using T = std::remove_cvref_t<std::invoke_result_t<Getter, const M&>>;
        using Codec = modelmapping::Codec<T>;
        return add(std::move(keyPath),
                   [setter, null](M& m, const auto& v, modelmapping::Context& ctx) {
                       T value{};
                       if (!Codec::read(v, value, null, ctx)) return false;
                       std::invoke(setter, m, std::move(value));
                       return true;
                   },
                   [getter](const M& m) { return Codec::write(std::invoke(getter, m)); });
    }

    // A field with a converter of its own. `forward` gets the JSON value
    // (null included) and gives nothing to fail the mapping; without
    // `reverse` the field is not written back.
    template <class T, class C>
        requires std::is_base_of_v<C, M>
    ModelMapping& transform(std::string keyPath, T C::*member,
                            std::type_identity_t<std::function<std::optional<T>(const Value&)>> forward,
                            std::type_identity_t<std::function<Value(const T&)>> reverse = {}) {
        WriteFn write;
        if (reverse) write = [member, reverse](const M& m) { return reverse(m.*member); };
        return add(std::move(keyPath),
                   [member, forward](M& m, const auto& v, modelmapping::Context& ctx) {
                       auto value = forward(modelmapping::valueOf(v));
                       if (!value) {
                           return ctx.fail(ModelMappingErrorTransform,
                                           std::string("the converter refused ") + modelmapping::kindName(v));
                       }
                       m.*member = std::move(*value);
                       return true;
                   },
                   std::move(write));
    }

    // Takes over the table of a base class; a key path given again here
    // replaces the base's entry.
    template <class B>
        requires std::is_base_of_v<B, M>
    ModelMapping& inherit(const ModelMapping<B>& base) {
        for (const auto& b : base.bindings_) {
            WriteFn write;
            if (b.write) write = [w = b.write](const M& m) { return w(static_cast<const B&>(m)); };
            addReaders(b.keyPath,
                       [r = b.read](M& m, const Value& v, modelmapping::Context& ctx) {
                           return r(static_cast<B&>(m), v, ctx);
                       },
                       [r = b.readNode](M& m, const JsonNode& v, modelmapping::Context& ctx) {
                           return r(static_cast<B&>(m), v, ctx);
                       },
                       std::move(write));
            Binding& added = bindingOf(b.keyPath);
            added.direct = b.direct;
            added.null = b.null;
            Direct::inherit(added.member, b.member, b.direct);
        }
        for (Value B::*raw : base.rawValues_) addRawValue(static_cast<Value M::*>(raw));
        return *this;
    }

    // Fills the model from a dictionary; false with the reason in `ctx`.
    bool read(M& model, const Value& dictionary, modelmapping::Context& ctx) const {
        for (const auto& b : bindings_) {
            const Value* found = nullptr;
            if (!modelmapping::lookup(dictionary, b.path, found, ctx)) {
                ctx.prependPath(b.keyPath);
                return false;
            }
            if (!found) continue;
            if (!b.read(model, *found, ctx)) {
                ctx.prependPath(b.keyPath);
                return false;
            }
        }
        return true;
    }

    // The same from a document's dictionary: one pass over its members finds
    // the first key of every path (the last member of a name wins, as in a
    // Value), then the fields are read in the table's order.
    bool read(M& model, const JsonNode& dictionary, modelmapping::Context& ctx) const {
        // Where each first key's member lies in the document; 0 (the document's
        // own first word, never a member) for none.
        constexpr std::size_t kInPlace = 64;
        const std::size_t count = heads_.size();
        std::size_t inPlace[kInPlace];
        std::vector<std::size_t> spill;
        std::size_t* slots = inPlace;
        if (count > kInPlace) {
            spill.resize(count);
            slots = spill.data();
        }
        std::fill_n(slots, count, std::size_t{0});
        // The dictionaries of one class nearly always list their members in
        // the same order: the key that followed the previous one last time is
        // tried before the hash (see `follows_`).
        std::size_t after = 0;
        dictionary.forEachMember([&](std::string_view key, const JsonNode& value) {
            std::atomic_ref<std::uint32_t> follows(follows_[after]);
            const std::size_t predicted = follows.load(std::memory_order_relaxed);
            std::size_t h = predicted;
            if (predicted >= count || !JsonNode::sameKey(heads_[predicted], key)) {
                h = findHead(key);
                if (h < count) follows.store(static_cast<std::uint32_t>(h), std::memory_order_relaxed);
            }
            if (h < count) {
                slots[h] = value.position();
                after = h + 1;
            }
            return true;
        });
        for (const auto& b : bindings_) {
            if (slots[b.head] == 0) continue;
            JsonNode current = dictionary.at(slots[b.head]);
            bool present = true;
            if (b.path.size() > 1 && !modelmapping::lookupRest(current, b.path, present, ctx)) {
                ctx.prependPath(b.keyPath);
                return false;
            }
            if (!present) continue;
            if (!readDirectOrCall(b, model, current, ctx)) {
                ctx.prependPath(b.keyPath);
                return false;
            }
        }
        return true;
    }

    Value toValue(const M& model) const {
        Value out = Value::object();
        for (const auto& b : bindings_) {
            if (b.write) modelmapping::store(out, b.path, b.write(model));
        }
        return out;
    }

    std::vector<std::string> keyPaths() const {
        std::vector<std::string> out;
        for (const auto& b : bindings_) out.push_back(b.keyPath);
        return out;
    }

private:
    template <class>
    friend class ModelMapping;

    // Plain numbers, flags and texts are read from a document without the
    // call through `readNode`: the member, by its type, is kept here.
    using DirectKind = modelmapping::DirectKind;
    union DirectMember {
        std::int64_t M::*int64;
        std::int32_t M::*int32;
        double M::*real;
        bool M::*flag;
        std::string M::*text;
    };
    struct Direct {
        template <class T>
        static constexpr DirectKind of() {
            if constexpr (std::is_same_v<T, std::int64_t>) return DirectKind::Int64;
            if constexpr (std::is_same_v<T, std::int32_t>) return DirectKind::Int32;
            if constexpr (std::is_same_v<T, double>) return DirectKind::Double;
            if constexpr (std::is_same_v<T, bool>) return DirectKind::Bool;
            if constexpr (std::is_same_v<T, std::string>) return DirectKind::Text;
            return DirectKind::None;
        }
        static void set(DirectMember& out, std::int64_t M::*member) { out.int64 = member; }
        static void set(DirectMember& out, std::int32_t M::*member) { out.int32 = member; }
        static void set(DirectMember& out, double M::*member) { out.real = member; }
        static void set(DirectMember& out, bool M::*member) { out.flag = member; }
        static void set(DirectMember& out, std::string M::*member) { out.text = member; }
        // A base class's member as this class's.
        template <class U>
        static void inherit(DirectMember& out, const U& base, DirectKind kind) {
            switch (kind) {
                case DirectKind::Int64: out.int64 = base.int64; break;
                case DirectKind::Int32: out.int32 = base.int32; break;
                case DirectKind::Double: out.real = base.real; break;
                case DirectKind::Bool: out.flag = base.flag; break;
                case DirectKind::Text: out.text = base.text; break;
                case DirectKind::None: break;
            }
        }
    };

    struct Binding {
        std::string keyPath;
        std::vector<std::string> path;
        ReadFn read;
        NodeReadFn readNode;
        WriteFn write;
        // Index of the path's first key in heads_.
        std::size_t head = 0;
        DirectKind direct = DirectKind::None;
        NullMapping null = NullMapping::AsIs;
        DirectMember member{};
    };

    static bool readDirectOrCall(const Binding& b, M& model, const JsonNode& v, modelmapping::Context& ctx) {
        using modelmapping::Codec;
        switch (b.direct) {
            case DirectKind::Int64: return Codec<std::int64_t>::read(v, model.*(b.member.int64), b.null, ctx);
            case DirectKind::Int32: return Codec<std::int32_t>::read(v, model.*(b.member.int32), b.null, ctx);
            case DirectKind::Double: return Codec<double>::read(v, model.*(b.member.real), b.null, ctx);
            case DirectKind::Bool: return Codec<bool>::read(v, model.*(b.member.flag), b.null, ctx);
            case DirectKind::Text: return Codec<std::string>::read(v, model.*(b.member.text), b.null, ctx);
            case DirectKind::None: break;
        }
        return b.readNode(model, v, ctx);
    }

    void addRawValue(Value M::*member) {
        rawValues_.push_back(member);
        modelmapping::RawValueFields<M>::add(member);
    }

    Binding& bindingOf(const std::string& keyPath) {
        return *std::find_if(bindings_.begin(), bindings_.end(),
                             [&](const Binding& b) { return b.keyPath == keyPath; });
    }

    // `read` takes either source (const auto&).
    template <class F>
    ModelMapping& add(std::string keyPath, F read, WriteFn write) {
        return addReaders(std::move(keyPath), ReadFn(read), NodeReadFn(read), std::move(write));
    }

    ModelMapping& addReaders(std::string keyPath, ReadFn read, NodeReadFn readNode, WriteFn write) {
        Binding binding{keyPath, modelmapping::splitKeyPath(keyPath), std::move(read), std::move(readNode),
                        std::move(write)};
        const std::string& first = binding.path.empty() ? keyPath : binding.path.front();
        binding.head = static_cast<std::size_t>(std::find(heads_.begin(), heads_.end(), first) - heads_.begin());
        if (binding.head == heads_.size()) {
            heads_.push_back(first);
            indexHeads();
        }
        for (auto& existing : bindings_) {
            if (existing.keyPath == keyPath) {
                existing = std::move(binding);
                return *this;
            }
        }
        bindings_.push_back(std::move(binding));
        return *this;
    }

    // An open-addressing hash of the first keys (by length and their first
    // and last bytes), so that each member of a document's dictionary costs
    // about one key compare whatever the order of its members.
    static std::size_t headHash(std::string_view key) {
        std::uint32_t h = static_cast<std::uint32_t>(key.size()) << 16;
        if (!key.empty()) {
            h ^= static_cast<std::uint32_t>(static_cast<unsigned char>(key.front())) << 8;
            h ^= static_cast<unsigned char>(key.back());
        }
        return (h * 0x9E3779B1u) >> 16;
    }

    void indexHeads() {
        follows_.resize(heads_.size() + 1);
        for (std::size_t h = 0; h < follows_.size(); ++h) follows_[h] = static_cast<std::uint32_t>(h);
        std::size_t size = 16;
        while (size < heads_.size() * 2 + 1) size *= 2;
        headIndex_.assign(size, 0);
        for (std::size_t h = 0; h < heads_.size(); ++h) {
            std::size_t at = headHash(heads_[h]) & (size - 1);
            while (headIndex_[at] != 0) at = (at + 1) & (size - 1);
            headIndex_[at] = static_cast<std::uint32_t>(h + 1);
        }
    }

    // The index of `key` in heads_, or heads_.size() when it is none of them.
    std::size_t findHead(std::string_view key) const {
        const std::size_t mask = headIndex_.size() - 1;
        for (std::size_t at = headHash(key) & mask;; at = (at + 1) & mask) {
            const std::uint32_t entry = headIndex_[at];
            if (entry == 0) return heads_.size();
            if (JsonNode::sameKey(heads_[entry - 1], key)) return entry - 1;
        }
    }

    std::vector<Binding> bindings_;
    // The distinct first keys of the paths, for reading a document's
    // dictionary in one pass.
    std::vector<std::string> heads_;
    // Slots of headHash: index in heads_ + 1, 0 for none; never full.
    std::vector<std::uint32_t> headIndex_ = std::vector<std::uint32_t>(16, 0);
    // Which first key came after first key h - 1 (after none for h = 0) in
    // the last dictionary where it did not come as predicted: the table's
    // order at first. Only a guess, checked against the key, so threads
    // reading at once may leave each other's guess (relaxed atomics).
    // The model's raw Value fields, for the tables that inherit this one.
    std::vector<Value M::*> rawValues_;
    mutable std::vector<std::uint32_t> follows_ = std::vector<std::uint32_t>(1, 0);
    NullMapping defaultNull_ = NullMapping::AsIs;
};
