#pragma once
// AudioMuteChanger: the app-wide mute switch. One instance, made on first use; the state lives
// in the engine's global volume and, persisted, under the preference "IsMute" (integer 1 =
// muted, 0 = not). Making the instance applies the stored state (muted only when the key holds
// 1) through the setter, so after the first use the key exists even if nobody touched a switch.
//
// The instance lives in Slot(). Installing null there drops it, so that the next use makes it
// again from the store, as a new start of the app would; a test does that for its lifetime with
// engine::ScopedService.

#include "base/PreferenceKeys.h"
#include "engine/base/ServiceSlot.h"
#include "engine/core/Event.h"

namespace app {

class AudioMuteChanger {
public:
    static constexpr const char* IsMuteKey = PreferenceKeys::IsMute;

    static AudioMuteChanger& Instance() { return *Slot().Get(); }
    static engine::ServiceSlot<AudioMuteChanger>& Slot();

    // Raised on every set of IsMute, with the new state (true = muted).
    engine::Event<bool> OnVolumeChange;

    // Whether the global volume is (about) 0.
    bool IsMute() const;
    // Global volume 0 when muted, 1 otherwise; stores "IsMute"; raises OnVolumeChange.
    void SetIsMute(bool value);

private:
    AudioMuteChanger();
};

}  // namespace app
