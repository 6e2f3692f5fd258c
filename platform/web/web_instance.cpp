// The single-instance rule in a web page: a page is its own instance. Two
// tabs of the page share the local storage; each saves its records whole, and
// the last save wins.
#include "platform/store/single_instance.h"

namespace platform {

bool SignalRunningInstance(std::string_view) { return false; }
bool ListenAsInstance(std::string_view) { return true; }
bool PollInstanceRequests() { return false; }
int InstanceSocket() { return -1; }
void StopInstance() {}
std::string InstanceSocketPath(std::string_view) { return {}; }

}  // namespace platform
