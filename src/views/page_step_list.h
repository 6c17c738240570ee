// The steps each finished page of the linear chart holds, for any number of
// pages in a few bytes: a run fills page after page with the same number of
// steps, each page's first and last step one stride (the page width and the
// step that opens the next page) after the page's before it. Such pages are
// kept as one stretch of the first page's range and a count; only a page
// that breaks the pattern (the first of a chart opened late, a test's odd
// steps) begins a stretch of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vandrel {

// The first and last step drawn on a page.
struct PageStepRange {
  std::int32_t First, Last;
  bool operator==(const PageStepRange&) const = default;
};

class PageStepList {
 public:
  explicit PageStepList(std::int32_t stride) : stride_(stride) {}

  // Adds the next page's range (none for a page without a step).
  void Append(std::optional<PageStepRange> steps);
  std::size_t Count() const { return count_; }
  std::optional<PageStepRange> At(std::size_t index) const;  // index < Count()
  void Clear();
  std::size_t MemoryBytes() const { return stretches_.capacity() * sizeof(Stretch); }

 private:
  struct Stretch {
    std::size_t FirstPage;
    std::optional<PageStepRange> First;  // the pages after it add a stride each
    std::size_t Pages;
  };
  std::optional<PageStepRange> Shifted(const Stretch& s, std::size_t k) const;

  std::int32_t stride_;
  std::vector<Stretch> stretches_;
  std::size_t count_ = 0;
};

}  // namespace vandrel
