// The numerical values view's content: per dendritic position r = 1..NE+1
// the spine potential, the memory volume and the LTP value, as the grid that
// the window shows and as the file "numerical.txt" of a saved simulation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/neuron.h"
#include "views/view.h"

namespace vandrel {

// The four fields of row r, formatted (r right-aligned in 2 characters, at
// most 3; SpinePot 1 decimal, width 5, at most 10; MemVol 1 decimal, width
// 11, at most 12; LTP value 2 decimals, width 5, at most 10). A value too
// wide for its field is written in exponent form (see FormatFixedField).
inline constexpr std::array<int, 4> kNumericalFieldMaxChars = {3, 10, 12, 10};
std::array<std::string, 4> NumericalFields(std::int32_t r, float spinePot, double memVol,
                                           float ltp);
std::array<std::string, 4> NumericalFields(const TNeuron& model, std::int32_t r);

// A line of "numerical.txt": the fields joined by 4, 3 and 3 blanks.
std::string NumericalLine(const std::array<std::string, 4>& fields);

class NumericalTable final : public View {
 public:
  // The grid has its titles and row numbers from the start: a class opening
  // the window before the first step sees what it will show, not an empty
  // grid.
  explicit NumericalTable(const TNeuron& model)
      : model_(model), columns_(4), rows_(model.NE + 2) {}

  // Takes the values of the record as they are now; n is not used.
  void ShowStep(std::int32_t n);
  // Writes dir + "numerical.txt" from the record as it is now (dir ends with
  // '/'); throws Error naming the file when it cannot be written.
  void SaveToDatabase(const std::string& dir) const;

  void Step(const TNeuron&, std::int32_t n) override { ShowStep(n); }
  // The values as New left them, at once.
  void Restart() override { ShowStep(0); }
  void Save(const std::string& dir) const override { SaveToDatabase(dir); }

  // The grid: 4 columns and NE + 2 rows, titles "SpPot", "MVol", "Mem" in
  // row 0 and row r holding the fields of position r; until the first
  // ShowStep only the titles and the row numbers. Cell throws
  // std::out_of_range outside the grid.
  int ColumnCount() const { return columns_; }
  int RowCount() const { return rows_; }
  const std::string& Cell(int col, int row) const;
  // Changes with every ShowStep, so that a window knows to repaint.
  std::uint64_t Revision() const { return revision_; }

 private:
  struct Values {
    float spinePot;
    double memVol;
    float ltp;
  };

  const TNeuron& model_;
  int columns_;
  int rows_;
  std::uint64_t revision_ = 0;
  // The values of the last ShowStep; the texts are made when first asked for,
  // as a run steps far more often than a window paints.
  std::vector<Values> values_;
  mutable std::vector<std::string> cells_;
  mutable std::uint64_t cellsRevision_ = 0;
};

}  // namespace vandrel
