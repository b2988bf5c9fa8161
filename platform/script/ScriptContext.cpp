/*
 * Runs script text in a Duktape heap and carries values between it and C++. Work that runs script
 * or changes globals goes through scriptProtected, which opens a timed run, catches engine errors
 * and restores the value stack. Inside it, scriptToValue copies results out and scriptPushValue
 * copies arguments in, so callers hold no engine objects. Script calls to exported functions
 * arrive at scriptNativeTrampoline, which finds the C++ function by an id stored on the function
 * object. The allocator callbacks, the timeout check and the trampoline share one Engine, reached
 * through the heap's udata pointer, so it must stay at one address while the heap lives.
 */
#include "script/ScriptContext.h"

#include <duktape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "core/Log.h"
#include "core/Value.h"

namespace {

// Deeper values are cut to null: they cost C stack on both sides.
constexpr int kScriptValueMaxDepth = 48;
// Past the deadline, blocks from this size on are refused.
constexpr std::size_t kScriptLateBlockBytes = 4096;
// Values handed out of one conversion at most.
constexpr std::size_t kScriptValueMaxCount = 200000;
// Hidden property (the engine's symbol prefix 0xFF) carrying a native function's id.
constexpr const char* kScriptNativeIdKey = "\xff" "ovNativeId";

// Every block carries its size in front so that the ceiling can be kept.
struct alignas(std::max_align_t) ScriptBlockHeader {
    std::size_t size;
};

// Texts inside the engine are CESU-8: characters beyond the basic plane are two
// encoded surrogates, and a lone surrogate may stand anywhere. Outside they
// must be valid UTF-8.
std::string scriptTextToUtf8(const char* data, std::size_t length) {
    std::string out;
    out.reserve(length);
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    auto readSequence = [&](std::size_t i, std::size_t& used) -> long {
        unsigned char b = byteAt(i);
        // The lead byte tells how many continuation bytes follow; a stray continuation byte (0x80
        // to 0xBF) gives -1. For C3 A9, extra is 1 and the value is (0x03 << 6) | 0x29 = 0xE9.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) return -1;
        long cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= length) return -1;
            unsigned char c = byteAt(i + k);
            if ((c & 0xC0) != 0x80) return -1;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr long kShortest[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 would decode to 0, below the 0x80 that two bytes must reach, so it is refused, and
        // each of its two bytes ends up as its own U+FFFD.
        if (cp < kShortest[extra]) return -1;  // overlong form
        used = static_cast<std::size_t>(extra) + 1;
        return cp;
    };
    auto append = [&](long cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    };
    constexpr long kReplacement = 0xFFFD;
    std::size_t i = 0;
    while (i < length) {
        std::size_t used = 1;
        long cp = readSequence(i, used);
        // Four-byte forms can decode past the last code point, which the shortest-form check does
        // not catch, so the upper bound is tested here.
        if (cp < 0 || cp > 0x10FFFF) {
            append(kReplacement);
            // Skips one byte only, so that a good character after a cut sequence survives: C3 41
            // gives U+FFFD and then "A".
            i += 1;
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::size_t lowUsed = 1;
            long low = i + used < length ? readSequence(i + used, lowUsed) : -1;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, so six bytes
                // inside the engine become four outside.
                append(0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                i += used + lowUsed;
                continue;
            }
            // Only the high surrogate is used up here; whatever follows it is decoded by itself in
            // the next round.
            append(kReplacement);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            append(kReplacement);
        } else {
            append(cp);
        }
        i += used;
    }
    return out;
}

}  // namespace

struct ScriptContext::Engine {
    Mode mode = Mode::WithNatives;
    ScriptLimits limits;
    // Sum of the sizes the engine asked for, without the block headers; scriptAlloc, scriptRealloc
    // and scriptFree must keep it in step with the live blocks.
    std::size_t bytesInUse = 0;
    duk_context* heap = nullptr;
    // Number of runs now nested in each other; above zero means that the deadline is valid.
    int runDepth = 0;
    std::chrono::steady_clock::time_point deadline;
    std::map<int, ScriptFunction> natives;
    // Starts at 1 because reading a missing id yields 0, which must match no function. Ids are not
    // reused, so a script that kept an older function object still reaches the function it was
    // made for.
    int nextNativeId = 1;

