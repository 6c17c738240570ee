/*
 * Formats a neuron's spine potential, memory volume and LTP value per position as text, for an
 * on-screen grid and for a saved file. ShowStep only copies the numbers out of the model and
 * raises a revision; Cell turns them into strings when asked and keeps those until the revision
 * moves on. SaveToDatabase bypasses the copy and reads the model directly, so the file can be
 * newer than the grid.
 */
#include "views/numerical_table.h"

#include <stdexcept>

#include "platform/number_format.h"
#include "platform/text_file.h"

namespace vandrel {

std::array<std::string, 4> NumericalFields(std::int32_t r, float spinePot, double memVol,
                                           float ltp) {
  const auto& most = kNumericalFieldMaxChars;
  return {FormatIntegerField(r, 2, most[0]), FormatFixedField(spinePot, 5, 1, most[1]),
          FormatFixedField(memVol, 11, 1, most[2]), FormatFixedField(ltp, 5, 2, most[3])};
}

std::array<std::string, 4> NumericalFields(const TNeuron& model, std::int32_t r) {
  return NumericalFields(r, model.SpinePot[r], model.MemVol[r], LTPValue(model, r));
}

std::string NumericalLine(const std::array<std::string, 4>& fields) {
  return fields[0] + "    " + fields[1] + "   " + fields[2] + "   " + fields[3];
}

void NumericalTable::ShowStep(std::int32_t) {
  const std::int32_t last = model_.NE + 1;
  values_.clear();
  for (std::int32_t r = 1; r <= last; ++r)
    values_.push_back({model_.SpinePot[r], model_.MemVol[r], LTPValue(model_, r)});
  columns_ = 4;
  // One row more than there are positions, as row 0 holds the titles: NE = 3 gives four value rows
  // and rows_ = 5.
  rows_ = model_.NE + 2;
  ++revision_;
}

const std::string& NumericalTable::Cell(int col, int row) const {
  if (col < 0 || col >= columns_ || row < 0 || row >= rows_)
    throw std::out_of_range("numerical table cell outside the grid");
  // The size test catches the first call, when both revisions are still 0. A rebuild replaces the
  // strings, so a reference returned earlier must not be kept across a ShowStep.
  if (cells_.size() != static_cast<std::size_t>(columns_ * rows_) || cellsRevision_ != revision_) {
    cells_.assign(static_cast<std::size_t>(columns_ * rows_), std::string());
    cells_[1] = "SpPot";
    cells_[2] = "MVol";
    cells_[3] = "Mem";
    for (std::int32_t r = 1; r < rows_; ++r)
      cells_[static_cast<std::size_t>(r * columns_)] = NumericalFields(r, 0, 0, 0)[0];
    for (std::size_t i = 0; i < values_.size(); ++i) {
      const auto r = static_cast<std::int32_t>(i + 1);
      const auto fields = NumericalFields(r, values_[i].spinePot, values_[i].memVol, values_[i].ltp);
      for (int c = 0; c < 4; ++c) cells_[static_cast<std::size_t>(r * columns_ + c)] = fields[c];
    }
    cellsRevision_ = revision_;
  }
  return cells_[static_cast<std::size_t>(row * columns_ + col)];
}

void NumericalTable::SaveToDatabase(const std::string& dir) const {
  TextFileWriter out(dir + "numerical.txt");
  out.WriteLine("LP   SpinePot   MemVol   Memory");
  for (std::int32_t r = 1; r <= model_.NE + 1; ++r) out.WriteLine(NumericalLine(NumericalFields(model_, r)));
  out.Close();
}

}  // namespace vandrel
