/*
 * Loads the movie's length and first frame once, at construction; a missing or oversized file
 * leaves the defaults, so isPlayable() is false.
 */
#include "device/capture/MoviePlayerItem.h"

#include "storage/NSFileManager.h"
#include "uikit/MovieFile.h"
#include "uikit/UIImage.h"

MoviePlayerItem::MoviePlayerItem(std::string path) : path_(std::move(path)) {
    const auto data = NSFileManager::defaultManager().contentsAtPath(path_);
    if (!data || data->size() > MovieFile::kMaxFileBytes) return;
    duration_ = MovieFile::durationOfData(*data).value_or(0);
    firstFrame_ = MovieFile::firstFrameOfData(*data);
}
