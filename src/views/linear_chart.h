// The linear chart: the history of a run as pages of 450 x 350 pixels, one
// column per step (input spikes, soma potential, firings). New steps always
// go to the last page; the user may look at any page meanwhile.
//
// The pages are the chart's only record. Every page but the last and the shown
// one is kept packed (a few kilobytes instead of 472,500 bytes), the older
// ones in a temporary file of the run (ChartPageStore), so that a run of any
// length keeps its chart in a few megabytes of memory; a packed page unpacks
// to exactly the pixels it had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/neuron.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "views/chart_page_store.h"
#include "views/page_step_list.h"
#include "views/view.h"

namespace vandrel {

class LinearChart final : public View {
 public:
  static constexpr int kPageWidth = 450;
  static constexpr int kPageHeight = 350;

  // Whether step n opens a new page: n mod 451 = 450.
  static constexpr bool OpensPage(std::int32_t n) { return n % (kPageWidth + 1) == kPageWidth; }
  // The pages after the steps 0 .. steps - 1: the first, and one more for
  // every step that opens a page.
  static constexpr std::uint64_t PagesAfter(std::int64_t steps) {
    return 1 + static_cast<std::uint64_t>(steps > 0 ? steps : 0) / (kPageWidth + 1);
  }
  // What a packed page typically takes, for estimates made before a run: a
  // page of the default schedule holds 7 to 9 KB; busier inputs take more
  // (random ones at 100 to 400 Hz about 63 KB, every input periodic at 400 Hz
  // about 128 KB), a silent cell far less. An estimate, not a bound.
  static constexpr std::uint64_t kTypicalPackedPageBytes = 8 * 1024;
  // What the pages of a run of `pages` pages typically hold in memory: the
  // packed ones up to the store's budget, and the last and the shown page
  // plain. Beyond the budget they go to the temporary file, unless it fails;
  // what keeps a long run safe then is the run's own check of the memory
  // left at each new page (app/memory_guard.h).
  static constexpr std::uint64_t TypicalMemoryBytes(std::uint64_t pages) {
    const std::uint64_t packed = pages * kTypicalPackedPageBytes;
    return (packed < ChartPageStore::kResidentBudgetBytes ? packed : ChartPageStore::kResidentBudgetBytes) +
           2ull * 3 * kPageWidth * kPageHeight;
  }

  // The first page is framed at once: the model and the margin are known.
  // residentPageBytes is the packed pages' budget in memory (a test's small
  // one sends pages to the file soon).
  LinearChart(const TNeuron& model, std::int32_t topMargin,
              std::size_t residentPageBytes = ChartPageStore::kResidentBudgetBytes);
  LinearChart(const LinearChart&) = delete;
  LinearChart& operator=(const LinearChart&) = delete;

  // Draws step n. The step n mod 451 = 450 opens a new page, shows it while
  // the chart follows the run, and itself falls just outside the page.
  void ShowStep(std::int32_t n);
  // Drops every page and starts again with one empty framed page.
  void ResetChart();
  // Writes dir + "linear_" + i + ".bmp" for every page i; dir ends with the
  // path separator. An error ends the save; pages already written stay.
  void SaveToDatabase(const std::string& dir) const;
  // Writes fileName + "_" + i + ".bmp" for every page i.
  void ExportDiagrams(const std::string& fileName) const;

  void Step(const TNeuron&, std::int32_t n) override { ShowStep(n); }
  void Restart() override { ResetChart(); }
  void Save(const std::string& dir) const override { SaveToDatabase(dir); }

  std::size_t PageCount() const { return packed_.Count() + 1; }
  std::size_t PageIndex() const { return pageIndex_; }
  bool CanGoPrevious() const { return pageIndex_ > 0; }
  bool CanGoNext() const { return pageIndex_ + 1 < PageCount(); }
  void ShowPrevious();  // no effect on the first page
  void ShowNext();      // no effect on the last page
  // Shows page `index`; an index past the last page shows the last page.
  void ShowPage(std::size_t index);
  // While the chart follows the run (the default) every new page is shown
  // as it opens; otherwise new pages are added and the shown page stays.
  bool FollowsRun() const { return followsRun_; }
  void SetFollowsRun(bool follows) { followsRun_ = follows; }

  // The first and last step drawn on a page (the step that opens a page
  // has no column and counts for neither page).
  using StepRange = PageStepRange;
  // None for a page without a step yet (a fresh chart, a page just opened).
  std::optional<StepRange> PageSteps(std::size_t index) const;  // index < PageCount()
  const Picture& ShownPage() const;
  // A copy of page `index` (< PageCount()). ShowPage and Page, and the save
  // and export, throw Error when a page cannot be read back from the
  // temporary file; the chart is then as before.
  Picture Page(std::size_t index) const;

  // Changes whenever the shown page's pixels or its index change.
  std::uint64_t Revision() const { return revision_; }
  // Memory held by the pages' pixels, packed and plain, and their index.
  std::size_t PageBytes() const;
  // Bytes of packed pages in the temporary file.
  std::uint64_t SpilledPageBytes() const { return packed_.SpilledBytes(); }

 private:
  bool ShowsLast() const { return pageIndex_ + 1 == PageCount(); }
  void SavePages(const std::string& prefix) const;

  const TNeuron* model_;
  std::int32_t topMargin_;
  ChartPageStore packed_;  // pages 0 .. PageCount() - 2
  Picture last_;           // the page that receives the steps
  Canvas lastCanvas_{last_};
  Picture shown_;  // plain copy of page pageIndex_ when it is not the last
  PageStepList steps_{kPageWidth + 1};   // of pages 0 .. PageCount() - 2
  std::optional<StepRange> lastSteps_;  // of the last page
  std::size_t pageIndex_ = 0;
  bool followsRun_ = true;
  std::uint64_t revision_ = 0;
};

}  // namespace vandrel
