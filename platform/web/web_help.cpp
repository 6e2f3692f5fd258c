// Opening the help page in a new tab, at its anchor; the path is relative to
// the page.
#include "platform/web/web_help.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "platform/help/help_viewer.h"

namespace platform::web {
namespace {

EM_JS(void, OpenInNewTab, (const char* path, const char* anchor),
      { TessaloomPage.openHelp(UTF8ToString(path), UTF8ToString(anchor)); });

void OpenHelpTab(const std::string& path, std::string_view anchor) {
    OpenInNewTab(path.c_str(), std::string(anchor).c_str());
}

bool ShippedWithThePage(const std::string&) { return true; }

}  // namespace

void InstallWebHelpViewer() {
    SetHelpViewerStarter(OpenHelpTab);
    SetHelpPageTest(ShippedWithThePage);
}

}  // namespace platform::web
