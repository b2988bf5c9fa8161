/*
 * Gives a serializer the statuses 100 to 599, since the loop stops before 600, and nullopt in
 * place of a content type list.
 */
#include "network/http/AnyReplySerializer.h"

#include <set>

#include "network/http/HTTPResponseSerializer.h"

Ref<HTTPResponseSerializer> AnyReplySerializer::make() {
    auto serializer = HTTPResponseSerializer::serializer();
    std::set<int> statuses;
    for (int status = 100; status < 600; ++status) statuses.insert(status);
    serializer->setAcceptableStatusCodes(std::move(statuses));
    serializer->setAcceptableContentTypes(std::nullopt);
    return serializer;
}
