#include "views/model_legend.h"

#include "views/model_drawing.h"

namespace vandrel {

// Each band's colour is taken from the colour functions at a value inside
// it, so the keys cannot drift from what the picture paints.
std::vector<LegendEntry> PotentialLegend(const ModelLayout& layout) {
  struct Band {
    float Inside;
    const char* Text;
  };
  static constexpr Band kBands[] = {
      {-40.0f, "-50 mV and above"}, {-52.5f, "-55 to -50 mV"},    {-57.5f, "-60 to -55 mV"},
      {-62.5f, "-65 to -60 mV"},    {-67.5f, "-70 to -65 mV"},    {-72.5f, "-75 to -70 mV"},
      {-80.0f, "-90 to -75 mV"},    {-95.0f, "-90 mV and below"},
  };
  std::vector<LegendEntry> entries;
  for (const Band& b : kBands) entries.push_back({PotentialColor(layout, b.Inside), b.Text});
  return entries;
}

std::vector<LegendEntry> MemoryLegend(const ModelLayout& layout) {
  struct Band {
    float Inside;
    const char* Text;
  };
  static constexpr Band kBands[] = {
      {2.5f, "2.2 and above"}, {2.15f, "2.1 to 2.2"}, {2.05f, "2.0 to 2.1"}, {1.95f, "1.9 to 2.0"},
      {1.85f, "1.8 to 1.9"},   {1.4f, "1.0 to 1.8"},  {0.5f, "below 1.0"},
  };
  std::vector<LegendEntry> entries;
  for (const Band& b : kBands) entries.push_back({MemoryColor(layout, b.Inside), b.Text});
  return entries;
}

}  // namespace vandrel
