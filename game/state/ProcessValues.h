#pragma once
// The values that live only as long as the process: static fields of game classes that survive
// scene changes (the game mode, the rifle's outcome codes, pacing counters). Each class lists
// its statics in its describe(); their initial values are the values a new process starts with.

namespace veltrane {

// Back to "a new process" for the game: every registered static takes its start value again and
// the `instance` of each class that holds a process-wide value is cleared. Other `instance`
// fields read null once their scene is gone. The progress store is left alone (it outlives the
// process), and so is the engine's own state (Runtime::reset() covers that).
void reset_process_values();

} // namespace veltrane
