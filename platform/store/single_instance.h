// Single instance: a second start of the program on the same store finds the
// running one through a Unix-domain socket in the user's runtime folder, asks
// it to come to the front, and leaves. The claim is a lock on the store's
// folder, so emptying the runtime folder (a cleaner of /tmp) cannot let a
// second instance run.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Called first by a program's start-up, with the folder its records live in.
// True when another instance on this store runs: it has been asked to raise
// its window, or it could not be reached within a second (frozen, its socket
// removed, or no socket at all: no safe runtime folder, a path too long),
// which is said on stderr; the caller exits with 0. The lock alone decides,
// whatever becomes of the socket. False when no instance runs; this process
// then holds the store's claim, so a third start finds it even before
// `ListenAsInstance`.
bool SignalRunningInstance(std::string_view storeFolder);

// Called by start-up right after a false `SignalRunningInstance`: opens the
// socket that later starts reach. False when the runtime folder or the socket
// cannot be made safely; later starts are then still refused by the claim,
// but cannot raise this one.
bool ListenAsInstance(std::string_view storeFolder);

// Called by a backend whenever it looks for input (also inside modal loops):
// accepts every pending request without blocking; true when at least one
// asked for the window to be raised. Cheap when nothing is pending.
bool PollInstanceRequests();

// The listening socket, or -1: a backend that sleeps in a system call of its
// own may watch it for readability, then call `PollInstanceRequests`.
int InstanceSocket();

// Closes the socket, removes it and gives up the claim. Called at shutdown;
// also safe when nothing was opened.
void StopInstance();

// Where the socket (and the lock file beside it) of a store live: the
// runtime folder (made when missing) and a file stem keyed on the store's
// folder. Empty when no folder is safe. Exposed for tests and diagnostics.
std::string InstanceSocketPath(std::string_view storeFolder);

}  // namespace platform
