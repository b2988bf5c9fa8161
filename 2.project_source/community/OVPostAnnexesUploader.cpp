/*
 * Turns the attachments of a post into stored object keys, one request at a time. Control runs
 * from the images through secondImageKeys() for the voice to thirdImageKeys() for the video, each
 * callback starting the next step, and a kind that is absent is passed over. No state is kept
 * between steps: what later ones need travels by value in the closures. A failed step reports
 * working = false and ends the chain, so `complete` runs only when every given attachment was
 * stored.
 */
#include "community/OVPostAnnexesUploader.h"

#include "community/OVPostApiClient.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/StringFormat.h"
#include "foundation/ValueAccess.h"
#include "network/upload/UploadManager.h"

namespace {

// Calling an empty std::function throws, so a caller without a progress callback is allowed for
// here.
void report(const OVPostAnnexesUploader::Process& process, bool working, const std::string& text) {
    if (process) process(working, text);
}

// One attachment kind: credentials, then one upload under prefix + suffix.
void uploadSingle(const std::string& type, const Bytes& data, const std::string& suffix, const std::string& prepare,
                  const std::string& uploading, const OVPostAnnexesUploader::Process& process,
                  std::function<void(const std::string& key)> next) {
    report(process, true, "准备" + uploading);
    OVPostAnnexesUploader::getQnUploaderKeyWithType(
        type, [=](bool ok, const std::optional<std::string>& token, const std::optional<std::string>& prefix,
                  const std::optional<std::string>& message) {
            if (!ok) {
                // The server's own message takes precedence; `prepare` is the text for a failure
                // that came without one.
                report(process, false, message ? *message : prepare);
                return;
            }
            report(process, true, uploading);
            // One object per kind needs no number: with the prefix "p/" the voice is stored as
            // "p/audio".
            OVPostAnnexesUploader::uploaderData(data, prefix.value_or("") + suffix, token.value_or(""),
                                                [=](const std::optional<std::string>& key) {
                                                    if (!key) {
                                                        report(process, false, uploading + "失败");
                                                        return;
                                                    }
                                                    next(*key);
                                                });
        });
}

}  // namespace

void OVPostAnnexesUploader::uplaodImages(const std::vector<Bytes>& images, const std::optional<Bytes>& audio,
                                         const std::optional<Bytes>& video, Process process, Complete complete) {
    if (images.empty()) {
        // No images is passed on as nullopt, not as an empty list, and no image credentials are
        // requested.
        secondImageKeys(std::nullopt, audio, video, std::move(process), std::move(complete));
        return;
    }
    report(process, true, "准备上传图片");
    // Asked once for all images: the same token and prefix serve each upload of the recursion
    // below.
    getQnUploaderKeyWithType("image", [=](bool ok, const std::optional<std::string>& token,
                                          const std::optional<std::string>& prefix,
                                          const std::optional<std::string>& message) {
        if (!ok) {
            report(process, false, message ? *message : "准备上传图片失败");
            return;
        }
        // The empty list says that no image is stored yet, so the recursion starts at image 0.
        uplaodImages(images, {}, token.value_or(""), prefix.value_or(""), process,
                     [=](const std::vector<std::string>& keys) {
                         secondImageKeys(keys, audio, video, process, complete);
                     });
    });
}

void OVPostAnnexesUploader::getQnUploaderKeyWithType(const std::string& type, KeyCallBack callBack) {
    // Without a callback the credentials could reach nobody, so no request is sent.
    if (!callBack) return;
    OVPostApiClient::getQnUploadKeyWithType(
        type,
        [callBack](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // A reply of another type leaves `raw` null and ends as a failure without a message.
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            const Value dict = raw ? raw->value : Value();
            if (raw && OVPostApiEnvelope::integerCode(dict) == 0) {
                const Value* data = objectForKey(dict, "data");
                callBack(true, data ? stringForKey(*data, "token") : "", data ? stringForKey(*data, "prefix") : "",
                         std::nullopt);
                return;
            }
            const Value* msg = objectForKey(dict, "msg");
            std::optional<std::string> message;
            // An empty message counts as none, so that callers fall back to their own text instead
            // of showing a blank one.
            if (msg && msg->is_string() && !msg->get<std::string>().empty()) message = msg->get<std::string>();
            callBack(false, std::nullopt, std::nullopt, message);
        },
        [callBack](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
            // A reply whose code is not a number still carries the server's message.
            callBack(false, std::nullopt, std::nullopt, OVPostApiEnvelope::serverMessageOf(error));
        });
}

