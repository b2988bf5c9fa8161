/*
 * Runs scripts through ScriptContext and checks what comes back: converted values, error text,
 * enforced limits and the traffic between scripts and native functions. Each test creates its own
 * context, so globals defined by one test do not reach another, while successive evaluate calls
 * inside a test share them. Several tests end with a harmless script, which shows that a failed
 * run leaves the context usable. Results are generally checked with ok() before their value or
 * error is compared.
 */
#include <gtest/gtest.h>

#include "core/Value.h"
#include "script/ScriptContext.h"

namespace {

std::unique_ptr<ScriptContext> makeContext(ScriptContext::Mode mode = ScriptContext::Mode::WithNatives,
                                           ScriptLimits limits = {}) {
    // A null context is recorded with EXPECT_NE because gtest's ASSERT macros return without a
    // value and so cannot be used in a function that returns one.
    auto context = ScriptContext::create(mode, limits);
    EXPECT_NE(context, nullptr);
    return context;
}

}  // namespace

TEST(ScriptContextTest, EvaluatesToCheckedValues) {
    auto context = makeContext();
    struct Case {
        const char* code;
        Value expected;
    };
    // Values with no JSON counterpart are expected as null: undefined, the infinity from 1 / 0,
    // and the function stored under f, whose key is kept.
    const Case cases[] = {
        {"1 + 2", Value(3)},
        {"0.5 * 3", Value(1.5)},
        {"'a' + 'b'", Value("ab")},
        {"[1, 'x', true, null]", Value::parse(R"([1, "x", true, null])")},
        {"({a: {b: [2]}, f: function () {}})", Value::parse(R"({"a": {"b": [2]}, "f": null})")},
        {"undefined", Value()},
        {"1 / 0", Value()},
        {"'\\ud83d\\ude00'", Value("\xF0\x9F\x98\x80")},  // a pair becomes one character
        {"'\\ud83d'", Value("\xEF\xBF\xBD")},              // a lone surrogate is replaced
    };
    for (const auto& c : cases) {
        ScriptResult result = context->evaluate(c.code);
        ASSERT_TRUE(result.ok()) << c.code << ": " << result.error();
        EXPECT_EQ(result.value(), c.expected) << c.code;
    }
}

TEST(ScriptContextTest, ErrorsComeBackAsText) {
    auto context = makeContext();
    struct Case {
        const char* code;
        const char* fragment;
    };
    // The fourth and fifth rows throw things that are not Error objects; in the fifth, turning the
    // thrown object into text throws again, and the text of that second throw, 1, is expected. In
    // the last row the pending addition keeps every call frame alive, so the recursion must hit a
    // depth limit.
    const Case cases[] = {
        {"var = ;", "SyntaxError"},
        {"nosuchname + 1", "ReferenceError"},
        {"throw new Error('broken page')", "broken page"},
        {"throw 42", "42"},
        {"throw {toString: function () { throw 1; }}", "1"},
        {"(function f() { return 1 + f(); })()", "RangeError"},
    };
    for (const auto& c : cases) {
        ScriptResult result = context->evaluate(c.code);
        EXPECT_FALSE(result.ok()) << c.code;
        EXPECT_NE(result.error().find(c.fragment), std::string::npos) << c.code << " -> " << result.error();
    }
    // The context still works afterwards.
    EXPECT_EQ(context->evaluate("2 * 21").value(), Value(42));
}

TEST(ScriptContextTest, InfiniteLoopIsStoppedEvenWhenItCatches) {
    // The second script swallows the first timeout and loops on, so stopping it requires a limit
    // that a catch block cannot cancel. Both scripts and the final check share this context, so
    // time used up by one run must not count against the next.
    auto context = makeContext(ScriptContext::Mode::Sandboxed, {.memoryBytes = 8u << 20, .timeLimitSeconds = 0.2});
    for (const char* code : {"while (true) {}", "for (;;) { try { while (true) {} } catch (e) {} }"}) {
        ScriptResult result = context->evaluate(code);
        ASSERT_FALSE(result.ok()) << code;
        EXPECT_NE(result.error().find("timeout"), std::string::npos) << result.error();
    }
    EXPECT_EQ(context->evaluate("'alive'").value(), Value("alive"));
}

