// Reading and writing INI files of 100,000 entries, and reading a schedule
// whose one row holds 50,000 entries (100,000 keys): the cost must grow with
// the size of the file, not with its square.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "archive/schedule_file.h"
#include "archive/simulation_files.h"
#include "model/neuron.h"
#include "model/stimulus.h"
#include "platform/ini_file.h"
#include "test_support.h"

namespace {

using namespace vandrel;

constexpr int kEntries = 100000;

std::string Key(int i) { return std::to_string(i / 2) + (i % 2 ? ".q" : ".v"); }

void WriteEntries(const std::string& path, int sections) {
  IniFile f = IniFile::ForUpdate(path);
  for (int i = 0; i < kEntries; ++i)
    f.WriteString(std::to_string(i % sections), Key(i), std::to_string(i));
  f.Flush();
}

// A new file: 100,000 entries into one section, or spread over 1,000.
void BM_IniWriteNew(benchmark::State& state) {
  test::TempDir dir;
  const int sections = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::filesystem::remove(dir / "f.txt");
    WriteEntries(dir / "f.txt", sections);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_IniWriteNew)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// "Save" again over an existing file: every key found and replaced in place.
void BM_IniRewrite(benchmark::State& state) {
  test::TempDir dir;
  WriteEntries(dir / "f.txt", 1);
  for (auto _ : state) WriteEntries(dir / "f.txt", 1);
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_IniRewrite)->Unit(benchmark::kMillisecond);

// Reading the file and looking up every key.
void BM_IniRead(benchmark::State& state) {
  test::TempDir dir;
  WriteEntries(dir / "f.txt", 1);
  for (auto _ : state) {
    const IniFile f = IniFile::Read(dir / "f.txt");
    std::size_t found = 0;
    for (int i = 0; i < kEntries; ++i) found += f.ReadString("0", Key(i)).has_value();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_IniRead)->Unit(benchmark::kMillisecond);

// A saved schedule whose first row holds 50,000 entries, read as --schedule does.
void BM_ScheduleReadLongRow(benchmark::State& state) {
  test::TempDir dir;
  TNeuron neuron;
  InitNeuron(neuron, true);
  Stimulus stim;
  BuildDefaultSchedule(stim, neuron);
  TFreqRow row;
  for (int k = 0; k < kEntries / 2; ++k) row.push_back({0, k * 10, 25});
  stim.SetRow(0, std::move(row));
  WriteFrequenciesFile(neuron, stim.FreqTab(), dir / "");
  const std::int32_t rows = neuron.NE + neuron.NI;
  for (auto _ : state) benchmark::DoNotOptimize(ReadFrequenciesFile(dir / "frequencies.txt", rows));
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ScheduleReadLongRow)->Unit(benchmark::kMillisecond);

// One line of 10 MB of blanks.
void BM_IniReadLongBlankLine(benchmark::State& state) {
  test::TempDir dir;
  std::ofstream(dir / "f.txt", std::ios::binary) << std::string(10 << 20, ' ') << "\r\n[0]\r\nx=1\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(IniFile::Read(dir / "f.txt").ReadString("0", "x"));
  state.SetBytesProcessed(state.iterations() * (10 << 20));
}
BENCHMARK(BM_IniReadLongBlankLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
