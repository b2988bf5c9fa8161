#pragma once
// Reading models out of esports replies that reach their callers raw (the
// team detail, honours, applications and invitations): the caller names the
// key path, the mapper does the rest.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "foundation/ValueAccess.h"
#include "network/mapping/ModelMapper.h"

class OVEsportRawReply {
public:
    // The model at the key path (a missing or null step counts as none); null
    // with the reason when there is none or it does not map.
    template <modelmapping::MappedModel M>
    static Ref<M> modelAt(const Value& reply, std::string_view keyPath, Ref<NSError>* error) {
        const Value* found = objectAtKeyPath(reply, keyPath);
        if (!found) {
            NSError::report(error, missing(keyPath));
            return nullptr;
        }
        return ModelMapper::modelOfClass<M>(*found, error);
    }

    // The list at the key path; nullopt with the reason when there is none, it
    // is no list or one element does not map.
    template <modelmapping::MappedModel M>
    static std::optional<std::vector<Ref<M>>> modelsAt(const Value& reply, std::string_view keyPath,
                                                       Ref<NSError>* error) {
        const Value* found = objectAtKeyPath(reply, keyPath);
        if (!found) {
            NSError::report(error, missing(keyPath));
            return std::nullopt;
        }
        return ModelMapper::modelsOfClass<M>(*found, error);
    }

private:
    static Ref<NSError> missing(std::string_view keyPath);
};
