#pragma once
// Developer and benchmark switches. The program reads no environment of its
// own; these variables exist only for the idle benchmarks
// (tools/bench/idle, tools/bench/idle_games) and for developers, and do
// nothing when unset:
//   KVZ_DEV_SCREEN=name or name:{"json": "arguments"}  opens that screen
//     right after start-up, in place of the first one;
//   KVZ_DEV_PRESS=object_name  once the event loop runs, clicks the button
//     of that name on the screen shown (a workshop's "start_button" opens
//     its game), or logs that there is none;
//   KVZ_DEV_PAINTS=1  counts widget paint events, window repaint passes,
//     frames of the frame clock and timer events; on SIGUSR1 the counts
//     are written to the standard error as one line
//     "kvz-counts paints=P passes=R frames=F timers=T".
class App;

namespace DevHook {
void install(App& app);
}