    ~Engine() {
        // Destroying the heap calls scriptFree, which writes bytesInUse, so it has to happen here,
        // while the members still exist.
        if (heap) duk_destroy_heap(heap);
    }

    // Marks the start and end of a run; the outermost run sets the deadline.
    void beginRun() {
        // Only the step from 0 to 1 sets the deadline. A native function that evaluates more
        // script in the same context goes from 1 to 2 and stays under the outer deadline, so
        // nesting cannot buy time.
        if (runDepth++ == 0) {
            auto span = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(limits.timeLimitSeconds));
            deadline = std::chrono::steady_clock::now() + span;
        }
    }
    void endRun() { --runDepth; }
    // Without a run there is no deadline to compare with, so creating or destroying the heap is
    // not refused as late.
    bool timedOut() const { return runDepth > 0 && std::chrono::steady_clock::now() > deadline; }

    static Engine* of(duk_context* ctx) {
        duk_memory_functions functions;
        duk_get_memory_functions(ctx, &functions);
        return static_cast<Engine*>(functions.udata);
    }
};

// Polled with the heap's udata while script executes; a nonzero answer stops the script. It has C
// linkage so that C code can call it by this name.
extern "C" int ov_script_exec_timeout_check(void* udata) {
    auto* engine = static_cast<ScriptContext::Engine*>(udata);
    return engine && engine->timedOut() ? 1 : 0;
}

