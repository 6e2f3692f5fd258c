// The title band of the High Scores and Game Settings dialogs.
#pragma once

#include <string_view>

#include "platform/draw/gfx_context.h"

// The title band on `dc` (the dialog's paint context, not CurrentDC): the
// text in TitleFont and the highlight colour at x 8 in rows 0..23, a black
// separator on row 24 across the screen width.
void PaintDialogTitle(platform::DrawContext* dc, std::u16string_view title);
