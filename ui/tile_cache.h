// The tile image cache: one off-screen bitmap holding every letter as a
// raised tile and as a selected tile in the colours of the scheme in force,
// so board painting copies a tile in one block instead of drawing it.
//
// Created by the main window's creation handler, re-rendered by
// ApplyColourScheme, released at shutdown; board painting only reads it.
// When it cannot be made, board painting draws every tile directly.
#pragma once

#include "platform/draw/bitmap.h"
#include "platform/draw/gfx_context.h"
#include "state/records.h"

// 27 cell-wide columns ('A'..'Z', then the blank) by three bands a cell high.
constexpr int BlankCacheColumn = 26;
constexpr int TileCacheWidth = (BlankCacheColumn + 1) * CellSize;  // 648
constexpr int TileCacheHeight = 3 * CellSize;                      // 72
// The first row of each band.
constexpr int RaisedBand = 0;               // raised tiles; column 26 blank
constexpr int GroundBand = CellSize;        // BoardGround only, so a tile and its gap copy as one
constexpr int SelectedBand = 2 * CellSize;  // face-coloured letters on BoardGround; column 26 ground

// The column of a tile's letter: 'A'..'Z' their own ('Q' holds "Qu"), every
// other code unit (the blank space) the blank column.
constexpr int CacheColumn(char16_t letter) {
    return letter >= u'A' && letter <= u'Z' ? int(letter - u'A') : BlankCacheColumn;
}

struct TileImageCacheHandles {
    platform::DrawContext* Context = nullptr;  // memory context holding Bitmap
    platform::Bitmap* Bitmap = nullptr;        // 648 by 72, device format
    platform::Bitmap* PreviousBitmap = nullptr;  // selected before; put back at release
};
extern TileImageCacheHandles TileImageCache;

// True while the cache's drawing context exists (it never exists without its bitmap).
bool TileImageCacheExists();
// The environment setting TESSALOOM_TILE_CACHE=off: the cache is not made,
// so the programs draw (and can be measured) as when it cannot be.
bool TileImageCacheSwitchedOff();
// Once, when the main window is created: makes what is missing and renders.
// A failure, or the setting above, leaves no handle set (and nothing reported).
void CreateTileImageCache();
// Draws the whole cache in the current scheme; nothing without the cache.
// Points CurrentDC at the cache while it draws and puts it back.
void RenderTileImages();
// Shutdown: puts the previous bitmap back, releases the context and the bitmap.
void ReleaseTileImageCache();
