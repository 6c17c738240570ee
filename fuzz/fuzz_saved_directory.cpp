// A saved simulation directory, as vandrel-batch --from reads it, on any
// bytes: the input is split at its NUL bytes into frequencies.txt,
// initial.txt and desc.txt (a part not there is a file not there). Each
// input is either refused in one printable line with status 2, or runs from
// what it gives and saves files that read back to the very same schedule,
// parameters and description.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/simulation.h"
#include "archive/saved_simulation.h"
#include "batch/batch_program.h"
#include "fuzz_support.h"

using namespace vandrel;

namespace {

constexpr const char* kFiles[] = {"frequencies.txt", "initial.txt", "desc.txt"};

// The one line vandrel-batch writes for a refusal: its prefix, printable
// text, one line end.
void CheckRefusal(const std::string& err) {
  const std::string prefix = "vandrel-batch: ";
  if (err.rfind(prefix, 0) != 0 || err.size() < prefix.size() + 2 || err.back() != '\n')
    fuzz::Broken("a refusal is not one line of vandrel-batch's");
  fuzz::CheckOneLine(std::string_view(err).substr(0, err.size() - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchDir scratch;
  static const Simulation sim;  // the model vandrel-batch reads the files for
  const TNeuron& model = sim.TheNeuron;
  const std::string in = scratch / "in/";
  const std::string base = scratch / "db";
  std::filesystem::create_directories(in);
  std::filesystem::remove_all(base);

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (std::size_t part = 0; part < 3; ++part) {
    const std::string path = in + kFiles[part];
    std::filesystem::remove(path);
    if (start > bytes.size()) continue;
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    fuzz::WriteBytes(path, bytes.substr(start, end - start));
    start = end + 1;
  }

  std::ostringstream out, err;
  const int status = batch::RunBatchProgram({"--from", in, "--steps", "300", "--seed", "1", "--save", base},
                                            '.', out, err, false, MemoryGauge());
  if (status == 2) {
    CheckRefusal(err.str());
    if (std::filesystem::exists(base)) fuzz::Broken("a refused run wrote its save");
    return 0;
  }
  if (status != 0) {
    fuzz::CheckOneLine(err.str());
    fuzz::Broken("a run from a directory that reads failed");
  }
  if (!err.str().empty()) fuzz::Broken("a run that succeeded said something on standard error");

  // The last line of the output is the saved directory.
  std::string text = out.str();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const std::string saved = text.substr(text.rfind('\n') + 1);
  const SavedSimulation first = ReadSavedSimulation(in, model);
  const SavedSimulation again = ReadSavedSimulation(saved, model);
  if (again.FreqTab != first.FreqTab) fuzz::Broken("the saved schedule reads back different");
  if (again.Parameters != first.Parameters) fuzz::Broken("the saved parameters read back different");
  if (again.Description != first.Description) fuzz::Broken("the saved description reads back different");
  return 0;
}
