/*
 * Uploads a picture in two network steps, first asking for an upload key and then sending the JPEG
 * bytes under it, and reports one of four outcomes through a single completion. The form variant
 * wraps that path with a progress HUD and turns each outcome into messages and logo row changes.
 * It holds the HUD view and the row weakly, so a form that closes during the upload is not kept
 * alive by it.
 */
#include "social/corps/OVCorpsLogoUploader.h"

#include "community/OVPostAnnexesUploader.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiEnvelope.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/ValueAccess.h"
#include "session/OVAppConstant.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "social/corps/OVClanLogoCell.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

void OVCorpsLogoUploader::upload(const Ref<UIImage>& image, Completion completion) {
    if (!completion) return;
    // The picture is encoded before the key request, and the reply block carries the bytes until
    // they are sent.
    const Bytes jpeg = UIImageJPEGRepresentation(image, kJpegQuality);
    OVPostApiClient::getQnUploadKeyWithType(
        "image",
        [jpeg, completion](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            // A reply that is not a value object, or has no integer code, counts as refused just
            // like a non-zero code, because the missing code becomes -1.
            if (!raw || OVPostApiEnvelope::integerCode(raw->value).value_or(-1) != 0) {
                completion(Outcome::KeyRefused, "");
                return;
            }
            const Value* data = objectForKey(raw->value, "data");
            const std::string token = data ? stringForKey(*data, "token") : "";
            // A prefix of "a/b/" gives the object key "a/b/0"; without a data object the key is
            // just "0" and the token is empty.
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

void OVCorpsLogoUploader::uploadForForm(const Ref<UIImage>& image, Weak<UIView> hudHost, Weak<OVClanLogoCell> logoCell,
                                        std::function<void(const std::string&)> stored) {
    if (auto host = hudHost.lock()) ProgressHUD_OVAdd::showMessag("图片上传中", host);
    upload(image, [hudHost, logoCell, stored](Outcome outcome, const std::string& address) {
        auto host = hudHost.lock();
        // Once the host view is gone the outcome is dropped whole: even a finished upload does not
        // reach `stored`.
        if (!host) return;
        ProgressHUD::hideAllHUDsForView(host, true);
        auto cell = logoCell.lock();
        switch (outcome) {
            case Outcome::Uploaded:
                if (stored) stored(address);
                if (cell) {
                    // The size suffix goes on the thumbnail request alone, while `stored` has
                    // received the plain address. The logo already in the row serves as the
                    // placeholder, so the row does not go blank while the thumbnail loads.
                    UIImageView_WebCache::setImageWithURL(cell->logoView(), address + "?imageView2/1/w/160/h/100",
                                                          cell->logoView()->image());
                }
                ProgressHUD_OVAdd::showSuccess("上传成功", host);
                break;
            case Outcome::KeyRefused:
                // The HUD was hidden above, so a refused key leaves the form as it was, without a
                // message.
                break;
            case Outcome::KeyFailed:
                ProgressHUD_OVAdd::showError("请检查网络", host);
                break;
            case Outcome::UploadFailed:
                ProgressHUD_OVAdd::showError("上传失败", host);
                if (cell) cell->setlogoImage(nullptr);
                break;
        }
    });
}
