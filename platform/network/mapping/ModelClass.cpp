/*
 * Runs JSON mapping through a table of function pointers, so the class is picked at run time. Both
 * sources, Value and JsonNode, share one list template, which maps element by element through the
 * same helpers as a single dictionary. Those helpers call through the table unchecked, so the
 * entry points test it first.
 */
#include "network/mapping/ModelClass.h"

std::string ModelClass::name() const { return ops_ ? ops_->name() : ""; }

template <class S>
Ref<ModelList> ModelClass::listFrom(const S& array, Ref<NSError>* error) const {
    // An empty class gives null and leaves *error untouched.
    if (!ops_) return nullptr;
    modelmapping::Context ctx;
    if (!modelmapping::isArray(array)) {
        modelmapping::wrongKind(array, "a list", ctx);
        NSError::report(error, ctx.makeError(name()));
        return nullptr;
    }
    // The elements' models share one arena.
    const ModelArena::Scope arena;
    auto list = New<ModelList>();
    list->items.reserve(array.size());
    const bool mapped = modelmapping::forEachElement(array, [&](std::size_t i, const S& element) {
        // Null elements are dropped, yet the index still counts them: in [null, 5] the failure is
        // reported at 1.
        if (modelmapping::isNull(element)) return true;
        Ref<NSError> inner;
        auto model = fromDictionary(element, &inner);
        if (!model) {
            // Put the element's index in front of the inner error's place.
            Value info = inner->userInfo();
            // With "user.id" failing inside element 3 the path becomes "3.user.id"; an element
            // that is no dictionary has no inner path and gives "3".
            const std::string inside = info.value("keyPath", "");
            const std::string path = std::to_string(i) + (inside.empty() ? "" : "." + inside);
            info["keyPath"] = path;
            NSError::report(error, NSError::make(inner->domain(), inner->code(),
                                                 inner->localizedDescription() + " (list element " +
                                                     std::to_string(i) + ")",
                                                 info));
            return false;
        }
        list->items.push_back(std::move(model));
        return true;
    });
    // One element that fails costs the whole list; the models mapped before it go with it.
    return mapped ? list : nullptr;
}

Ref<NSObject> ModelClass::modelFromJSONDictionary(const Value& dictionary, Ref<NSError>* error) const {
    if (!ops_) return nullptr;
    return fromDictionary(dictionary, error);
}

Ref<NSObject> ModelClass::modelFromJSONDictionary(const JsonNode& dictionary, Ref<NSError>* error) const {
    if (!ops_) return nullptr;
    return fromDictionary(dictionary, error);
}

Ref<ModelList> ModelClass::modelsFromJSONArray(const Value& array, Ref<NSError>* error) const {
    return listFrom(array, error);
}

Ref<ModelList> ModelClass::modelsFromJSONArray(const JsonNode& array, Ref<NSError>* error) const {
    return listFrom(array, error);
}

std::optional<Value> ModelClass::JSONDictionaryFromModel(const NSObject& model, Ref<NSError>* error) const {
    // The cast gives null for an object of another class, and toDictionary casts the untyped
    // pointer back without a check, so it may only get what this same table's cast returned.
    const void* typed = ops_ ? ops_->cast(model) : nullptr;
    if (!typed) {
        NSError::report(error, NSError::make(ModelMappingErrorDomain, ModelMappingErrorWrongClass,
                                             "Cannot write a " + model.className() + " as " + name()));
        return std::nullopt;
    }
    return ops_->toDictionary(typed);
}
