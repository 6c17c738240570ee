// Chart pages of an earlier run, shown with the linear chart's own pages so
// that a user can compare, say, an untrained cell's chart with the current
// one. They only change what the window shows: the chart's pages and the
// files it saves never see them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace vandrel {

class ImportedDiagrams {
 public:
  // Replaces the imported pictures with the given BMP files, ordered by
  // OrderByPageNumber: the k-th goes with page k. Throws Error naming the
  // file that cannot be read and then keeps the pictures it had.
  void Load(const std::vector<std::string>& files);
  std::size_t Count() const { return pictures_.size(); }
  const std::vector<std::string>& Files() const { return files_; }
  // The picture that goes with the chart's page index, null when none does.
  const Picture* ForPage(std::size_t pageIndex) const;

 private:
  std::vector<std::string> files_;
  std::vector<Picture> pictures_;
};

// File names in page order: by the number between the last '_' and the
// extension ("x_2.bmp" before "x_10.bmp"); names without one sort by name
// after the numbered ones.
std::vector<std::string> OrderByPageNumber(std::vector<std::string> files);

// The page with an imported picture behind it. The chart's ground is black:
// wherever the page is black, the imported pixel shows at half intensity,
// unless it is black too or white (white counts as transparent in imported
// pictures). Everything the page itself draws stays as it is. The result
// has the page's size.
Picture ComposeWithImported(const Picture& page, const Picture& imported);

}  // namespace vandrel
