// The global values of the run that every part reads (declared in
// app/main_window.h), apart from the code that sets them so that readers
// link without the window procedure.
#include "app/main_window.h"

const void* AppInstance = nullptr;
platform::Window* MainWindow = nullptr;
bool PortraitRefused = false;