TEST(ScriptContextTest, HugeAllocationIsRefusedAndTheHeapStaysWithinItsCeiling) {
    constexpr std::size_t kCeiling = 4u << 20;
    auto context = makeContext(ScriptContext::Mode::Sandboxed, {.memoryBytes = kCeiling, .timeLimitSeconds = 5});
    // The string doubles from one character, so after 22 doublings it would hold 4,194,304
    // characters, as many as the whole ceiling has bytes.
    ScriptResult result = context->evaluate("var s = 'x'; while (true) { s = s + s; }");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("Error"), std::string::npos) << result.error();
    EXPECT_LE(context->memoryInUse(), kCeiling);
    result = context->evaluate("var a = []; for (var i = 0; i < 1e8; i++) a.push({i: i});");
    EXPECT_FALSE(result.ok());
    EXPECT_LE(context->memoryInUse(), kCeiling);
    // Both variables are globals that survive the failed runs, so clearing them lets their memory
    // be reclaimed before the result is checked.
    EXPECT_EQ(context->evaluate("a = null; s = null; 7").value(), Value(7));
}

TEST(ScriptContextTest, ContextThatCannotStartIsNull) {
    EXPECT_EQ(ScriptContext::create(ScriptContext::Mode::Sandboxed, {.memoryBytes = 64, .timeLimitSeconds = 1}),
              nullptr);
}

TEST(ScriptContextTest, NativeFunctionsReceiveArgumentsAndReturnValues) {
    auto context = makeContext();
    std::vector<Value> seen;
    ASSERT_TRUE(context->exportFunction("native", [&](const std::vector<Value>& args) {
        seen = args;
        return ScriptResult::success(Value::parse(R"({"n": 1, "list": ["a"]})"));
    }));
    // The script joins "a" from the returned list with the number 1, giving "a1", so nested native
    // results must arrive as real script values.
    ScriptResult result = context->evaluate("var r = native('t', 2, {k: [true]}); r.list[0] + r.n");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value(), Value("a1"));
    // This must stop the test on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], Value("t"));
    EXPECT_EQ(seen[2], Value::parse(R"({"k": [true]})"));
}

TEST(ScriptContextTest, NativeObjectMethodsAndTheirErrors) {
    auto context = makeContext();
    // The three methods cover the possible outcomes: success without a value is undefined in the
    // script, not null, whose typeof would be "object"; a failure becomes an exception the script
    // can catch; a C++ exception becomes a failed result. The last lambda spells out its return
    // type because a body that only throws would deduce void.
    ASSERT_TRUE(context->exportObject(
        "Host", {{"none", [](const std::vector<Value>&) { return ScriptResult::success(); }},
                 {"fail", [](const std::vector<Value>&) { return ScriptResult::failure("refused"); }},
                 {"throws", [](const std::vector<Value>&) -> ScriptResult { throw std::runtime_error("bad"); }}}));
    EXPECT_EQ(context->evaluate("typeof Host.none()").value(), Value("undefined"));
    EXPECT_EQ(context->evaluate("try { Host.fail(); 'no' } catch (e) { e.message }").value(), Value("refused"));
    ScriptResult thrown = context->evaluate("Host.throws()");
    EXPECT_FALSE(thrown.ok());
    EXPECT_NE(thrown.error().find("bad"), std::string::npos);
}

