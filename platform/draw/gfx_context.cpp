// Drawing contexts: the pool, window and memory contexts, selection of
// objects, colours and modes, device capabilities and the clip.
#include "platform/draw/gfx_context.h"

#include "platform/draw/gfx_internal.h"
#include "platform/text/text.h"

namespace platform {
namespace {

// Contexts are slots of a static array, claimed by a scan and given back by clearing a flag, so
// making one allocates nothing and fails once the slots run out. Bounds is held in target
// coordinates and the clip in the context's own; NoteLimits joins the two into Drawable, in target
// coordinates, which drawing is cut to. A function that changes target, bounds, origin or clip
// must therefore call NoteLimits before it returns.
constexpr int ContextPoolSize = 32;
DrawContext contextPool[ContextPoolSize];

// What a fresh memory context holds: a 1 by 1 monochrome bitmap.
const uint8_t stockMonoBits[4] = {0x80, 0, 0, 0};
// Lives outside the bitmap pool and is shared by every fresh memory context. Its one pixel is the
// top bit of 0x80, a 1, so CopyBlock gives it the destination's background colour.
struct StockMono {
    Bitmap Item;
    StockMono() {
        Item.InUse = true;
        Item.Stock = true;
        Item.Format = BitmapFormat::Mono1;
        Item.Width = 1;
        Item.Height = 1;
        Item.Bits = stockMonoBits;
        Item.RowBytes = 4;
    }
};
StockMono stockMono;

// Overwriting the whole slot drops the clip, origin and drawn area of its last user. The caller
// still has to set the target and work out the limits.
DrawContext* TakeContext() {
    for (DrawContext& dc : contextPool) {
        if (!dc.InUse) {
            dc = DrawContext{};
            dc.InUse = true;
            dc.CurrentPen = StockPen(StockPenKind::Black);
            dc.CurrentBrush = StockBrush(StockBrushKind::White);
            dc.CurrentFont = StockFont(StockFontKind::Ui);
            dc.Text = 0x000000;
            dc.Back = 0xFFFFFF;
            dc.Mode = BackgroundMode::Opaque;
            return &dc;
        }
    }
    return nullptr;
}

Rect WholeBitmap(const Bitmap* b) { return b ? Rect{0, 0, b->Width, b->Height} : Rect{0, 0, 0, 0}; }

// Every drawing operation asks where it may draw: worked out when the
// target, bounds, origin or clip change, not at each ask.
void NoteLimits(DrawContext* dc) {
    Rect box = IntersectRects(dc->Bounds, WholeBitmap(dc->Target));
    if (dc->HasClip) {
        // With origin (100,50), a clip of (0,0)-(20,10) becomes (100,50)-(120,60); bounds of
        // (110,0)-(200,200) then leave (110,50)-(120,60).
        Rect clip{dc->Clip.Left + dc->Origin.X, dc->Clip.Top + dc->Origin.Y,
                  dc->Clip.Right + dc->Origin.X, dc->Clip.Bottom + dc->Origin.Y};
        box = IntersectRects(box, clip);
    }
    dc->Drawable = dc->Target ? box : Rect{0, 0, 0, 0};
}

}  // namespace

DrawContext* CreateContextOn(Bitmap* target, Point origin, const Rect& bounds) {
    if (!target) return nullptr;
    DrawContext* dc = TakeContext();
    if (!dc) return nullptr;
    dc->Target = target;
    dc->DeviceWidth = target->Width;
    dc->DeviceHeight = target->Height;
    // Needs Target set already, since the bounds are cut to its size.
    SetContextPlacement(dc, origin, bounds);
    return dc;
}

DrawContext* CreateCompatibleContext(DrawContext* like) {
    DrawContext* dc = TakeContext();
    if (!dc) return nullptr;
    dc->Memory = true;
    // Drawing calls do nothing on this 1-bit bitmap, because they ask for Colour32; a colour
    // bitmap must be selected first.
    dc->Target = &stockMono.Item;
    dc->Bounds = WholeBitmap(dc->Target);
    NoteLimits(dc);
    // Only the device size is taken from `like`; its colours, pen, font and clip are not.
    dc->DeviceWidth = like ? like->DeviceWidth : DefaultDeviceWidth;
    dc->DeviceHeight = like ? like->DeviceHeight : DefaultDeviceHeight;
    return dc;
}

void ReleaseContext(DrawContext* dc) {
    // The slot may be handed out again at once, so the pointer must not be used after this.
    if (dc) dc->InUse = false;
}

void SetContextPlacement(DrawContext* dc, Point origin, const Rect& bounds) {
    // A memory context's bounds follow its selected bitmap instead.
    if (!dc || dc->Memory) return;
    dc->Origin = origin;
    dc->Bounds = IntersectRects(bounds, WholeBitmap(dc->Target));
    NoteLimits(dc);
}

DirtyRects TakeDrawnArea(DrawContext* dc) {
    if (!dc) return DirtyRects{};
    DirtyRects drawn = dc->Drawn;
    dc->Drawn.Clear();
    return drawn;
}

Pen* SelectPen(DrawContext* dc, Pen* pen) {
    // Null is refused and changes nothing; to draw without an outline, select the stock Null pen.
    if (!dc || !pen) return nullptr;
    Pen* previous = dc->CurrentPen;
    dc->CurrentPen = pen;
    return previous;
}

Brush* SelectBrush(DrawContext* dc, Brush* brush) {
    if (!dc || !brush) return nullptr;
    Brush* previous = dc->CurrentBrush;
    dc->CurrentBrush = brush;
    return previous;
}

Font* SelectFont(DrawContext* dc, Font* font) {
    if (!dc || !font) return nullptr;
    Font* previous = dc->CurrentFont;
    dc->CurrentFont = font;
    return previous;
}

Bitmap* SelectBitmap(DrawContext* dc, Bitmap* bitmap) {
    if (!dc || !dc->Memory || !bitmap) return nullptr;
    Bitmap* previous = dc->Target;
    dc->Target = bitmap;
    dc->Bounds = WholeBitmap(bitmap);
    // The clip outlives the change of bitmap and now cuts the new one.
    NoteLimits(dc);
    dc->Drawn.Clear();
    return previous;
}

Pen* CurrentPen(const DrawContext* dc) { return dc ? dc->CurrentPen : nullptr; }
Brush* CurrentBrush(const DrawContext* dc) { return dc ? dc->CurrentBrush : nullptr; }
Font* CurrentFont(const DrawContext* dc) { return dc ? dc->CurrentFont : nullptr; }
Bitmap* TargetBitmap(const DrawContext* dc) { return dc ? dc->Target : nullptr; }
Point ContextOrigin(const DrawContext* dc) { return dc ? dc->Origin : Point{0, 0}; }

Colour SetTextColour(DrawContext* dc, Colour colour) {
    if (!dc) return InvalidColour;
    Colour previous = dc->Text;
    // Clearing the top byte keeps a stored colour from ever equalling InvalidColour, the answer
    // for a null context.
    dc->Text = colour & 0xFFFFFF;
    return previous;
}

Colour SetBackgroundColour(DrawContext* dc, Colour colour) {
    if (!dc) return InvalidColour;
    Colour previous = dc->Back;
    dc->Back = colour & 0xFFFFFF;
    return previous;
}

BackgroundMode SetBackgroundMode(DrawContext* dc, BackgroundMode mode) {
    if (!dc) return BackgroundMode::Opaque;
    BackgroundMode previous = dc->Mode;
    dc->Mode = mode;
    return previous;
}

Colour TextColour(const DrawContext* dc) { return dc ? dc->Text : InvalidColour; }
Colour BackgroundColour(const DrawContext* dc) { return dc ? dc->Back : InvalidColour; }
BackgroundMode CurrentBackgroundMode(const DrawContext* dc) {
    return dc ? dc->Mode : BackgroundMode::Opaque;
}

int DeviceCaps(const DrawContext* dc, DeviceCap cap) {
    if (!dc) return 0;
    switch (cap) {
        case DeviceCap::HorizontalResolution: return dc->DeviceWidth;
        case DeviceCap::VerticalResolution: return dc->DeviceHeight;
        case DeviceCap::BitsPerPixel: return 32;
        case DeviceCap::ColourCount: return -1;
    }
    return 0;
}

RegionKind IntersectClipRect(DrawContext* dc, const Rect& box) {
    if (!dc) return RegionError;
    // Intersecting the box with itself turns an empty or inverted one, such as (5,5)-(3,9), into
    // all zeros and leaves others as they are.
    dc->Clip = dc->HasClip ? IntersectRects(dc->Clip, box) : IntersectRects(box, box);
    // An empty clip still counts as a clip and stops all drawing, whereas no clip leaves the whole
    // bounds open.
    dc->HasClip = true;
    NoteLimits(dc);
    // Judged by the clip alone: RegionSimple may be answered even when the clip lies outside the
    // bounds.
    return RectIsEmpty(dc->Clip) ? RegionEmpty : RegionSimple;
}

int CopyClipRegion(const DrawContext* dc, Region* out) {
    if (!dc || !out) return -1;
    // To restore this state later, the caller passes null to SelectClipRegion, as `out` holds
    // nothing of use.
    if (!dc->HasClip) return 0;
    SetRegionRect(out, dc->Clip);
    return 1;
}

RegionKind SelectClipRegion(DrawContext* dc, const Region* region) {
    if (!dc) return RegionError;
    if (!region) {
        dc->HasClip = false;
        dc->Clip = Rect{0, 0, 0, 0};
        NoteLimits(dc);
        return RegionSimple;
    }
    // Replaces the old clip rather than narrowing it, so the drawable area can grow again here.
    dc->HasClip = true;
    dc->Clip = region->Box;
    NoteLimits(dc);
    return RectIsEmpty(dc->Clip) ? RegionEmpty : RegionSimple;
}

Rect DrawableTargetBox(const DrawContext* dc) { return dc ? dc->Drawable : Rect{0, 0, 0, 0}; }

Rect DrawableBox(const DrawContext* dc) {
    Rect box = DrawableTargetBox(dc);
    // An empty box stays all zeros instead of being shifted by the origin.
    if (RectIsEmpty(box)) return box;
    return Rect{box.Left - dc->Origin.X, box.Top - dc->Origin.Y, box.Right - dc->Origin.X,
                box.Bottom - dc->Origin.Y};
}

}  // namespace platform