void OVPostAnnexesUploader::uploaderData(const Bytes& data, const std::string& key, const std::string& token,
                                         DataCallBack callBack) {
    if (!callBack) return;
    auto uploader = New<UploadManager>();
    uploader->putData(data, key, token,
                      [uploader, callBack](const UploadResponseInfo&, const std::string& stored, const Value& response) {
                          // A null response is the mark of failure. On success the key passed on
                          // is the one the upload reports, not the one asked for.
                          if (response.is_null()) {
                              callBack(std::nullopt);
                          } else {
                              callBack(stored);
                          }
                      });
}

void OVPostAnnexesUploader::uplaodImages(const std::vector<Bytes>& images, std::vector<std::string> alreadyUplaoded,
                                         const std::string& token, const std::string& prefix, Process process,
                                         ImagesComplete complete) {
    // The number of stored keys is also the index of the next image. With three images and one
    // key, n is 1: the text shows （2/3） and the object name is the prefix followed by "1".
    const std::size_t n = alreadyUplaoded.size();
    // Ends the recursion, and also covers an empty image list.
    if (n >= images.size()) {
        if (complete) complete(alreadyUplaoded);
        return;
    }
    const std::string counter = format("（%ld/%lu）", static_cast<long>(n + 1),
                                            static_cast<unsigned long>(images.size()));
    report(process, true, "上传图片" + counter);
    uploaderData(images[n], prefix + std::to_string(n), token,
                 [=, done = std::move(alreadyUplaoded)](const std::optional<std::string>& key) mutable {
                     if (!key) {
                         // The chain stops here, and the keys gathered so far are not handed to
                         // the caller.
                         report(process, false, "上传图片" + counter + "失败");
                         return;
                     }
                     // Added only after its upload succeeded and before the next one starts, so
                     // keys stay in the order of the images.
                     done.push_back(*key);
                     uplaodImages(images, std::move(done), token, prefix, process, complete);
                 });
}

void OVPostAnnexesUploader::secondImageKeys(const std::optional<std::vector<std::string>>& imageKeys,
                                            const std::optional<Bytes>& audio, const std::optional<Bytes>& video,
                                            Process process, Complete complete) {
    // Without a voice the step makes no request, and the missing key travels on as nullopt.
    if (!audio) {
        thirdImageKeys(imageKeys, std::nullopt, video, std::move(process), std::move(complete));
        return;
    }
    // The video is copied into the closure, as it has to outlast the voice upload.
    uploadSingle("audio", *audio, "audio", "准备上传语音失败", "上传语音", process,
                 [=](const std::string& key) { thirdImageKeys(imageKeys, key, video, process, complete); });
}

void OVPostAnnexesUploader::thirdImageKeys(const std::optional<std::vector<std::string>>& imageKeys,
                                           const std::optional<std::string>& audioKey,
                                           const std::optional<Bytes>& video, Process process, Complete complete) {
    if (!video) {
        // Success sends no closing report: the last progress text still says working = true, so
        // `complete` is the caller's only sign that the work has ended.
        if (complete) complete(imageKeys, audioKey, std::nullopt);
        return;
    }
    uploadSingle("video", *video, "video", "准备上传视频失败", "上传视频", process, [=](const std::string& key) {
        if (complete) complete(imageKeys, audioKey, key);
    });
}
