// The drawing context of the moment: every primitive draws on it.
//
// Code that begins a drawing occasion (paint, tap, timer tick, menu command,
// owner-draw request) sets it and puts the previous value back afterwards;
// primitives only read it. Null outside a drawing occasion.
#pragma once

#include "platform/draw/gfx_context.h"

extern platform::DrawContext* CurrentDC;

// Makes `dc` current for one scope and restores the previous CurrentDC on
// exit, so occasions nest (a paint while a timer tick waits in a modal
// dialog) and the waiting handler draws on its own context again afterwards.
// It neither obtains nor releases the context.
class ScopedCurrentDC {
public:
    explicit ScopedCurrentDC(platform::DrawContext* dc) : previous_(CurrentDC) { CurrentDC = dc; }
    ~ScopedCurrentDC() { CurrentDC = previous_; }
    ScopedCurrentDC(const ScopedCurrentDC&) = delete;
    ScopedCurrentDC& operator=(const ScopedCurrentDC&) = delete;

private:
    platform::DrawContext* previous_;
};