namespace {

using ScriptEngine = ScriptContext::Engine;

// A null return is the normal way to refuse: the engine may collect garbage and try again, and
// otherwise raises an error in the script.
void* scriptAlloc(void* udata, duk_size_t size) {
    auto* engine = static_cast<ScriptEngine*>(udata);
    if (size == 0) return nullptr;
    // The size is compared alone first, because adding a huge size to bytesInUse could wrap round
    // to a small sum and pass.
    if (size > engine->limits.memoryBytes || engine->bytesInUse + size > engine->limits.memoryBytes) {
        return nullptr;
    }
    // One instruction may copy a long text, so the instruction-counting
    // timeout check alone can run late: past the deadline no large block is
    // given (small ones still are, for the timeout error itself).
    if (size >= kScriptLateBlockBytes && engine->timedOut()) return nullptr;
    auto* block = static_cast<ScriptBlockHeader*>(std::malloc(sizeof(ScriptBlockHeader) + size));
    if (!block) return nullptr;
    block->size = size;
    engine->bytesInUse += size;
    // The engine gets the address just past the header; the header's alignment keeps that address
    // fit for any type. scriptFree and scriptRealloc step back by one header to find the size.
    return block + 1;
}

void scriptFree(void* udata, void* ptr) {
    if (!ptr) return;
    auto* engine = static_cast<ScriptEngine*>(udata);
    auto* block = static_cast<ScriptBlockHeader*>(ptr) - 1;
    engine->bytesInUse -= block->size;
    std::free(block);
}

// On refusal the old block stays valid and counted, as the realloc contract demands. A null
// pointer means allocate, a size of zero means free.
void* scriptRealloc(void* udata, void* ptr, duk_size_t size) {
    if (!ptr) return scriptAlloc(udata, size);
    if (size == 0) {
        scriptFree(udata, ptr);
        return nullptr;
    }
    auto* engine = static_cast<ScriptEngine*>(udata);
    auto* block = static_cast<ScriptBlockHeader*>(ptr) - 1;
    std::size_t old = block->size;
    // The old size is taken out before the check: with 100 bytes in use, growing a block from 40
    // to 70 is judged as 60 + 70 = 130. Old and new are not counted together.
    std::size_t others = engine->bytesInUse - old;
    if (size > engine->limits.memoryBytes || others + size > engine->limits.memoryBytes) return nullptr;
    // Shrinking is still allowed past the deadline, since it gives memory back and copies little.
    if (size > old && size >= kScriptLateBlockBytes && engine->timedOut()) return nullptr;
    auto* grown = static_cast<ScriptBlockHeader*>(std::realloc(block, sizeof(ScriptBlockHeader) + size));
    if (!grown) return nullptr;
    grown->size = size;
    engine->bytesInUse = others + size;
    return grown + 1;
}

void scriptFatal(void*, const char* message) {
    // Every entry into the engine is protected, so this means a fault in this file.
    Log::error("script", std::string("engine fatal error: ") + (message ? message : ""));
    // The engine requires that its fatal handler does not return.
    std::abort();
}

// One conversion of a script value: objects on the way down (a cycle becomes
// null) and a budget of values, since shared references could otherwise
// multiply a small heap into an enormous tree.
struct ScriptValueWalk {
    std::vector<void*> ancestors;
    std::size_t budget = kScriptValueMaxCount;
};

// Copies the value at index and leaves the stack as it found it. It may run script through
// getters, and it throws engine errors, so it must be called inside a protected call.
Value scriptToValue(duk_context* ctx, duk_idx_t index, ScriptValueWalk& walk) {
    // The pushes below would shift what a negative index such as -1 refers to, so it is made
    // absolute first.
    index = duk_normalize_index(ctx, index);
    if (walk.budget == 0) {
        duk_push_error_object(ctx, DUK_ERR_RANGE_ERROR, "value too large to hand out");
        duk_throw(ctx);
    }
    --walk.budget;
    switch (duk_get_type(ctx, index)) {
        case DUK_TYPE_BOOLEAN:
            return Value(static_cast<bool>(duk_get_boolean(ctx, index)));
        case DUK_TYPE_NUMBER: {
            double number = duk_get_number(ctx, index);
            if (!std::isfinite(number)) return Value();
            // Below 9.0e15 a whole double is exact and fits 64 bits: 3.0 becomes the integer 3,
            // while 1e16 stays a double. NaN and the infinities have already become null.
            if (number == std::trunc(number) && std::fabs(number) < 9.0e15) {
                return Value(static_cast<std::int64_t>(number));
            }
            return Value(number);
        }
        case DUK_TYPE_STRING: {
            duk_size_t length = 0;
            const char* text = duk_get_lstring(ctx, index, &length);
            return Value(scriptTextToUtf8(text, length));
        }
        case DUK_TYPE_OBJECT: {
            void* object = duk_get_heapptr(ctx, index);
            // The ancestors are only the objects on the current path, so an object met twice side
            // by side is copied twice, and only one that contains itself is cut. The path is at
            // most 48 long, which keeps the linear search cheap.
            if (walk.ancestors.size() >= static_cast<std::size_t>(kScriptValueMaxDepth) ||
                duk_is_function(ctx, index) ||
                std::find(walk.ancestors.begin(), walk.ancestors.end(), object) != walk.ancestors.end()) {
                return Value();
            }
            duk_require_stack(ctx, 4);
            walk.ancestors.push_back(object);
            Value out;
            if (duk_is_array(ctx, index)) {
                out = Value::array();
                duk_size_t count = duk_get_length(ctx, index);
                // Holes read as undefined and become null. A sparse array may claim an enormous
                // length; the budget ends this loop with an error long before that.
                for (duk_size_t i = 0; i < count; ++i) {
                    duk_get_prop_index(ctx, index, static_cast<duk_uarridx_t>(i));
                    out.push_back(scriptToValue(ctx, -1, walk));
                    duk_pop(ctx);
                }
            } else {
                out = Value::object();
                duk_enum(ctx, index, DUK_ENUM_OWN_PROPERTIES_ONLY);
                // Each step pushes key and value above the enumerator, so both must be popped
                // before the next one.
                while (duk_next(ctx, -1, 1)) {
                    duk_size_t keyLength = 0;
                    const char* key = duk_to_lstring(ctx, -2, &keyLength);
                    out[scriptTextToUtf8(key, keyLength)] = scriptToValue(ctx, -1, walk);
                    duk_pop_2(ctx);
                }
                duk_pop(ctx);
            }
            walk.ancestors.pop_back();
            return out;
        }
        // Undefined and null end here, as do engine types with no JSON counterpart.
        default:
            return Value();
    }
}

Value scriptToValue(duk_context* ctx, duk_idx_t index) {
    ScriptValueWalk walk;
    return scriptToValue(ctx, index, walk);
}

// Leaves exactly one new value on the stack in every case, which the callers' relative indexes
// such as -2 depend on. Containers at depth 48 break out of the switch and become null.
void scriptPushValue(duk_context* ctx, const Value& value, int depth) {
    duk_require_stack(ctx, 4);
    switch (value.type()) {
        case Value::value_t::boolean:
            duk_push_boolean(ctx, value.get<bool>());
            return;
        case Value::value_t::number_integer:
            // Script numbers are doubles, so integers beyond 2^53 in size may be rounded.
            duk_push_number(ctx, static_cast<double>(value.get<std::int64_t>()));
            return;
        case Value::value_t::number_unsigned:
            duk_push_number(ctx, static_cast<double>(value.get<std::uint64_t>()));
            return;
        case Value::value_t::number_float:
            duk_push_number(ctx, value.get<double>());
            return;
        case Value::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            duk_push_lstring(ctx, text.data(), text.size());
            return;
        }
        case Value::value_t::array: {
            if (depth >= kScriptValueMaxDepth) break;
            duk_push_array(ctx);
            duk_uarridx_t i = 0;
            for (const auto& item : value) {
                scriptPushValue(ctx, item, depth + 1);
                duk_put_prop_index(ctx, -2, i++);
            }
            return;
        }
        case Value::value_t::object: {
            if (depth >= kScriptValueMaxDepth) break;
            duk_push_object(ctx);
            for (const auto& [key, item] : value.items()) {
                scriptPushValue(ctx, item, depth + 1);
                duk_put_prop_lstring(ctx, -2, key.data(), key.size());
            }
            return;
        }
        default:
            break;
    }
    duk_push_null(ctx);
}

