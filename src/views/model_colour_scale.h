// The colour scales the neuron model view can be shown in. Classic is the
// picture's own colours (its layout's Colors[1..13]): the picture the view keeps and a
// save writes, in which yellow marks both the highest and the lowest
// potentials. Cividis is an ordered scale, dark blue to yellow, that reads
// the same to every kind of colour vision: each band of potential and of
// LTP value one step brighter than the one below it. It is for the screen
// only; the saved picture stays classic.
#pragma once

#include <cstdint>
#include <vector>

#include "model/neuron.h"
#include "platform/picture.h"
#include "views/model_layout.h"
#include "views/model_legend.h"

namespace vandrel {

enum class ModelColourScale : std::uint8_t { Classic, Cividis };

// The band of a potential (mV), in the classic picture's bands: 0 for -90 mV
// and below, 1 for above -90 to below -75, 2..6 for the 5 mV bands from -75
// to -50, 7 for -50 mV and above.
int PotentialBand(float v);
// The band of an LTP value: 0 below 1.0, 1 from 1.0 to below 1.8, 2..5 for
// the bands of 0.1 from 1.8 to 2.2, 6 for 2.2 and above.
int MemoryBand(float ltp);

// The cividis colour of a band, darkest for band 0.
TColor CividisPotentialColor(int band);  // band 0..7
TColor CividisMemoryColor(int band);     // band 0..6

// The picture as the scale shows it: for Classic a copy of classic; for
// Cividis classic with the soma, every spine box and every memory box
// repainted in the colour of its band (one still black, not painted since
// the picture was made, stays black). model is the state classic shows,
// layout the one it is drawn with.
void PaintInScale(const TNeuron& model, const ModelLayout& layout, const Picture& classic,
                  ModelColourScale scale, Picture& shown);

// The colour keys of the scale, top to bottom from the highest band, with
// the bands' texts of PotentialLegend and MemoryLegend.
std::vector<LegendEntry> PotentialLegendIn(const ModelLayout& layout, ModelColourScale scale);
std::vector<LegendEntry> MemoryLegendIn(const ModelLayout& layout, ModelColourScale scale);

}  // namespace vandrel
