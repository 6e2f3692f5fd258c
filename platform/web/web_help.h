// The help page in a new tab of the browser. It is shipped in the page's own
// folder, so it is there whenever the page is.
#pragma once

namespace platform::web {

void InstallWebHelpViewer();

}  // namespace platform::web
