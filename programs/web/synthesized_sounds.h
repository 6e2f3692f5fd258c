// The sound effects of the web page, made at start by the build's own
// synthesiser rather than downloaded with the program (their PCM hardly
// compresses).
#pragma once

// Adds WAVE resources 190..194 to the program's resources. Called once, before
// the program starts.
void InstallSynthesizedSounds();
