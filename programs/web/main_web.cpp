// The web program: the game in a web page (index.html beside it).
//
//   index.html?clock=MS   starts the clock at MS, as the headless driver's
//                         --clock does, so a seed and its presses replay.
//
// The help page sits beside the page. The program's loop runs inside main,
// yielding to the browser whenever it waits; when it ends (Options > Exit),
// the page says so and can start it again.
#include "app/help.h"
#include "app/keyboard_play.h"
#include "app/program.h"
#include "platform/web/web_backend.h"
#include "programs/web/page_resources.h"

int main() {
    InstallPageResources();
    platform::InstallWebBackend(platform::PageStartClock());
    // Keys on the board become the taps a player would make, as on the desktop.
    InstallKeyboardPlay();
    SetHelpFolder(".");
    const int status = RunProgram();
    platform::ShowProgramEnded();
    return status;
}
