/*
 * Links each player into a static list for as long as it lives, and hands audible one-shot
 * requests to the output while keeping a bounded log of them.
 */
#include "engine/audio/AudioPlayer.h"

namespace engine {

AudioPlayer::AudioPlayer() : previous_(last_) {
    (last_ != nullptr ? last_->next_ : first_) = this;
    last_ = this;
}

AudioPlayer::~AudioPlayer() {
    (previous_ != nullptr ? previous_->next_ : first_) = next_;
    (next_ != nullptr ? next_->previous_ : last_) = previous_;
}

void AudioPlayer::PlayOneShot(std::string_view clipName, float volume) {
    Played p{std::string(clipName), volume, !mute};
    ++playCount_;
    if (output_ != nullptr && p.audible) {
        output_->OneShot(*this, p);
    }
    if (played_.capacity() < 2 * kRemembered) {
        played_.reserve(2 * kRemembered);
    }
    // At 128 entries the oldest 64 go, so the 64 that played() shows are still there.
    if (played_.size() == 2 * kRemembered) {
        played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kRemembered));
    }
    played_.push_back(std::move(p));
}

}  // namespace engine
