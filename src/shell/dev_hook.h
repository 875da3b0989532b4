#pragma once
// Developer and benchmark switches. The program reads no environment of its
// own; these two variables exist only for the idle benchmark
// (tools/bench/idle) and for developers, and do nothing when unset:
//   KVZ_DEV_SCREEN=name or name:{"json": "arguments"}  opens that screen
//     right after start-up, in place of the first one;
//   KVZ_DEV_PAINTS=1  counts widget paint events, window repaint passes,
//     frames of the frame clock and timer events; on SIGUSR1 the counts
//     are written to the standard error as one line
//     "kvz-counts paints=P passes=R frames=F timers=T".
class App;

namespace DevHook {
void install(App& app);
}
