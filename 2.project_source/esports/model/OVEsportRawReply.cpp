/*
 * Builds the error that both raw-reply readers report when their key path leads to nothing.
 */
#include "esports/model/OVEsportRawReply.h"

// For "data.glorys" the message ends in "nothing at data.glorys"; the path is also attached under
// "keyPath", so code can read it without parsing the text.
Ref<NSError> OVEsportRawReply::missing(std::string_view keyPath) {
    return NSError::make(ModelMappingErrorDomain, ModelMappingErrorWrongShape,
                         "the reply holds nothing at " + std::string(keyPath),
                         Value{{"keyPath", std::string(keyPath)}});
}
