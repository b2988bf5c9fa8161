#pragma once
// Table-driven checks of reply models: each case maps a JSON reply onto a
// model class and either checks the model or expects a mapping error at a
// key path. Every model that maps must also survive the way back: its JSON
// form maps again to a model with the same JSON form (the message lists keep
// their first page that way).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "network/mapping/ModelClass.h"

namespace modeltest {

struct ReplyCase {
    std::string name;
    ModelClass cls;
    std::string json;
    // Empty: the reply maps; otherwise the key path the error names.
    std::string failsAt;
    std::function<void(const Ref<NSObject>&)> check;
};

template <class M>
ReplyCase maps(std::string name, std::string json, std::function<void(const M&)> check) {
    return {std::move(name), ModelClass::of<M>(), std::move(json), "",
            [check = std::move(check)](const Ref<NSObject>& model) {
                auto typed = as<M>(model);
                ASSERT_TRUE(typed);
                check(*typed);
            }};
}

template <class M>
ReplyCase fails(std::string name, std::string json, std::string keyPath) {
    return {std::move(name), ModelClass::of<M>(), std::move(json), std::move(keyPath), nullptr};
}

inline void runReplyCases(const std::vector<ReplyCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value reply = Value::parse(c.json, nullptr, false);
        ASSERT_FALSE(reply.is_discarded()) << "fixture is not JSON";
        Ref<NSError> error;
        const auto model = c.cls.modelFromJSONDictionary(reply, &error);
        if (!c.failsAt.empty()) {
            EXPECT_FALSE(model);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->domain(), ModelMappingErrorDomain);
            EXPECT_EQ(error->userInfo().value("keyPath", ""), c.failsAt) << error->localizedDescription();
            continue;
        }
        ASSERT_TRUE(model) << (error ? error->localizedDescription() : std::string());
        c.check(model);

        const auto written = c.cls.JSONDictionaryFromModel(*model);
        ASSERT_TRUE(written);
        Ref<NSError> againError;
        const auto again = c.cls.modelFromJSONDictionary(*written, &againError);
        ASSERT_TRUE(again) << (againError ? againError->localizedDescription() : std::string());
        EXPECT_EQ(c.cls.JSONDictionaryFromModel(*again), written);
        c.check(again);
    }
}

// The texts of a JSON list, for comparing lists of references.
inline std::vector<std::string> texts(std::initializer_list<const char*> items) {
    return std::vector<std::string>(items.begin(), items.end());
}

}  // namespace modeltest
