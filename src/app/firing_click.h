// The sound of firing's click, the same in every program that sounds it: a
// burst of 3 ms at 2 kHz dying away with a time constant of 0.5 ms, at about
// a third of full scale, much like a spike heard through an amplifier. Short
// enough that the firings of a cell at its highest rate (one per refractory
// period, a few ms of model time, far longer on the wall clock when paced)
// stay separate clicks.
#pragma once

#include <cstdint>

namespace vandrel {

// The click's length in frames at `sampleRate` frames per second; 0 for a
// rate that is not positive or above 1,000,000.
std::int32_t FiringClickFrames(std::int32_t sampleRate);
// The click's value at `frame` (0 to FiringClickFrames - 1), from -1 to 1.
double FiringClickValue(std::int32_t frame, std::int32_t sampleRate);

}  // namespace vandrel
