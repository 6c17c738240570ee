#include "app/imported_diagrams.h"

#include <algorithm>
#include <optional>

#include "platform/bmp.h"
#include "platform/color.h"
#include "platform/error.h"

namespace vandrel {

namespace {

// The page number of "name_12.bmp" (any directory, any extension).
std::optional<unsigned long> PageNumber(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t underscore = name.find_last_of('_');
  if (underscore == std::string::npos) return std::nullopt;
  std::size_t end = name.find('.', underscore);
  if (end == std::string::npos) end = name.size();
  const std::string digits = name.substr(underscore + 1, end - underscore - 1);
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoul(digits);
}

}  // namespace

std::vector<std::string> OrderByPageNumber(std::vector<std::string> files) {
  std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    const auto na = PageNumber(a), nb = PageNumber(b);
    if (na && nb && *na != *nb) return *na < *nb;
    if (na.has_value() != nb.has_value()) return na.has_value();
    return a < b;
  });
  return files;
}

void ImportedDiagrams::Load(const std::vector<std::string>& files) {
  std::vector<std::string> ordered = OrderByPageNumber(files);
  std::vector<Picture> pictures;
  pictures.reserve(ordered.size());
  for (const std::string& f : ordered) pictures.push_back(LoadBmp(f));
  files_ = std::move(ordered);
  pictures_ = std::move(pictures);
}

const Picture* ImportedDiagrams::ForPage(std::size_t pageIndex) const {
  return pageIndex < pictures_.size() ? &pictures_[pageIndex] : nullptr;
}

Picture ComposeWithImported(const Picture& page, const Picture& imported) {
  Picture out = page;
  const int w = std::min(page.Width(), imported.Width());
  const int h = std::min(page.Height(), imported.Height());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (page.GetPixel(x, y) != kBlack) continue;
      const TColor c = imported.GetPixel(x, y);
      if (c == kBlack || c == kWhite) continue;
      out.SetPixel(x, y, TColor{static_cast<std::uint8_t>(c.r / 2),
                                static_cast<std::uint8_t>(c.g / 2),
                                static_cast<std::uint8_t>(c.b / 2)});
    }
  }
  return out;
}

}  // namespace vandrel
