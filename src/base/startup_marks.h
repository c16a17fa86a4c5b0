// Marks on the way through the start-up, which the start-up benchmark reads
// to tell where the time goes. The shipped program has none: unless the
// build defines KV_STARTUP_MARKS they are empty and cost nothing.
#pragma once

namespace kolvareno {

#ifdef KV_STARTUP_MARKS
// Called as each step of the start-up ends. The first call also records how
// long the process had run before it, the system's loader and the runtime's
// start.
void StartupMark(const char* step);
// Called once the main window has been shown: marks the moment when every
// window has painted, and writes all marks to the file that the
// environment variable KV_STARTUP_MARKS names.
void StartupMarkWhenPainted(const char* step);
#else
inline void StartupMark(const char*) {}
inline void StartupMarkWhenPainted(const char*) {}
#endif

}  // namespace kolvareno
