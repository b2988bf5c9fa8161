#pragma once
// Uploads the attachments of a post to object storage before the post is
// sent: images in order, then one voice, then one video, each kind with its
// own credentials ("10-2"), strictly one step after another. The caller gets
// the stored object keys; nothing is retried or removed after a failure.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"

class OVPostAnnexesUploader {
public:
    // (working, text): true with a step text, false with the failure text.
    using Process = std::function<void(bool working, const std::string& text)>;
    using Complete = std::function<void(const std::optional<std::vector<std::string>>& imageKeys,
                                        const std::optional<std::string>& audioKey,
                                        const std::optional<std::string>& videoKey)>;
    using KeyCallBack = std::function<void(bool ok, const std::optional<std::string>& token,
                                           const std::optional<std::string>& prefix,
                                           const std::optional<std::string>& message)>;
    using DataCallBack = std::function<void(const std::optional<std::string>& key)>;
    using ImagesComplete = std::function<void(const std::vector<std::string>& keys)>;

    static void uplaodImages(const std::vector<Bytes>& images, const std::optional<Bytes>& audio,
                             const std::optional<Bytes>& video, Process process, Complete complete);

    static void getQnUploaderKeyWithType(const std::string& type, KeyCallBack callBack);
    static void uploaderData(const Bytes& data, const std::string& key, const std::string& token,
                             DataCallBack callBack);
    static void uplaodImages(const std::vector<Bytes>& images, std::vector<std::string> alreadyUplaoded,
                             const std::string& token, const std::string& prefix, Process process,
                             ImagesComplete complete);
    static void secondImageKeys(const std::optional<std::vector<std::string>>& imageKeys,
                                const std::optional<Bytes>& audio, const std::optional<Bytes>& video,
                                Process process, Complete complete);
    static void thirdImageKeys(const std::optional<std::vector<std::string>>& imageKeys,
                               const std::optional<std::string>& audioKey, const std::optional<Bytes>& video,
                               Process process, Complete complete);
};
