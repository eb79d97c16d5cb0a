// SPDX-License-Identifier: MIT
#include "platform/web/WebAudioOutput.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <iostream>

namespace cl {
namespace {

// OpenAL's float sample format (AL_EXT_float32), which Web Audio plays as it is.
constexpr ALenum kMonoFloat32 = 0x10010;

// Browsers start an audio context suspended unless a gesture is under way; resume every one.
// clang-format off
EM_JS(void, ResumeAudioContexts, (), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (ctx && ctx.audioCtx && ctx.audioCtx.state === "suspended") ctx.audioCtx.resume();
    }
});
// clang-format on

// clang-format off
EM_JS(void, SuspendAudioContexts, (), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (ctx && ctx.audioCtx && ctx.audioCtx.state === "running") ctx.audioCtx.suspend();
    }
});
// clang-format on

}  // namespace

WebAudioOutput::~WebAudioOutput() {
    // Without a context Play returns early, so there are no sources or buffers to release.
    if (!context_) return;
    for (ALuint source : sources_) {
        alSourceStop(source);
        // OpenAL refuses to delete a buffer still attached to a source, so every source is
        // detached before the buffers go.
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (auto& [key, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.name);
    // A current context must not be destroyed, and the device can be closed only once its context
    // is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void WebAudioOutput::Start() {
    if (!context_) {
        device_ = alcOpenDevice(nullptr);
        if (device_) context_ = alcCreateContext(device_, nullptr);
        if (!context_) {
            std::cerr << "chromalift: this browser offers no sound; playing silently\n";
            if (device_) alcCloseDevice(device_);
            // With both pointers null again, a later call to Start makes a new attempt.
            device_ = nullptr;
            return;
        }
        alcMakeContextCurrent(context_);
        alListenerf(AL_GAIN, masterVolume_);
    }
    // If the page is hidden at this moment, the context is left as it is until SetHidden(false)
    // resumes it.
    if (!hidden_) ResumeAudioContexts();
}

void WebAudioOutput::SetHidden(bool hidden) {
    // Recorded even before the device is open, because Start reads it.
    hidden_ = hidden;
    if (!context_) return;
    if (hidden)
        SuspendAudioContexts();
    else
        ResumeAudioContexts();
}

bool WebAudioOutput::IsPlaying(ALuint source) const {
    // Preset so that a failed query, which leaves the value untouched, reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

ALuint WebAudioOutput::BufferFor(const AudioClipPtr& clip) {
    if (const auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.name;
    // 0 tells Play that there is nothing to play.
    if (clip->samples().empty() || clip->sampleRate() <= 0) return 0;
    Buffer buffer;
    buffer.clip = clip;
    alGenBuffers(1, &buffer.name);
    alBufferData(buffer.name, kMonoFloat32, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(float)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer.name);
        // The failed buffer is not recorded, so the next play of this clip tries again.
        return 0;
    }
    return buffers_.emplace(clip.get(), std::move(buffer)).first->second.name;
}

ALuint WebAudioOutput::SourceFor(AudioVoice voice) {
    // A voice keeps its source even while it sounds, which is how a repeated play restarts it
    // rather than layering a second copy.
    if (const auto it = sourceOfVoice_.find(voice); it != sourceOfVoice_.end()) return it->second;
    ALuint source = 0;
    for (ALuint candidate : sources_) {
        if (!IsPlaying(candidate)) {
            source = candidate;
            break;
        }
    }
    // The pool grows only when every source in it is playing, and its sources are kept until the
    // destructor.
    if (source == 0 && static_cast<int>(sources_.size()) < kMaxSources) {
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        sources_.push_back(source);
    }
    if (source == 0) return 0;
    // The idle source leaves its old voice, which gets another when it plays again.
    for (auto it = sourceOfVoice_.begin(); it != sourceOfVoice_.end();)
        it = it->second == source ? sourceOfVoice_.erase(it) : std::next(it);
    // Each source belongs to one voice at most; otherwise Stop on the former voice would silence
    // the new one.
    sourceOfVoice_[voice] = source;
    return source;
}

void WebAudioOutput::DropUnusedBuffers() {
    // A clip only this cache still holds (its scene is gone) goes once no source plays it.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        bool used = false;
        for (ALuint source : sources_) {
            ALint bound = 0;
            alGetSourcei(source, AL_BUFFER, &bound);
            if (static_cast<ALuint>(bound) != it->second.name) continue;
            if (IsPlaying(source)) {
                used = true;
            } else {
                // An idle source would still block the buffer's deletion. Detaching it costs
                // nothing, since Play binds a buffer anew every time.
                alSourcei(source, AL_BUFFER, 0);
            }
        }
        // A count of 1 is the cache's own reference. The clip being played is also held by Play's
        // caller, so its buffer is not dropped just before use.
        if (it->second.clip.use_count() == 1 && !used) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebAudioOutput::Play(AudioVoice voice, const AudioClipPtr& clip, float volume) {
    if (!context_ || !clip) return;
    // Done at each play, so buffers of clips no longer held elsewhere are released before another
    // may be made.
    DropUnusedBuffers();
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return;
    const ALuint source = SourceFor(voice);
    if (source == 0) return;  // every source busy: this sound is dropped
    // The voice restarts, cutting off what it was playing.
    alSourceStop(source);
    // A source accepts a new buffer only when it is not playing or paused, so the stop has to come
    // first.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcePlay(source);
}

void WebAudioOutput::Stop(AudioVoice voice) {
    if (!context_) return;
    // The voice keeps its source, and the buffer stays attached until DropUnusedBuffers next runs.
    if (const auto it = sourceOfVoice_.find(voice); it != sourceOfVoice_.end())
        alSourceStop(it->second);
}

void WebAudioOutput::SetMasterVolume(float volume) {
    // Kept even without a context; Start applies it once the device is open.
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (context_) alListenerf(AL_GAIN, masterVolume_);
}

}  // namespace cl
