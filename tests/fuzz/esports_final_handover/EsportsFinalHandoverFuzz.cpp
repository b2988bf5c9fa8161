// The final's hand-over to its local page: any reply text that maps to a
// match (or any bytes as a team's name) becomes one script call whose string
// reaches the page's function exactly as the JSON text was written, and
// nothing of the text runs on its own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchScheduleFinalVC.h"
#include "network/mapping/ModelMapper.h"
#include "script/ScriptContext.h"

namespace {
void finalHandoverArrivesIntact(const std::string& json) {
    auto context = ScriptContext::create(ScriptContext::Mode::Sandboxed);
    if (!context) return;
    const auto setup = context->evaluate(
        "var handed = null, calls = 0;"
        "function setEsportMatchFinalData(text) { handed = text; calls += 1; }");
    if (!setup.ok()) __builtin_trap();
    const auto call = context->evaluate(OVMatchScheduleFinalVC::scriptCall("setEsportMatchFinalData", json));
    if (!call.ok()) __builtin_trap();
    const auto calls = context->evaluate("calls");
    const auto handed = context->evaluate("handed");
    if (!calls.ok() || calls.value() != Value(1) || !handed.ok() || !handed.value().is_string()) __builtin_trap();
    // The mapper writes valid UTF-8, so the text arrives byte for byte.
    if (handed.value().get<std::string>() != json) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    if (auto value = JsonReader::parse(text, &problem)) {
        if (auto match = ModelMapper::modelOfClass<OVEsportMatchModel>(*value)) {
            finalHandoverArrivesIntact(OVMatchScheduleFinalVC::jsonTextOfMatch(*match));
        }
    }
    auto match = New<OVEsportMatchModel>();
    match->leftTeam = New<OVEsportTeamModel>();
    match->leftTeam->name = text;
    match->rightTeam = New<OVEsportTeamModel>();
    match->rightTeam->name = "右队";
    finalHandoverArrivesIntact(OVMatchScheduleFinalVC::jsonTextOfMatch(*match));
    return 0;
}
