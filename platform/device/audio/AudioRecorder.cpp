/*
 * Turns elapsed run-loop time into samples and writes them to a file as it goes. record() opens
 * the file and starts a flush task that reschedules itself; each run pulls the samples due by now
 * and appends those not yet written. pulled_ counts samples by the clock, samples_ holds them in
 * memory, and written_ marks how many have gone to the file. recording_ and paused_ are never both
 * true, and pulling works only while recording_ is set, so pause() and stop() pull before they
 * clear it.
 */
#include "device/audio/AudioRecorder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "device/audio/AudioSession.h"
#include "device/audio/AudioSource.h"
#include "device/audio/WavFile.h"
#include "storage/NSError.h"

namespace {
// The meters look at the last 50 ms, as often as the app asks for them.
constexpr std::size_t kMeterWindowSamples = AudioSource::kSampleRate / 20;

constexpr double kRecorderFlushInterval = 0.1;

// Compares the last four characters exactly, so an upper-case ".CAF" counts as WAV.
bool isCafPath(const std::string& path) {
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".caf") == 0;
}

// Writes the highest byte first: the value 32 in 8 bytes becomes seven zeros and then 0x20.
void putCafBigEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// "caff", "desc" (8000 Hz little-endian 16-bit mono lpcm), "free", then the
// "data" chunk's header and edit count; its size is unknown (-1) until stop.
std::vector<std::uint8_t> cafHeader() {
    std::vector<std::uint8_t> h = {'c', 'a', 'f', 'f', 0, 1, 0, 0, 'd', 'e', 's', 'c'};
    // The size of the description: 8 bytes of rate, 4 of format id and five 4-byte fields, 8 + 4 +
    // 20 = 32.
    putCafBigEndian(h, 32, 8);
    putCafBigEndian(h, 0x40bf400000000000ULL, 8);  // 8000.0
    h.insert(h.end(), {'l', 'p', 'c', 'm'});
    // In order: the little-endian flag, bytes per packet, frames per packet, channels and bits per
    // sample.
    for (std::uint64_t v : {2, 2, 1, 1, 16}) putCafBigEndian(h, v, 4);
    h.insert(h.end(), {'f', 'r', 'e', 'e'});
    putCafBigEndian(h, 16, 8);
    h.insert(h.end(), 16, 0);
    h.insert(h.end(), {'d', 'a', 't', 'a'});
    putCafBigEndian(h, ~std::uint64_t{0}, 8);
    putCafBigEndian(h, 0, 4);
    return h;
}
constexpr long kCafDataSizeOffset = 12 + 32 + 12 + 16 + 12 + 4;

// Full scale is 32768, which gives 0 dB; 16384 gives about -6 dB. Zero has no logarithm, so it
// returns the floor at once, and quieter values are clamped to it.
float powerInDecibels(double amplitude) {
    if (amplitude <= 0) return AudioRecorder::kSilencePower;
    return std::max(AudioRecorder::kSilencePower, static_cast<float>(20 * std::log10(amplitude / 32768.0)));
}
}  // namespace

AudioRecorder::AudioRecorder(std::string path) : path_(std::move(path)) {}

AudioRecorder::~AudioRecorder() {
    if (limitTask_) RunLoop::main().cancel(limitTask_);
    if (flushTask_) RunLoop::main().cancel(flushTask_);
    if (file_) std::fclose(file_);
}

bool AudioRecorder::openFile(Ref<NSError>* error) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) {
        NSError::report(error, NSError::make(kErrorDomain, kFileNotCreated, "录音文件无法创建"));
        return false;
    }
    // A header for a clip without samples stands at the front, so the sample data can simply be
    // appended behind it.
    const auto header = isCafPath(path_) ? cafHeader() : WavFile::encode(PcmAudio{AudioSource::kSampleRate, {}});
    std::fwrite(header.data(), 1, header.size(), file_);
    // Flushed at once, so a reader that follows the growing file finds the header before any
    // samples.
    std::fflush(file_);
    written_ = 0;
    return true;
}

