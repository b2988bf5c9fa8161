#include "network/mapping/ModelClass.h"

std::string ModelClass::name() const { return ops_ ? ops_->name() : ""; }

Ref<NSObject> ModelClass::modelFromJSONDictionary(const Value& dictionary, Ref<NSError>* error) const {
    if (!ops_) return nullptr;
    return ops_->fromDictionary(dictionary, error);
}

Ref<ModelList> ModelClass::modelsFromJSONArray(const Value& array, Ref<NSError>* error) const {
    if (!ops_) return nullptr;
    modelmapping::Context ctx;
    if (!array.is_array()) {
        modelmapping::wrongKind(array, "a list", ctx);
        NSError::report(error, ctx.makeError(name()));
        return nullptr;
    }
    auto list = New<ModelList>();
    list->items.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (array[i].is_null()) continue;
        Ref<NSError> inner;
        auto model = ops_->fromDictionary(array[i], &inner);
        if (!model) {
            // Put the element's index in front of the inner error's place.
            Value info = inner->userInfo();
            const std::string inside = info.value("keyPath", "");
            const std::string path = std::to_string(i) + (inside.empty() ? "" : "." + inside);
            info["keyPath"] = path;
            NSError::report(error, NSError::make(inner->domain(), inner->code(),
                                                 inner->localizedDescription() + " (list element " +
                                                     std::to_string(i) + ")",
                                                 info));
            return nullptr;
        }
        list->items.push_back(std::move(model));
    }
    return list;
}

std::optional<Value> ModelClass::JSONDictionaryFromModel(const NSObject& model, Ref<NSError>* error) const {
    const void* typed = ops_ ? ops_->cast(model) : nullptr;
    if (!typed) {
        NSError::report(error, NSError::make(ModelMappingErrorDomain, ModelMappingErrorWrongClass,
                                             "Cannot write a " + model.className() + " as " + name()));
        return std::nullopt;
    }
    return ops_->toDictionary(typed);
}
