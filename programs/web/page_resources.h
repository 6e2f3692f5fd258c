// The web page's resources, made whole at start: what downloads badly is
// shipped small and made here. The sounds (whose PCM hardly compresses) are
// made by the build's own synthesiser, the crisp fonts, shipped packed to
// bits, are unpacked, and the word filter is made from its word list, which
// downloads smaller than its bits.
#pragma once

// Replaces the program's resource table with one holding the unpacked fonts
// and the word filter, and WAVE resources 190..194 once the program first
// waits with nothing to do (RunWhenFirstIdle): synthesising them takes
// longer than the rest of the start, and no sound plays before the first
// press. Called once, before the program starts.
void InstallPageResources();
