#pragma once
// Instruments: each adds one note (or hit) to a buffer at a time in seconds.
#include "synth.h"

namespace synth {

struct Hit {
  double t;    // start, seconds
  double dur;  // held length, seconds (the release rings past it)
  double midi;
  double vel;  // 0..1
  double pan;  // -1..1
};

void epiano(Buffer& b, const Hit& h);
void bell(Buffer& b, const Hit& h);
void marimba(Buffer& b, const Hit& h);
void pluck(Buffer& b, const Hit& h);
void pad(Buffer& b, const Hit& h);
void bass(Buffer& b, const Hit& h);
void lead(Buffer& b, const Hit& h);

void kick(Buffer& b, double t, double vel);
void snare(Buffer& b, double t, double vel, double pan);
void hat(Buffer& b, double t, double vel, double pan);
void shaker(Buffer& b, double t, double vel, double pan);
void wood(Buffer& b, double t, double vel, double pan);
void shimmer(Buffer& b, double t, double dur, double vel);

}  // namespace synth
