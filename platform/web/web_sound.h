// Sounds in the page through Web Audio. Browsers start an audio context
// suspended until the user acts: the page makes or resumes it inside the
// first pointer press, and sounds before it are skipped, as sounds without a
// device are on the desktop.
#pragma once

namespace platform::web {

void InstallWebSound();

}  // namespace platform::web
