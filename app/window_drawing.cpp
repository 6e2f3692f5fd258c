// Drawing occasions on the main window.
#include "app/main_window_drawing.h"

#include "app/main_window.h"
#include "platform/window/window_paint.h"
#include "ui/current_dc.h"

// Keeps the CurrentDC it replaces, so occasions can nest if they end in reverse order. Without a
// main window, CurrentDC is null for the span.
MainWindowDrawing::MainWindowDrawing()
    : window_(MainWindow),
      obtained_(MainWindow != nullptr ? platform::GetWindowContext(MainWindow) : nullptr),
      previous_(CurrentDC) {
    CurrentDC = static_cast<platform::DrawContext*>(obtained_);
}

MainWindowDrawing::~MainWindowDrawing() {
    // Put back before the release, so CurrentDC is not left on a released context.
    CurrentDC = static_cast<platform::DrawContext*>(previous_);
    if (obtained_ != nullptr) {
        platform::ReleaseWindowContext(static_cast<platform::Window*>(window_),
                                       static_cast<platform::DrawContext*>(obtained_));
    }
}
