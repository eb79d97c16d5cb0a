#include "platform/audio/SdlAudioOutput.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace cl {
namespace {

constexpr int kMixChannels = 24;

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

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::ostream& err) {
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    const bool driverChosen = std::getenv("SDL_AUDIODRIVER") != nullptr;
    // Without any device in sight, asking the drivers one by one only costs time.
    bool opened = false;
    if (driverChosen || AnySoundDevice()) {
        SilenceAlsa();
        opened = OpenDevice();
    }
    if (!opened) {
        // No sound card (a server, a container): the dummy driver keeps timing and mixing alive.
        // One line says so, unless a driver was asked for by name (a test, a setting).
        if (!driverChosen) err << "chromalift: no sound device; playing silently\n";
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = OpenDevice();
    }
    if (!opened) {
        err << "chromalift: the sound device did not open; playing silently (" << Mix_GetError()
            << ")\n";
        return output;
    }
    output->open_ = true;
    Mix_QuerySpec(&output->frequency_, &output->format_, &output->channels_);
    Mix_AllocateChannels(kMixChannels);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : converted_)
        Mix_FreeChunk(converted.chunk);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlAudioOutput::driverName() const {
    if (!open_) return "";
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int SdlAudioOutput::playingCount() const {
    return open_ ? Mix_Playing(-1) : 0;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const AudioClipPtr& clip) {
    if (const auto it = converted_.find(clip.get()); it != converted_.end())
        return it->second.chunk;
    if (clip->samples().empty() || clip->sampleRate() <= 0) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate(), format_,
                          static_cast<Uint8>(channels_), frequency_) < 0)
        return nullptr;
    const std::size_t inputBytes = clip->samples().size() * sizeof(float);
    Converted converted;
    converted.clip = clip;
    converted.bytes.resize(inputBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted.bytes.data(), clip->samples().data(), inputBytes);
    cvt.len = static_cast<int>(inputBytes);
    cvt.buf = converted.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    converted.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    converted.chunk =
        Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
    if (!converted.chunk) return nullptr;
    return converted_.emplace(clip.get(), std::move(converted)).first->second.chunk;
}

void SdlAudioOutput::DropUnused() {
    // A clip only this cache still holds (its scene is gone) is freed once no channel plays it.
    for (auto it = converted_.begin(); it != converted_.end();) {
        bool sounding = false;
        for (int c = 0; c < kMixChannels && !sounding; ++c)
            sounding = Mix_Playing(c) && Mix_GetChunk(c) == it->second.chunk;
        if (it->second.clip.use_count() == 1 && !sounding) {
            Mix_FreeChunk(it->second.chunk);
            it = converted_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlAudioOutput::Play(AudioVoice voice, const AudioClipPtr& clip, float volume) {
    if (!open_ || !clip) return;
    DropUnused();
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int channel = -1;
    if (const auto it = channelOfVoice_.find(voice); it != channelOfVoice_.end()) {
        // The voice restarts on its own channel, cutting off what it was playing.
        channel = it->second;
        Mix_HaltChannel(channel);
    }
    channel = Mix_PlayChannel(channel, chunk, 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    for (auto it = channelOfVoice_.begin(); it != channelOfVoice_.end();)
        it = (it->second == channel && it->first != voice) ? channelOfVoice_.erase(it)
                                                           : std::next(it);
    channelOfVoice_[voice] = channel;
    Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioOutput::Stop(AudioVoice voice) {
    if (!open_) return;
    if (const auto it = channelOfVoice_.find(voice); it != channelOfVoice_.end())
        Mix_HaltChannel(it->second);
}

void SdlAudioOutput::SetMasterVolume(float volume) {
    if (open_) Mix_MasterVolume(MixVolume(volume));
}

}  // namespace cl
