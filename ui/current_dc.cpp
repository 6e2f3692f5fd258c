// The one slot for the drawing context of the moment.
#include "ui/current_dc.h"

platform::DrawContext* CurrentDC = nullptr;
