// Chart pages of an earlier run, shown with the linear chart's own pages so
// that a user can compare, say, an untrained cell's chart with the current
// one. They only change what the window shows: the chart's pages and the
// files it saves never see them.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace vandrel {

class ImportedDiagrams {
 public:
  // Replaces the imported pictures with the given BMP files. A file goes
  // with the page its name numbers (PageNumberOf: "run_5.bmp" with page 5,
  // as an export or a save names them); files without a number take the
  // pages no numbered file takes, lowest first, in name order. Throws Error
  // naming the file that cannot be read, or the two files that name the same
  // page, and then keeps the pictures it had.
  void Load(const std::vector<std::string>& files);
  std::size_t Count() const { return pictures_.size(); }
  // The imported files with their pages, in page order.
  struct PageFile {
    std::size_t Page;
    std::string File;
  };
  std::vector<PageFile> Files() const;
  // The picture that goes with the chart's page index, null when none does.
  const Picture* ForPage(std::size_t pageIndex) const;

 private:
  struct Entry {
    std::string File;
    Picture Image;
  };
  std::map<std::size_t, Entry> pictures_;  // by page
};

// The page a file name numbers: the decimal number between the last '_' of
// the name (not of its directory) and the extension; none when that is not
// a number of at most nine digits.
std::optional<std::size_t> PageNumberOf(const std::string& path);

// File names in page order: by PageNumberOf ("x_2.bmp" before "x_10.bmp");
// names without one sort by name after the numbered ones.
std::vector<std::string> OrderByPageNumber(std::vector<std::string> files);

// The page with an imported picture behind it. The chart's ground is black:
// wherever the page is black, the imported pixel shows at half intensity,
// unless it is black too or white (white counts as transparent in imported
// pictures). Everything the page itself draws stays as it is. The result
// has the page's size.
Picture ComposeWithImported(const Picture& page, const Picture& imported);

}  // namespace vandrel
