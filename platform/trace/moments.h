// The moments a program passes on its way from the choice to its first picture and from Escape to its end, for the
// benchmark's account of where the time it waits on goes. Silent unless FLICKWRIGHT_TRACE_MOMENTS is set in the
// environment; then each passing is one line on standard error:
//     flickwright-moment SECONDS WHAT
// SECONDS on CLOCK_MONOTONIC, the clock the benchmark times the choice and the screen on.
#pragma once

namespace trace {

// `what` names the moment, told each time it passes.
void Passed(const char* what);
// The same, told only the first time a moment of this name passes: for what every frame passes.
void PassedFirst(const char* what);

}  // namespace trace
