/*
 * Turns the frequency changes of one step into a sentence. The changes are grouped by target
 * frequency, each group's input indices become numbers from 1, and a helper shortens the runs
 * among them. It compares neighbours only, so its ranges rely on the change list going up by
 * input.
 */
#include "app/schedule_pause.h"

#include <cstddef>
#include <vector>

#include "model/schedule_changes.h"

namespace vandrel {

namespace {

// Input numbers (from 1, ascending) as the status line lists them.
std::string InputList(const std::vector<std::size_t>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t last = i;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    // A range takes at least three numbers: 7, 8, 9 reach last = i + 2 and give "7–9", while 7, 8
    // stop at i + 1, so 7 is written alone and 8 starts the next round.
    if (last >= i + 2) {
      text += std::to_string(numbers[i]) + "\xE2\x80\x93" + std::to_string(numbers[last]);
      i = last + 1;
    } else {
      text += std::to_string(numbers[i]);
      ++i;
    }
  }
  return text;
}

}  // namespace

std::string SchedulePauseMessage(const Stimulus& s, std::int32_t n) {
  std::string text = "Paused before step " + std::to_string(n);
  const std::vector<FrequencyChange> changes = FrequencyChangesListAt(s, n);
  // The frequencies in the order their first input comes.
  std::vector<std::int32_t> freqs;
  for (const FrequencyChange& c : changes) {
    bool known = false;
    for (const std::int32_t f : freqs) known = known || f == c.freq;
    if (!known) freqs.push_back(c.freq);
  }
  for (std::size_t k = 0; k < freqs.size(); ++k) {
    std::vector<std::size_t> numbers;
    for (const FrequencyChange& c : changes)
      if (c.freq == freqs[k]) numbers.push_back(c.input + 1);
    text += k == 0 ? ": " : "; ";
    text += (numbers.size() == 1 ? "input " : "inputs ") + InputList(numbers) +
            (numbers.size() == 1 ? " changes to " : " change to ") + std::to_string(freqs[k]) + " Hz";
  }
  return text;
}

}  // namespace vandrel
