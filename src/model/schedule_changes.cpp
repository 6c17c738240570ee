#include "model/schedule_changes.h"

#include "platform/assertion.h"

namespace vandrel {

bool FrequencyChangesAt(const Stimulus& s, std::int32_t n) {
  VANDREL_ASSERT(s.ExtGens().size() == s.FreqTab().size());
  for (std::size_t k = 0; k < s.FreqTab().size(); ++k) {
    const TFreqRow& row = s.FreqTab()[k];
    if (row.size() < 2 || row[0].Mode != 0) continue;
    // InputSpikes applies the first entry of the step only.
    for (const TFreqItem& e : row) {
      if (e.Step != n) continue;
      if (e.Freq != s.ExtGens()[k].Freq) return true;
      break;
    }
  }
  return false;
}

}  // namespace vandrel