TEST(ScriptContextTest, NativeMayEvaluateInTheSameContext) {
    auto context = makeContext();
    ScriptContext* raw = context.get();
    // The outer script is still running when the callback evaluates "2 * 4"; its 8 then returns to
    // the outer expression, which adds 1 to make 9.
    ASSERT_TRUE(context->exportFunction("twice", [raw](const std::vector<Value>& args) {
        return raw->evaluate("2 * " + std::to_string(args.at(0).get<int>()));
    }));
    EXPECT_EQ(context->evaluate("twice(4) + 1").value(), Value(9));
}

TEST(ScriptContextTest, CallPassesArgumentsWithoutBuildingCode) {
    auto context = makeContext();
    ASSERT_TRUE(context->evaluate("function echo(x) { return 'got ' + x; }").ok());
    // Pasted into source text, the quote in this argument would close the string literal and the
    // rest would run as code; here it must come back unchanged.
    EXPECT_EQ(context->call("echo", {Value("');alert('x")}).value(), Value("got ');alert('x"));
    EXPECT_FALSE(context->call("missing", {}).ok());
}

TEST(ScriptContextTest, SandboxHasNoNativesAndRefusesExports) {
    auto context = makeContext(ScriptContext::Mode::Sandboxed);
    EXPECT_FALSE(context->exportFunction("f", [](const std::vector<Value>&) { return ScriptResult::success(); }));
    EXPECT_FALSE(context->exportObject("O", {}));
    // In JavaScript, typeof on an undeclared name gives "undefined" instead of throwing, so five
    // absent names produce the word five times.
    EXPECT_EQ(context->evaluate("typeof f + typeof O + typeof Duktape + typeof require + typeof print").value(),
              Value("undefinedundefinedundefinedundefinedundefined"));
    EXPECT_EQ(context->evaluate("JSON.stringify({a: [1, 2]})").value(), Value(R"({"a":[1,2]})"));
}

TEST(ScriptContextValueTest, CyclesAndSharedReferencesStayFinite) {
    auto context = ScriptContext::create(ScriptContext::Mode::Sandboxed);
    ASSERT_TRUE(context);
    ScriptResult cycle = context->evaluate("var o = {n: 1}; o.a = o; o.b = [o, {o: o}]; o");
    ASSERT_TRUE(cycle.ok()) << cycle.error();
    // A reference back to an object still being converted becomes null. The second element of b is
    // a new object, so it is kept and only its o is cut.
    EXPECT_EQ(cycle.value(), Value::parse(R"({"n": 1, "a": null, "b": [null, {"o": null}]})"));
    // Shared (not cyclic) references are handed out as often as they occur.
    ScriptResult shared = context->evaluate("var s = {k: 2}; [s, s]");
    EXPECT_EQ(shared.value(), Value::parse(R"([{"k": 2}, {"k": 2}])"));
    // A small heap whose references multiply is refused, not expanded.
    ScriptResult doubling = context->evaluate(
        "var d = {v: 1}; for (var i = 0; i < 40; i++) d = {a: d, b: d}; d");
    // Only 41 objects exist, but writing out every reference would give 2^40 copies of the
    // innermost one, over a trillion.
    ASSERT_FALSE(doubling.ok());
    EXPECT_NE(doubling.error().find("too large"), std::string::npos) << doubling.error();
    EXPECT_EQ(context->evaluate("3").value(), Value(3));
}

TEST(ScriptContextLimitTest, LongTextCopiesAreStoppedToo) {
    // Each step copies the whole text; the run ends with the timeout error.
    auto context = ScriptContext::create(ScriptContext::Mode::Sandboxed, {.memoryBytes = 8u << 20, .timeLimitSeconds = 0.1});
    ASSERT_TRUE(context);
    ScriptResult result = context->evaluate("var s = 'x'; for (;;) s += 3;");
    ASSERT_FALSE(result.ok());
    // Any message containing "Error" passes here, a looser check than the "timeout" match used for
    // the plain loops.
    EXPECT_NE(result.error().find("Error"), std::string::npos) << result.error();
    EXPECT_EQ(context->evaluate("'after'").value(), Value("after"));
}
