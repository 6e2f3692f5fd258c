// The five sound effects: 0 word accepted, 1 word rejected, 2 blast,
// 3 round won, 4 game over (played to its end before returning).
#pragma once

void PlaySoundEffect(int index);
