// The text files of a saved simulation. Every writer takes the simulation
// directory (ending with '/') and appends its file name; a file that cannot be
// written throws Error naming it.
#pragma once

#include <string>

#include "archive/date_time.h"
#include "model/neuron.h"
#include "model/stimulus.h"

namespace vandrel {

// "desc.txt": "Start simulation: " + simName; "End simulation: " + the date,
// two blanks and the time of `end`; an empty line; the description with its
// line breaks (CR LF, LF or CR) kept as CR LF, then one line end.
void WriteDescriptionFile(const std::string& dir, const std::string& simName,
                          const DateTimeText& end, const std::string& description);

// "frequencies.txt", an INI file updated entry by entry: section
// "Frequencies" with count = NE + NI, then per schedule row r a section "r"
// with count, k.v = Step and k.q = Freq per entry k, and type = "ext" or
// "ext random" from the Mode of the first entry.
void WriteFrequenciesFile(const TNeuron& neuron, const TFreqTab& freqTab, const std::string& dir);

// "initial.txt", an INI file updated entry by entry: section "Settings" with
// the InitialValueRows (reals with the user's decimal separator).
void WriteInitialFile(const TNeuron& neuron, const std::string& dir, char decimalSeparator);

// "interwals.txt", rewritten: one line per pair of consecutive SpikeTimes,
// the later minus the earlier modulo 65536.
void WriteIntervalsFile(const TNeuron& neuron, const std::string& dir);

}  // namespace vandrel
