// The page's side of replays: where the page's recording goes, the replay a
// watching page was opened with, the watcher's speed and what the page says
// about a replay it refused. The controls are the page's own (replay_page.js).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Starts the page's recording: the page learns the clock (the start tick at
// PageClockStart()) so its saved file can end at the moment it is saved.
void BeginPageRecording(uint32_t startTick);

// Text of the recording, appended as it is written.
void AppendPageRecording(std::string_view text);

// The replay the page was opened to watch (a chosen or dropped file, or
// ?replay=URL of the same origin), waiting for it to arrive. False when the
// page plays a game of its own; `failure` then says why a replay asked for
// could not be had (empty when none was asked for).
bool TakePageWatchText(std::string& text, std::string& failure);

// How fast the watched replay runs: 0 paused, 1, 2 or 4.
int PageReplaySpeed();

// The page says why the replay cannot be watched (its line, 0 for none).
void ShowPageReplayError(int line, std::string_view reason);

// The watched replay's last step has been played.
void MarkPageReplayFinished();

}  // namespace platform
