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

float powerInDecibels(double amplitude) {
    if (amplitude <= 0) return AudioRecorder::kSilencePower;
    return std::max(AudioRecorder::kSilencePower, static_cast<float>(20 * std::log10(amplitude / 32768.0)));
}
}  // namespace

AudioRecorder::AudioRecorder(std::string path) : path_(std::move(path)) {}

AudioRecorder::~AudioRecorder() {
    if (limitTask_) RunLoop::main().cancel(limitTask_);
}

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
    if (session.recordPermission() == AudioSession::RecordPermission::Denied) {
        NSError::report(error, NSError::make(kErrorDomain, kNotAllowed, "没有权限访问您的麦克风"));
        return false;
    }
    if (!std::filesystem::exists(path_) && !prepareToRecord(error)) return false;
    source_ = session.makeInputSource();
    samples_.clear();
    pulled_ = 0;
    startedAt_ = RunLoop::main().now();
    recording_ = true;
    return true;
}

bool AudioRecorder::recordForDuration(double seconds, Ref<NSError>* error) {
    if (!record(error)) return false;
    Weak<AudioRecorder> weak = weakSelf<AudioRecorder>();
    limitTask_ = RunLoop::main().postAfter(seconds, [weak] {
        if (auto recorder = weak.lock()) {
            recorder->limitTask_ = 0;
            recorder->stop();
        }
    });
    return true;
}

void AudioRecorder::pullSamples() {
    if (!recording_ || !source_) return;
    const double elapsed = std::max(0.0, RunLoop::main().now() - startedAt_);
    const auto due = static_cast<std::uint64_t>(std::llround(elapsed * AudioSource::kSampleRate));
    if (due <= pulled_) return;
    auto fresh = source_->read(static_cast<std::size_t>(due - pulled_));
    samples_.insert(samples_.end(), fresh.begin(), fresh.end());
    pulled_ = due;
}

double AudioRecorder::currentTime() const {
    if (!recording_) return 0;
    return std::max(0.0, RunLoop::main().now() - startedAt_);
}

void AudioRecorder::updateMeters() {
    if (!metering_ || !recording_) return;
    pullSamples();
    const std::size_t n = std::min(kMeterWindowSamples, samples_.size());
    double sumSquares = 0;
    int peak = 0;
    for (std::size_t i = samples_.size() - n; i < samples_.size(); ++i) {
        sumSquares += static_cast<double>(samples_[i]) * samples_[i];
        peak = std::max(peak, std::abs(static_cast<int>(samples_[i])));
    }
    averagePower_ = n ? powerInDecibels(std::sqrt(sumSquares / static_cast<double>(n))) : kSilencePower;
    peakPower_ = powerInDecibels(peak);
}

void AudioRecorder::stop() {
    if (!recording_) return;
    pullSamples();
    recording_ = false;
    if (limitTask_) {
        RunLoop::main().cancel(limitTask_);
        limitTask_ = 0;
    }
    source_.reset();
    PcmAudio audio;
    audio.sampleRate = AudioSource::kSampleRate;
    audio.samples = std::move(samples_);
    samples_.clear();
    const bool written = WavFile::write(path_, audio);
    averagePower_ = peakPower_ = kSilencePower;
    if (didFinishRecording) {
        auto keep = selfRef();
        didFinishRecording(written);
    }
}

bool AudioRecorder::deleteRecording() {
    if (recording_) {
        recording_ = false;
        if (limitTask_) {
            RunLoop::main().cancel(limitTask_);
            limitTask_ = 0;
        }
        source_.reset();
        samples_.clear();
    }
    std::error_code ec;
    return std::filesystem::remove(path_, ec);
}
