#pragma once
// A model class as a value ("the class the reply is to become"), so that code
// that does not know the class at compile time (a response serialiser, a
// cache) can map with it. Empty means no class (nil).
//
//     ModelClass cls = ModelClass::of<OVFooModel>();
//     Ref<NSObject> model = cls.modelFromJSONDictionary(dict, &error);
#include <optional>
#include <string>

#include "network/mapping/ModelList.h"
#include "network/mapping/ModelMapper.h"

class ModelClass {
public:
    ModelClass() = default;

    template <modelmapping::MappedModel M>
    static ModelClass of() {
        static const Ops ops{
            [](const Value& dictionary, Ref<NSError>* error) -> Ref<NSObject> {
                return ModelMapper::modelOfClass<M>(dictionary, error);
            },
            [](const JsonNode& dictionary, Ref<NSError>* error) -> Ref<NSObject> {
                return ModelMapper::modelOfClass<M>(dictionary, error);
            },
            [](const NSObject& model) -> const void* { return dynamic_cast<const M*>(&model); },
            [](const void* model) { return ModelMapper::JSONDictionaryFromModel(*static_cast<const M*>(model)); },
            []() -> std::string { return modelmapping::createModel<M>()->className(); },
        };
        return ModelClass(&ops);
    }

    explicit operator bool() const { return ops_ != nullptr; }
    bool operator==(const ModelClass& other) const { return ops_ == other.ops_; }

    std::string name() const;
    // Null (and *error) when the value is not a dictionary or does not map.
    Ref<NSObject> modelFromJSONDictionary(const Value& dictionary, Ref<NSError>* error = nullptr) const;
    // One model per element; null (and *error) when the value is not a list or
    // an element does not map.
    Ref<ModelList> modelsFromJSONArray(const Value& array, Ref<NSError>* error = nullptr) const;
    // The same from a parsed document, read in place (see ModelMapper::modelOfJSONText).
    Ref<NSObject> modelFromJSONDictionary(const JsonNode& dictionary, Ref<NSError>* error = nullptr) const;
    Ref<ModelList> modelsFromJSONArray(const JsonNode& array, Ref<NSError>* error = nullptr) const;
    // Nullopt (and *error, ModelMappingErrorWrongClass) when the object is not
    // of this class.
    std::optional<Value> JSONDictionaryFromModel(const NSObject& model, Ref<NSError>* error = nullptr) const;

private:
    struct Ops {
        Ref<NSObject> (*fromDictionary)(const Value&, Ref<NSError>*);
        Ref<NSObject> (*fromNode)(const JsonNode&, Ref<NSError>*);
        const void* (*cast)(const NSObject&);
        Value (*toDictionary)(const void*);
        std::string (*name)();
    };
    explicit ModelClass(const Ops* ops) : ops_(ops) {}

    Ref<NSObject> fromDictionary(const Value& dictionary, Ref<NSError>* error) const {
        return ops_->fromDictionary(dictionary, error);
    }
    Ref<NSObject> fromDictionary(const JsonNode& dictionary, Ref<NSError>* error) const {
        return ops_->fromNode(dictionary, error);
    }
    template <class S>
    Ref<ModelList> listFrom(const S& array, Ref<NSError>* error) const;

    const Ops* ops_ = nullptr;
};
