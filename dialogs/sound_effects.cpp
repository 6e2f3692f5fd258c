// The five sound effects, played from the program's WAVE resources 190..194.
#include "dialogs/sound_effects.h"

#include "platform/sound/sound.h"
#include "state/records.h"

namespace {
constexpr int FirstSoundResource = 190;
constexpr int GameOverSound = 4;
}  // namespace

void PlaySoundEffect(int index) {
    if (Prefs.SoundOn == 0) return;
    if (index < 0 || index > 4) return;
    // The game-over sound plays to its end so it finishes before any
    // high-score dialog opens; the others play in the background.
    platform::PlaySoundResource(FirstSoundResource + index, index == GameOverSound);
}
