#include "social/corps/OVCorpsLogoUploader.h"

#include "community/OVPostAnnexesUploader.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiEnvelope.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/ValueAccess.h"
#include "session/OVAppConstant.h"
#include "uikit/UIImage.h"

void OVCorpsLogoUploader::upload(const Ref<UIImage>& image, Completion completion) {
    if (!completion) return;
    const Bytes jpeg = UIImageJPEGRepresentation(image, kJpegQuality);
    OVPostApiClient::getQnUploadKeyWithType(
        "image",
        [jpeg, completion](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            if (!raw || OVPostApiEnvelope::integerCode(raw->value).value_or(-1) != 0) {
                completion(Outcome::KeyRefused, "");
                return;
            }
            const Value* data = objectForKey(raw->value, "data");
            const std::string token = data ? stringForKey(*data, "token") : "";
            const std::string key = (data ? stringForKey(*data, "prefix") : "") + "0";
            OVPostAnnexesUploader::uploaderData(jpeg, key, token, [completion](const std::optional<std::string>& stored) {
                if (!stored) {
                    completion(Outcome::UploadFailed, "");
                    return;
                }
                completion(Outcome::Uploaded, kUploadBaseUrl() + *stored);
            });
        },
        [completion](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { completion(Outcome::KeyFailed, ""); });
}
