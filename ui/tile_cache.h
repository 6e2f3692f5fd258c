// What the colour scheme needs of the tile image cache (defined with the
// cache itself, ui/tile_cache.cpp).
#pragma once

// True while the cache's drawing context exists.
bool TileImageCacheExists();
// Draws the whole cache in the current scheme; nothing without the cache.
void RenderTileImages();
