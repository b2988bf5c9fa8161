// A thread's "pollInfo" from any JSON: the mapping onto the poll models, the
// sorted options and the way back to JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "community/editor/OVPostVoteModel.h"
#include "core/JsonReader.h"
#include "network/mapping/ModelClass.h"
#include "storage/NSError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    const auto cls = ModelClass::of<OVPostVoteModel>();
    Ref<NSError> error;
    auto poll = as<OVPostVoteModel>(cls.modelFromJSONDictionary(*value, &error));
    if (!poll) {
        if (!error) __builtin_trap();  // a refused poll always says why
        return 0;
    }
    const auto& sorted = poll->sortOption();
    if (sorted.size() != poll->pollOption.size()) __builtin_trap();
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i - 1]->votes < sorted[i]->votes) __builtin_trap();
    if (!cls.JSONDictionaryFromModel(*poll)) __builtin_trap();
    return 0;
}
