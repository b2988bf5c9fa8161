/*
 * Builds a share card's content by moving the four optional texts into its fields; absent ones
 * stay absent.
 */
#include "99_im/entity/OVChatShareModel.h"

OVChatShareModel::OVChatShareModel(std::optional<std::string> title, std::optional<std::string> imageUrl,
                                   std::optional<std::string> src_link, std::optional<std::string> from)
    : title(std::move(title)), imageUrl(std::move(imageUrl)), src_link(std::move(src_link)), from(std::move(from)) {}