// The single C entry point behind every exported function; the id on the function object being
// called tells which ScriptFunction to run.
duk_ret_t scriptNativeTrampoline(duk_context* ctx) {
    ScriptEngine* engine = ScriptEngine::of(ctx);
    // Read before anything is pushed, while the stack holds the arguments alone.
    duk_idx_t count = duk_get_top(ctx);
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, kScriptNativeIdKey);
    int id = duk_get_int(ctx, -1);
    duk_pop_2(ctx);
    auto found = engine->natives.find(id);
    if (found == engine->natives.end()) return DUK_RET_TYPE_ERROR;
    ScriptFunction fn = found->second;  // the call may export or replace functions
    std::vector<Value> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (duk_idx_t i = 0; i < count; ++i) arguments.push_back(scriptToValue(ctx, i));
    ScriptResult result = ScriptResult::failure("native function failed");
    try {
        // An exception derived from std::exception is turned into a failure here, so that it
        // reaches the script as an error it can catch instead of passing through the engine's
        // frames.
        result = fn(arguments);
    } catch (const std::exception& error) {
        result = ScriptResult::failure(error.what());
    }
    if (!result.ok()) {
        // The text goes in as an argument, not as the format, so a percent sign in it stays plain
        // text.
        duk_push_error_object(ctx, DUK_ERR_ERROR, "%s", result.error().c_str());
        return duk_throw(ctx);
    }
    if (result.value().is_null()) return 0;
    scriptPushValue(ctx, result.value(), 0);
    return 1;
}

