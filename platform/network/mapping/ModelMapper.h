#pragma once
// The one generic mapper: a JSON dictionary to a model, a JSON list to a
// list of models, and a model back to its JSON dictionary, all by the model's
// key-path table (network/mapping/ModelMapping.h has the rules). Failures give
// null / nullopt and an error of ModelMappingErrorDomain; nothing throws.
//
// Replies map fastest from their text (modelOfJSONText): the parsed document
// is read in place, no Value is built for it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonDocument.h"
#include "core/JsonReader.h"
#include "network/mapping/ModelMapping.h"

class ModelMapper {
public:
    template <modelmapping::MappedModel M>
    static Ref<M> modelOfClass(const Value& dictionary, Ref<NSError>* error = nullptr) {
        return mapDictionary<M>(dictionary, error);
    }

    // The same from a dictionary of a parsed document.
    template <modelmapping::MappedModel M>
    static Ref<M> modelOfClass(const JsonNode& dictionary, Ref<NSError>* error = nullptr) {
        return mapDictionary<M>(dictionary, error);
    }

    // JSON text (read by JsonReader::parse's rules) to a model, as
    // modelOfClass(*JsonReader::parse(text)) gives it. Text that is not JSON
    // fails with ModelMappingErrorWrongShape and the reader's reason.
    template <modelmapping::MappedModel M>
    static Ref<M> modelOfJSONText(std::string_view text, Ref<NSError>* error = nullptr) {
        const JsonDocument document(text);
        return modelOfDocument<M>(document, text, error);
    }
    // The same; a text that carries the parser's padding (see
    // JsonDocument::paddedCopy) is parsed in place, without a copy.
    template <modelmapping::MappedModel M>
    static Ref<M> modelOfJSONText(const std::string& text, Ref<NSError>* error = nullptr) {
        const JsonDocument document(text);
        return modelOfDocument<M>(document, text, error);
    }
    template <modelmapping::MappedModel M>
    static Ref<M> modelOfJSONText(const char* text, Ref<NSError>* error = nullptr) {
        return modelOfJSONText<M>(std::string_view(text), error);
    }

    // One model per element (null elements are dropped); every element must map.
    template <modelmapping::MappedModel M>
    static std::optional<std::vector<Ref<M>>> modelsOfClass(const Value& array, Ref<NSError>* error = nullptr) {
        const ModelArena::Scope arena;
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

private:
    template <modelmapping::MappedModel M>
    static Ref<M> modelOfDocument(const JsonDocument& document, std::string_view text, Ref<NSError>* error) {
        if (document.readsAsReader()) return modelOfClass<M>(document.root(), error);
        std::string problem;
        const auto parsed = JsonReader::parse(text, &problem);
        if (!parsed) {
            modelmapping::Context ctx;
            ctx.fail(ModelMappingErrorWrongShape, "the text is not JSON: " + problem);
            NSError::report(error, ctx.makeError(modelmapping::createModel<M>()->className()));
            return nullptr;
        }
        return modelOfClass<M>(*parsed, error);
    }

    template <modelmapping::MappedModel M, class S>
    static Ref<M> mapDictionary(const S& dictionary, Ref<NSError>* error) {
        const ModelArena::Scope arena;
        auto model = modelmapping::createModel<M>();
        modelmapping::Context ctx;
        if (!modelmapping::isObject(dictionary)) {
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
};
