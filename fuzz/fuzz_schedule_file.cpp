// The schedule reader (vandrel-batch --schedule) on any bytes: it either
// refuses the file in one printable line or gives a schedule that a short run
// takes and that a save writes and reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/run_control.h"
#include "app/simulation.h"
#include "archive/schedule_file.h"
#include "archive/simulation_files.h"
#include "fuzz_support.h"
#include "platform/error.h"

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchDir dir;
  static Simulation sim;
  const std::string path = dir / "input.txt";
  fuzz::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::int32_t rows = sim.TheNeuron.NE + sim.TheNeuron.NI;
  TFreqTab table;
  try {
    table = ReadFrequenciesFile(path, rows);
  } catch (const Error& e) {
    fuzz::CheckOneLine(e.what());
    return 0;
  }
  if (table.size() != static_cast<std::size_t>(rows)) fuzz::Broken("a schedule of the wrong size");

  // Saved into a fresh file (a rewrite would keep keys beyond count) and read back.
  std::filesystem::remove(dir / "frequencies.txt");
  WriteFrequenciesFile(sim.TheNeuron, table, dir.path());
  if (ReadFrequenciesFile(dir / "frequencies.txt", rows) != table)
    fuzz::Broken("the saved schedule reads back different");

  // A short run from step 0 with it, as vandrel-batch makes one.
  sim.Stim.SetFreqTab(table);
  RunControl run(sim);
  run.New();
  run.Start(300);
  return 0;
}