void scriptPushNative(duk_context* ctx, ScriptEngine* engine, ScriptFunction fn) {
    int id = engine->nextNativeId++;
    engine->natives[id] = std::move(fn);
    duk_push_c_function(ctx, scriptNativeTrampoline, DUK_VARARGS);
    duk_push_int(ctx, id);
    duk_put_prop_string(ctx, -2, kScriptNativeIdKey);
}

// Runs `body` inside a protected call; any error becomes the result's text.
template <typename Body>
ScriptResult scriptProtected(ScriptEngine* engine, Body body) {
    // The engine takes a plain function pointer and one void pointer, so the body and its result
    // travel together in this struct.
    struct Call {
        Body* body;
        Value result;
    } call{&body, Value()};
    duk_context* ctx = engine->heap;
    duk_idx_t top = duk_get_top(ctx);
    engine->beginRun();
    // Takes no arguments and leaves one value: the error object on failure, a filler on success.
    // Control comes back here either way, so endRun always matches beginRun.
    duk_int_t rc = duk_safe_call(
        ctx,
        [](duk_context* inner, void* udata) -> duk_ret_t {
            auto* c = static_cast<Call*>(udata);
            c->result = (*c->body)(inner);
            return 0;
        },
        &call, 0, 1);
    engine->endRun();
    if (rc != DUK_EXEC_SUCCESS) {
        std::string message = "script error";
        // Turning the error into text runs script too (toString); it gets a
        // fresh time budget of its own.
        engine->beginRun();
        if (const char* text = duk_safe_to_string(ctx, -1)) {
            message = scriptTextToUtf8(text, std::strlen(text));
        }
        engine->endRun();
        duk_set_top(ctx, top);
        return ScriptResult::failure(message);
    }
    duk_set_top(ctx, top);
    return ScriptResult::success(std::move(call.result));
}

}  // namespace

// --- ScriptResult ---

ScriptResult::ScriptResult() : value_(std::make_unique<Value>()) {}
ScriptResult::ScriptResult(const ScriptResult& other)
    : ok_(other.ok_), value_(std::make_unique<Value>(*other.value_)), error_(other.error_) {}
ScriptResult::ScriptResult(ScriptResult&&) noexcept = default;
ScriptResult& ScriptResult::operator=(const ScriptResult& other) {
    if (this != &other) {
        ok_ = other.ok_;
        value_ = std::make_unique<Value>(*other.value_);
        error_ = other.error_;
    }
    return *this;
}
ScriptResult& ScriptResult::operator=(ScriptResult&&) noexcept = default;
// The destructor and the moves are defined here, where Value is a complete type, as unique_ptr
// needs.
ScriptResult::~ScriptResult() = default;

ScriptResult ScriptResult::success(Value value) {
    ScriptResult result;
    *result.value_ = std::move(value);
    return result;
}
ScriptResult ScriptResult::success() { return ScriptResult(); }
ScriptResult ScriptResult::failure(std::string error) {
    ScriptResult result;
    result.ok_ = false;
    // A failure always carries some text, even when the caller gives none.
    result.error_ = error.empty() ? "script error" : std::move(error);
    return result;
}
const Value& ScriptResult::value() const {
    static const Value kNull;
    // After a move value_ is empty, so a shared null is returned instead.
    return value_ ? *value_ : kNull;
}

// --- ScriptContext ---

ScriptContext::ScriptContext(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}
ScriptContext::~ScriptContext() = default;

std::unique_ptr<ScriptContext> ScriptContext::create(Mode mode, ScriptLimits limits) {
    auto engine = std::make_unique<Engine>();
    engine->mode = mode;
    engine->limits = limits;
    // The heap keeps the raw Engine pointer; moving the unique_ptr into the context afterwards
    // leaves that address unchanged.
    engine->heap = duk_create_heap(scriptAlloc, scriptRealloc, scriptFree, engine.get(), scriptFatal);
    if (!engine->heap) return nullptr;
    std::unique_ptr<ScriptContext> context(new ScriptContext(std::move(engine)));
    // The engine's own global gives access to its internals (garbage
    // collector, activation records); no page or downloaded script needs it.
    ScriptResult removed = scriptProtected(context->engine_.get(), [](duk_context* ctx) {
        duk_push_global_object(ctx);
        duk_del_prop_string(ctx, -1, "Duktape");
        duk_pop(ctx);
        return Value();
    });
    // A context whose global object could not be prepared is not handed out.
    if (!removed.ok()) return nullptr;
    return context;
}

