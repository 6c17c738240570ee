/*
 * Matches picture files to chart pages by the number in their names, and lays such a picture under
 * a page. Load assigns pages first, reads the files next and replaces the stored map last; ForPage
 * then looks a picture up for ComposeWithImported to blend.
 */
#include "app/imported_diagrams.h"

#include <algorithm>
#include <optional>

#include "platform/bmp.h"
#include "platform/color.h"
#include "platform/error.h"

namespace vandrel {

std::optional<std::size_t> PageNumberOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t underscore = name.find_last_of('_');
  if (underscore == std::string::npos) return std::nullopt;
  // The number ends at the first dot after the underscore, so "run_5.old.bmp" still gives 5.
  std::size_t end = name.find('.', underscore);
  if (end == std::string::npos) end = name.size();
  const std::string digits = name.substr(underscore + 1, end - underscore - 1);
  // Nine digits fit even a 32-bit unsigned long, so std::stoul below cannot throw.
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return static_cast<std::size_t>(std::stoul(digits));
}

std::vector<std::string> OrderByPageNumber(std::vector<std::string> files) {
  std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    const auto na = PageNumberOf(a), nb = PageNumberOf(b);
    if (na && nb && *na != *nb) return *na < *nb;
    if (na.has_value() != nb.has_value()) return na.has_value();
    return a < b;
  });
  return files;
}

void ImportedDiagrams::Load(const std::vector<std::string>& files) {
  // Pages first, so that a clash is reported before any file is read.
  std::map<std::size_t, std::string> pages;
  std::vector<std::string> unnumbered;
  // Sorting first puts the unnumbered files in name order, whatever order the caller gave.
  for (const std::string& f : OrderByPageNumber(files)) {
    const std::optional<std::size_t> page = PageNumberOf(f);
    if (!page) {
      unnumbered.push_back(f);
      continue;
    }
    // emplace keeps an existing entry, so on a clash, such as "a_1.bmp" with "b_01.bmp", the
    // iterator still names the earlier file.
    const auto [at, added] = pages.emplace(*page, f);
    if (!added)
      throw Error("'" + at->second + "' and '" + f + "' are both for page " +
                  std::to_string(*page) + ".");
  }
  // With pages 0 and 2 taken, two unnumbered files get pages 1 and 3.
  std::size_t free = 0;
  for (const std::string& f : unnumbered) {
    while (pages.count(free)) ++free;
    pages.emplace(free, f);
  }
  // Filled aside, so that a throw from LoadBmp leaves pictures_ as it was.
  std::map<std::size_t, Entry> pictures;
  for (const auto& [page, f] : pages) pictures.emplace(page, Entry{f, LoadBmp(f)});
  pictures_ = std::move(pictures);
}

std::vector<ImportedDiagrams::PageFile> ImportedDiagrams::Files() const {
  std::vector<PageFile> out;
  for (const auto& [page, entry] : pictures_) out.push_back({page, entry.File});
  return out;
}

const Picture* ImportedDiagrams::ForPage(std::size_t pageIndex) const {
  const auto it = pictures_.find(pageIndex);
  // The pointer refers into the map, so a later successful Load invalidates it.
  return it == pictures_.end() ? nullptr : &it->second.Image;
}

Picture ComposeWithImported(const Picture& page, const Picture& imported) {
  // Starting from a copy keeps the page's own pixels wherever the imported picture is smaller.
  Picture out = page;
  const int w = std::min(page.Width(), imported.Width());
  const int h = std::min(page.Height(), imported.Height());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (page.GetPixel(x, y) != kBlack) continue;
      const TColor c = imported.GetPixel(x, y);
      if (c == kBlack || c == kWhite) continue;
      // Integer halving turns 255 into 127, and a channel of 1 into 0.
      out.SetPixel(x, y,
                   TColor{static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
                          static_cast<std::uint8_t>(c.b / 2)});
    }
  }
  return out;
}

}  // namespace vandrel