// Writes only samples_ from written_ on, so calling it again without new samples does nothing.
void AudioRecorder::appendPulled() {
    if (!file_ || written_ >= samples_.size()) return;
    std::vector<std::uint8_t> bytes;
    bytes.reserve((samples_.size() - written_) * 2);
    for (std::size_t i = written_; i < samples_.size(); ++i) {
        // The unsigned form keeps the bit pattern, and the low byte goes first: -2 is 0xfffe and
        // is written as fe ff.
        const auto s = static_cast<std::uint16_t>(samples_[i]);
        bytes.push_back(static_cast<std::uint8_t>(s & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(s >> 8));
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
    written_ = samples_.size();
}

void AudioRecorder::closeFile() {
    if (!file_) return;
    const std::uint64_t dataBytes = written_ * 2;
    std::vector<std::uint8_t> size;
    if (isCafPath(path_)) {
        putCafBigEndian(size, dataBytes + 4, 8);
        std::fseek(file_, kCafDataSizeOffset, SEEK_SET);
        std::fwrite(size.data(), 1, size.size(), file_);
    } else {
        // Encoding the same empty clip as in openFile() gives the header's length again without
        // storing it.
        const auto header = WavFile::encode(PcmAudio{AudioSource::kSampleRate, {}});
        // The RIFF size leaves out its first 8 bytes: with a 44-byte header and 16,000 data bytes
        // it is 16,036.
        const auto riff = static_cast<std::uint32_t>(header.size() - 8 + dataBytes);
        const auto data = static_cast<std::uint32_t>(dataBytes);
        const std::uint8_t riffBytes[4] = {static_cast<std::uint8_t>(riff), static_cast<std::uint8_t>(riff >> 8),
                                           static_cast<std::uint8_t>(riff >> 16), static_cast<std::uint8_t>(riff >> 24)};
        const std::uint8_t dataSize[4] = {static_cast<std::uint8_t>(data), static_cast<std::uint8_t>(data >> 8),
                                          static_cast<std::uint8_t>(data >> 16), static_cast<std::uint8_t>(data >> 24)};
        std::fseek(file_, 4, SEEK_SET);
        std::fwrite(riffBytes, 1, 4, file_);
        // Takes the last four header bytes as the data size, so this depends on WavFile::encode()
        // ending an empty clip with that field.
        std::fseek(file_, static_cast<long>(header.size()) - 4, SEEK_SET);
        std::fwrite(dataSize, 1, 4, file_);
    }
    std::fclose(file_);
    file_ = nullptr;
}

void AudioRecorder::scheduleFlush() {
    Weak<AudioRecorder> weak = weakSelf<AudioRecorder>();
    // The task runs once and schedules its successor, and the weak reference lets the recorder go
    // away between runs.
    flushTask_ = RunLoop::main().postAfter(kRecorderFlushInterval, [weak] {
        auto recorder = weak.lock();
        if (!recorder) return;
        recorder->flushTask_ = 0;
        if (!recorder->recording_) return;
        // Pulling comes first, so this run writes the samples that have just become due.
        recorder->pullSamples();
        recorder->appendPulled();
        recorder->scheduleFlush();
    });
}

// Truncates whatever is at the path. The stream closes on return, and record() opens the file
// again for itself.
bool AudioRecorder::prepareToRecord(Ref<NSError>* error) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    if (!out) {
        NSError::report(error, NSError::make(kErrorDomain, kFileNotCreated, "录音文件无法创建"));
        return false;
    }
    return true;
}

bool AudioRecorder::record(Ref<NSError>* error) {
    if (recording_) return true;
    auto& session = AudioSession::shared();
    if (!session.inputAvailable()) {
        NSError::report(error, NSError::make(kErrorDomain, kNoInput, "找不到麦克风"));
        return false;
    }
    // Only Denied stops the recording; an undetermined permission passes.
    if (session.recordPermission() == AudioSession::RecordPermission::Denied) {
        NSError::report(error, NSError::make(kErrorDomain, kNotAllowed, "没有权限访问您的麦克风"));
        return false;
    }
    if (paused_) {
        // Continue in the same file: the clock restarts where the samples end.
        paused_ = false;
        // Moving the start back leaves the pause out: with 3 s recorded and the clock at 50, the
        // start becomes 47, so nothing is due at first.
        startedAt_ = RunLoop::main().now() - recordedSeconds();
        recording_ = true;
        scheduleFlush();
        // pause() cancelled the limit task but kept limit_, so the stop is scheduled again for the
        // time that remains.
        if (limit_ > 0) scheduleLimit();
        return true;
    }
    if (!std::filesystem::exists(path_) && !prepareToRecord(error)) return false;
    if (file_) std::fclose(file_);
    if (!openFile(error)) return false;
    source_ = session.makeInputSource();
    samples_.clear();
    pulled_ = 0;
    // Drops any older limit; recordForDuration() sets its own after this call returns.
    limit_ = 0;
    startedAt_ = RunLoop::main().now();
    recording_ = true;
    scheduleFlush();
    return true;
}

bool AudioRecorder::recordForDuration(double seconds, Ref<NSError>* error) {
    if (!record(error)) return false;
    limit_ = seconds;
    scheduleLimit();
    return true;
}

void AudioRecorder::scheduleLimit() {
    if (limitTask_) RunLoop::main().cancel(limitTask_);
    Weak<AudioRecorder> weak = weakSelf<AudioRecorder>();
    // Waits only for what is left: a 10 s limit resumed after 4 s fires in 6 s. If the limit has
    // already passed, the delay is 0.
    limitTask_ = RunLoop::main().postAfter(std::max(0.0, limit_ - recordedSeconds()), [weak] {
        if (auto recorder = weak.lock()) {
            // Cleared first, so cancelTimers() inside stop() does not cancel the task that is
            // running now.
            recorder->limitTask_ = 0;
            recorder->stop();
        }
    });
}

void AudioRecorder::cancelTimers() {
    if (limitTask_) {
        RunLoop::main().cancel(limitTask_);
        limitTask_ = 0;
    }
    if (flushTask_) {
        RunLoop::main().cancel(flushTask_);
        flushTask_ = 0;
    }
}

double AudioRecorder::recordedSeconds() const {
    return static_cast<double>(pulled_) / AudioSource::kSampleRate;
}

void AudioRecorder::pause() {
    if (!recording_) return;
    // Saves the samples up to this moment; once recording_ is false, pullSamples() returns without
    // reading.
    pullSamples();
    appendPulled();
    recording_ = false;
    paused_ = true;
    cancelTimers();
}

void AudioRecorder::pullSamples() {
    if (!recording_ || !source_) return;
    const double elapsed = std::max(0.0, RunLoop::main().now() - startedAt_);
    // Worked out from the whole elapsed time, so rounding does not add up over many pulls. At 8000
    // Hz, 0.25 s makes 2000 due; with 1200 already pulled, 800 are read.
    const auto due = static_cast<std::uint64_t>(std::llround(elapsed * AudioSource::kSampleRate));
    if (due <= pulled_) return;
    auto fresh = source_->read(static_cast<std::size_t>(due - pulled_));
    samples_.insert(samples_.end(), fresh.begin(), fresh.end());
    // Follows the clock and not the number of samples returned, so a short read is not asked for
    // again.
    pulled_ = due;
}

double AudioRecorder::currentTime() const {
    if (paused_) return recordedSeconds();
    if (!recording_) return 0;
    return std::max(0.0, RunLoop::main().now() - startedAt_);
}

void AudioRecorder::updateMeters() {
    if (!metering_ || !recording_) return;
    // The meters share the recording's samples: those pulled here stay in samples_ and reach the
    // file with the next append.
    pullSamples();
    // Early in a recording there may be fewer samples than the window, or none, which the average
    // below checks before dividing.
    const std::size_t n = std::min(kMeterWindowSamples, samples_.size());
    double sumSquares = 0;
    int peak = 0;
    for (std::size_t i = samples_.size() - n; i < samples_.size(); ++i) {
        sumSquares += static_cast<double>(samples_[i]) * samples_[i];
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(samples_[i])));
    }
    averagePower_ = n ? powerInDecibels(std::sqrt(sumSquares / static_cast<double>(n))) : kSilencePower;
    peakPower_ = powerInDecibels(peak);
}

void AudioRecorder::stop() {
    if (!recording_ && !paused_) return;
    pullSamples();
    recording_ = false;
    paused_ = false;
    limit_ = 0;
    cancelTimers();
    source_.reset();
    appendPulled();
    // Must be read before closeFile(), which sets file_ to null.
    const bool written = file_ && std::ferror(file_) == 0;
    closeFile();
    samples_.clear();
    averagePower_ = peakPower_ = kSilencePower;
    if (didFinishRecording) {
        // Holds the recorder through the callback, which may release the last outside reference.
        auto keep = selfRef();
        didFinishRecording(written);
    }
}

// Unlike stop(), this writes no remaining samples and does not call didFinishRecording. The file
// is closed before removal because some platforms refuse to delete an open one.
bool AudioRecorder::deleteRecording() {
    if (recording_ || paused_) {
        recording_ = false;
        paused_ = false;
        limit_ = 0;
        cancelTimers();
        source_.reset();
        samples_.clear();
    }
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    std::error_code ec;
    return std::filesystem::remove(path_, ec);
}
