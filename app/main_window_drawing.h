// A drawing occasion on the main window: obtains a drawing context for
// MainWindow and makes it CurrentDC; the end releases it and makes the
// previous CurrentDC current again, so occasions nest (a paint handled while
// a timer tick waits in a modal dialog) and each context is released once.
#pragma once

class MainWindowDrawing {
public:
    MainWindowDrawing();
    ~MainWindowDrawing();
    MainWindowDrawing(const MainWindowDrawing&) = delete;
    MainWindowDrawing& operator=(const MainWindowDrawing&) = delete;

private:
    void* window_;    // the window the context was obtained for
    void* obtained_;  // the context obtained here
    void* previous_;  // CurrentDC before this occasion
};
