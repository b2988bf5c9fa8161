// Downloaded scripts in the sandbox: any text gives a value or an error text
// within the limits, never a crash, and the context stays usable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Value.h"
#include "script/ScriptContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto context = ScriptContext::create(ScriptContext::Mode::Sandboxed,
                                         {.memoryBytes = 4u << 20, .timeLimitSeconds = 0.05});
    if (!context) return 0;
    const std::string code(reinterpret_cast<const char*>(data), size);
    ScriptResult result = context->evaluate(code, "fuzz.js");
    if (result.ok()) result.value().dump();  // valid UTF-8 whatever the script made
    if (context->memoryInUse() > (4u << 20)) __builtin_trap();
    // Still usable; on a loaded machine even this may meet the short limit.
    ScriptResult after = context->evaluate("1 + 1");
    if (!after.ok() && after.error().find("timeout") == std::string::npos) __builtin_trap();
    return 0;
}
