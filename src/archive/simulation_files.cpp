/*
 * Writes the text files of a saved simulation. The description and the spike intervals are written
 * out line by line, while the schedule and the parameters go key by key through an IniFile opened
 * for update and finished by Flush. The first three are read back by ReadSavedSimulation, so keys
 * and line starts have to stay in step with the readers.
 */
#include "archive/simulation_files.h"

#include <cstdint>

#include "archive/initial_values.h"
#include "platform/ini_file.h"
#include "platform/number_format.h"
#include "platform/text_file.h"

namespace vandrel {

void WriteDescriptionFile(const std::string& dir, const std::string& simName,
                          const DateTimeText& end, const std::string& description) {
  TextFileWriter out(dir + "desc.txt");
  out.WriteLine("Start simulation: " + simName);
  out.WriteLine("End simulation: " + end.date + "  " + end.time);
  // ReadDescriptionFile insists on this empty third line and takes the description from the fourth
  // on.
  out.WriteLine("");
  // Every line of the description, the one after its last line end too,
  // in the file's own line ends.
  for (const std::string& line : SplitLines(description)) out.WriteLine(line);
  out.Close();
}

void WriteFrequenciesFile(const TNeuron& neuron, const TFreqTab& freqTab, const std::string& dir) {
  IniFile ini = IniFile::ForUpdate(dir + "frequencies.txt");
  ini.WriteString("Frequencies", "count", FormatInteger(neuron.NE + neuron.NI));
  // The count above comes from the model, the sections from freqTab; the two sizes must agree,
  // since ReadFrequenciesFile looks up a section for each counted input.
  for (std::size_t r = 0; r < freqTab.size(); ++r) {
    const TFreqRow& row = freqTab[r];
    const std::string section = FormatInteger(static_cast<std::int64_t>(r));
    ini.WriteString(section, "count", FormatInteger(static_cast<std::int64_t>(row.size())));
    for (std::size_t k = 0; k < row.size(); ++k) {
      const std::string key = FormatInteger(static_cast<std::int64_t>(k));
      ini.WriteString(section, key + ".v", FormatInteger(row[k].Step));
      ini.WriteString(section, key + ".q", FormatInteger(row[k].Freq));
    }
    // The size test comes first so that an empty row is not indexed; it gets "ext".
    ini.WriteString(section, "type", !row.empty() && row[0].Mode != 0 ? "ext random" : "ext");
  }
  ini.Flush();
}

void WriteInitialFile(const TNeuron& n, const std::string& dir, char decimalSeparator) {
  IniFile ini = IniFile::ForUpdate(dir + "initial.txt");
  for (const ParameterRow& row : InitialValueRows(n, decimalSeparator))
    ini.WriteString("Settings", row.Key, row.Value);
  ini.Flush();
}

void WriteIntervalsFile(const TNeuron& neuron, const std::string& dir) {
  TextFileWriter out(dir + "interwals.txt");
  const auto& times = neuron.SpikeTimes;
  // Starting at 1 leaves the file empty for no spike or a single one. The cast wraps the
  // difference: 65530 followed by 4 gives 10.
  for (std::size_t i = 1; i < times.size(); ++i)
    out.WriteLine(FormatInteger(static_cast<std::uint16_t>(times[i] - times[i - 1])));
  out.Close();
}

}  // namespace vandrel
