// SPDX-License-Identifier: MIT
#include "platform/audio/SdlAudioOutput.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace cl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;

// Whether this machine shows any way to play sound: a sound card's PCM device, or a sound server
// (PulseAudio, PipeWire) to talk to. Only a plain "no" lets the game skip straight to silence.
bool AnySoundDevice() {
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::error_code ignored;
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ignored) ||
            std::filesystem::exists(dir / "pipewire-0", ignored))
            return true;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
    return false;
}

// The sound library's own complaints (several lines for one missing card) are not the player's
// business; the game says it in one line.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    static void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(QuietAlsa);
}

SDL_AudioDeviceID OpenDevice(SDL_AudioCallback fill, void* self) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = kOutputChannels;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = self;
    // No changes allowed: SDL converts to whatever the card takes, so the mixer always sees this
    // rate, format and channel count.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device != 0) return device;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
}

}  // namespace

// Holds the device's lock, so its thread does not mix while the channels change.
class SdlAudioOutput::DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::ostream& err) {
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    const bool driverChosen = std::getenv("SDL_AUDIODRIVER") != nullptr;
    // Without any device in sight, asking the drivers one by one only costs time.
    if (driverChosen || AnySoundDevice()) {
        SilenceAlsa();
        output->device_ = OpenDevice(Fill, output.get());
    }
    if (!output->device_) {
        // No sound card (a server, a container): the dummy driver keeps timing and mixing alive.
        // One line says so, unless a driver was asked for by name (a test, a setting).
        if (!driverChosen) err << "chromalift: no sound device; playing silently\n";
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        output->device_ = OpenDevice(Fill, output.get());
    }
    if (!output->device_) {
        err << "chromalift: the sound device did not open; playing silently (" << SDL_GetError()
            << ")\n";
        return output;
    }
    output->frequency_ = kFrequency;
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for the device's thread: nothing reads the clips after
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kOutputChannels);
    output.mixer_.Mix(reinterpret_cast<float*>(stream), frames, kOutputChannels);
}

const char* SdlAudioOutput::driverName() const {
    if (!device_) return "";
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int SdlAudioOutput::playingCount() const {
    if (!device_) return 0;
    const DeviceLock lock(device_);
    return mixer_.playingCount();
}

float SdlAudioOutput::masterVolume() const {
    if (!device_) return mixer_.masterVolume();
    const DeviceLock lock(device_);
    return mixer_.masterVolume();
}

const SdlAudioOutput::Converted* SdlAudioOutput::ConvertedFor(const AudioClipPtr& clip) {
    if (const auto it = converted_.find(clip.get()); it != converted_.end()) return &it->second;
    if (clip->samples().empty() || clip->sampleRate() <= 0) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate(), AUDIO_F32SYS, 1, frequency_) <
        0)
        return nullptr;
    const std::size_t inputBytes = clip->samples().size() * sizeof(float);
    std::vector<Uint8> bytes(inputBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(bytes.data(), clip->samples().data(), inputBytes);
    cvt.len = static_cast<int>(inputBytes);
    cvt.buf = bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    const std::size_t outputBytes = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    Converted converted;
    converted.clip = clip;
    converted.samples.resize(outputBytes / sizeof(float));
    std::memcpy(converted.samples.data(), bytes.data(), converted.samples.size() * sizeof(float));
    if (converted.samples.empty()) return nullptr;
    return &converted_.emplace(clip.get(), std::move(converted)).first->second;
}

void SdlAudioOutput::DropUnused() {
    // A clip only this cache still holds (its scene is gone) is freed once no channel plays it.
    const DeviceLock lock(device_);
    for (auto it = converted_.begin(); it != converted_.end();) {
        const std::vector<float>* samples = &it->second.samples;
        if (it->second.clip.use_count() == 1 && !mixer_.Plays(samples)) {
            mixer_.Forget(samples);
            it = converted_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlAudioOutput::Play(AudioVoice voice, const AudioClipPtr& clip, float volume) {
    if (!device_ || !clip) return;
    DropUnused();
    const Converted* sound = ConvertedFor(clip);
    if (!sound) return;
    const DeviceLock lock(device_);
    mixer_.Play(voice, &sound->samples, volume);
}

void SdlAudioOutput::Stop(AudioVoice voice) {
    if (!device_) return;
    const DeviceLock lock(device_);
    mixer_.Stop(voice);
}

void SdlAudioOutput::SetMasterVolume(float volume) {
    if (!device_) return;
    const DeviceLock lock(device_);
    mixer_.SetMasterVolume(volume);
}

}  // namespace cl
