#pragma once
// One script engine context (ECMAScript 5.1 with some later additions) with a
// memory ceiling and a time limit for each evaluation.
//
// A context either may receive native functions and objects (a page with its
// bridge) or is sandboxed: it holds the language's own built-ins only and
// refuses every export, for code downloaded from outside.
//
// Values cross the boundary as JSON-like values: undefined becomes null,
// functions and cycles become null, numbers that are whole become integers,
// and a value of more than 200000 parts is an error. A native
// function returning null gives undefined to the script.
//
// A context is used from one thread at a time. Errors are values: nothing
// thrown inside the engine leaves it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ValueFwd.h"

struct ScriptLimits {
    // Ceiling of the engine's heap; an allocation beyond it fails and the
    // script sees an error.
    std::size_t memoryBytes = 32u * 1024u * 1024u;
    // Real time one evaluation (or call) may run before it is stopped.
    double timeLimitSeconds = 2.0;
};

// The outcome of an evaluation or of a native function: a value or an error text.
class ScriptResult {
public:
    static ScriptResult success(Value value);
    static ScriptResult success();  // null
    static ScriptResult failure(std::string error);

    ScriptResult(const ScriptResult& other);
    ScriptResult(ScriptResult&&) noexcept;
    ScriptResult& operator=(const ScriptResult& other);
    ScriptResult& operator=(ScriptResult&&) noexcept;
    ~ScriptResult();

    bool ok() const { return ok_; }
    const Value& value() const;  // null when failed
    const std::string& error() const { return error_; }

private:
    ScriptResult();
    bool ok_ = true;
    std::unique_ptr<Value> value_;
    std::string error_;
};

using ScriptFunction = std::function<ScriptResult(const std::vector<Value>& arguments)>;
using ScriptMethods = std::vector<std::pair<std::string, ScriptFunction>>;

class ScriptContext {
public:
    enum class Mode { WithNatives, Sandboxed };

    // nullptr when the engine cannot start within the memory ceiling.
    static std::unique_ptr<ScriptContext> create(Mode mode, ScriptLimits limits = {});
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    Mode mode() const;

    // Runs program text in the global scope; the value of its last statement.
    ScriptResult evaluate(const std::string& code, const std::string& sourceName = "eval");
    // Calls the global function `name` with the arguments; an error when there
    // is no such function.
    ScriptResult call(const std::string& name, const std::vector<Value>& arguments);

    // Makes `fn` the global function `name`. False in a sandboxed context.
    bool exportFunction(const std::string& name, ScriptFunction fn);
    // Makes a global object `name` whose methods call the native functions.
    // False in a sandboxed context.
    bool exportObject(const std::string& name, const ScriptMethods& methods);

    // The time limit of the runs that start from now on (a run already under
    // way keeps its deadline).
    double timeLimitSeconds() const;
    void setTimeLimitSeconds(double seconds);

    // Bytes the engine's heap holds now.
    std::size_t memoryInUse() const;

    struct Engine;  // the engine's heap and limits; internal

private:
    explicit ScriptContext(std::unique_ptr<Engine> engine);
    std::unique_ptr<Engine> engine_;
};
