#pragma once
// The one generic mapper: a JSON dictionary to a model, a JSON list to a
// list of models, and a model back to its JSON dictionary, all by the model's
// key-path table (network/mapping/ModelMapping.h has the rules). Failures give
// null / nullopt and an error of ModelMappingErrorDomain; nothing throws.
#include <optional>
#include <vector>

#include "network/mapping/ModelMapping.h"

class ModelMapper {
public:
    template <modelmapping::MappedModel M>
    static Ref<M> modelOfClass(const Value& dictionary, Ref<NSError>* error = nullptr) {
        auto model = modelmapping::createModel<M>();
        modelmapping::Context ctx;
        if (!dictionary.is_object()) {
            modelmapping::wrongKind(dictionary, "a dictionary", ctx);
            NSError::report(error, ctx.makeError(model->className()));
            return nullptr;
        }
        if (!M::mapping().read(*model, dictionary, ctx)) {
            NSError::report(error, ctx.makeError(model->className()));
            return nullptr;
        }
        return model;
    }

    // One model per element (null elements are dropped); every element must map.
    template <modelmapping::MappedModel M>
    static std::optional<std::vector<Ref<M>>> modelsOfClass(const Value& array, Ref<NSError>* error = nullptr) {
        std::vector<Ref<M>> models;
        modelmapping::Context ctx;
        if (!array.is_array()) {
            modelmapping::wrongKind(array, "a list", ctx);
        } else if (modelmapping::Codec<std::vector<Ref<M>>>::read(array, models, NullMapping::AsIs, ctx)) {
            return models;
        }
        NSError::report(error, ctx.makeError(modelmapping::createModel<M>()->className()));
        return std::nullopt;
    }

    template <modelmapping::MappedModel M>
    static Value JSONDictionaryFromModel(const M& model) {
        return M::mapping().toValue(model);
    }

    template <modelmapping::MappedModel M>
    static Value JSONArrayFromModels(const std::vector<Ref<M>>& models) {
        return modelmapping::Codec<std::vector<Ref<M>>>::write(models);
    }
};