ScriptContext::Mode ScriptContext::mode() const { return engine_->mode; }

ScriptResult ScriptContext::evaluate(const std::string& code, const std::string& sourceName) {
    return scriptProtected(engine_.get(), [&](duk_context* ctx) {
        // The compile call takes the source name from the stack top and puts the compiled function
        // in its place. Syntax errors are thrown there and come back as a failed result, like
        // runtime errors.
        duk_push_lstring(ctx, sourceName.data(), sourceName.size());
        duk_compile_lstring_filename(ctx, 0, code.data(), code.size());
        duk_call(ctx, 0);
        return scriptToValue(ctx, -1);
    });
}

ScriptResult ScriptContext::call(const std::string& name, const std::vector<Value>& arguments) {
    return scriptProtected(engine_.get(), [&](duk_context* ctx) {
        duk_push_global_object(ctx);
        // The name is one property key: "a.b" looks for a global with that very name, not for b
        // inside a.
        duk_get_prop_lstring(ctx, -1, name.data(), name.size());
        if (!duk_is_function(ctx, -1)) {
            duk_push_error_object(ctx, DUK_ERR_TYPE_ERROR, "%s is not a function", name.c_str());
            duk_throw(ctx);
        }
        // The engine guarantees only a limited number of free stack slots, so a long argument list
        // has to reserve its own.
        duk_require_stack(ctx, static_cast<duk_idx_t>(arguments.size()) + 4);
        for (const auto& argument : arguments) scriptPushValue(ctx, argument, 0);
        duk_call(ctx, static_cast<duk_idx_t>(arguments.size()));
        return scriptToValue(ctx, -1);
    });
}

bool ScriptContext::exportFunction(const std::string& name, ScriptFunction fn) {
    if (engine_->mode == Mode::Sandboxed || !fn) return false;
    Engine* engine = engine_.get();
    return scriptProtected(engine, [&](duk_context* ctx) {
               duk_push_global_object(ctx);
               // Registers the function under a new id and leaves its function object on the
               // stack; the put below takes it off and replaces any global of the same name.
               scriptPushNative(ctx, engine, std::move(fn));
               duk_put_prop_lstring(ctx, -2, name.data(), name.size());
               return Value();
           })
        .ok();
}

bool ScriptContext::exportObject(const std::string& name, const ScriptMethods& methods) {
    if (engine_->mode == Mode::Sandboxed) return false;
    Engine* engine = engine_.get();
    return scriptProtected(engine, [&](duk_context* ctx) {
               duk_push_global_object(ctx);
               duk_push_object(ctx);
               for (const auto& [methodName, fn] : methods) {
                   // Empty functions are left out, so the script sees no such method.
                   if (!fn) continue;
                   scriptPushNative(ctx, engine, fn);
                   duk_put_prop_lstring(ctx, -2, methodName.data(), methodName.size());
               }
               // The object gets its global name only once it is filled, and it replaces an older
               // object of that name as a whole instead of merging with it.
               duk_put_prop_lstring(ctx, -2, name.data(), name.size());
               return Value();
           })
        .ok();
}

double ScriptContext::timeLimitSeconds() const { return engine_->limits.timeLimitSeconds; }

// Negative values and NaN both become 0, which sets the deadline at the very start of a run.
void ScriptContext::setTimeLimitSeconds(double seconds) { engine_->limits.timeLimitSeconds = std::max(0.0, seconds); }

std::size_t ScriptContext::memoryInUse() const { return engine_->bytesInUse; }
