// Link-time fallback while the tile image cache is not part of the build:
// weak definitions that say there is no cache. The cache's own definitions
// (ui/tile_cache.cpp) replace them.
#include "ui/tile_cache.h"

[[gnu::weak]] bool TileImageCacheExists() { return false; }
[[gnu::weak]] void RenderTileImages() {}
