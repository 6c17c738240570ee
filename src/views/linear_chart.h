// The linear chart: the history of a run as pages of 450 x 350 pixels, one
// column per step (input spikes, soma potential, firings). New steps always
// go to the last page; the user may look at any page meanwhile.
//
// The pages are the chart's only record. Every page but the last and the shown
// one is kept packed (a few kilobytes instead of 472,500 bytes), so that runs
// of millions of steps fit in memory; a packed page unpacks to exactly the
// pixels it had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/neuron.h"
#include "platform/canvas.h"
#include "platform/packed_picture.h"
#include "platform/picture.h"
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
  // What a packed page typically takes in memory, for estimates made before a
  // run: a page of the default schedule holds 7 to 9 KB; busier inputs take
  // more (random ones at 100 to 400 Hz about 63 KB, every input periodic at
  // 400 Hz about 128 KB), a silent cell far less. An estimate, not a bound:
  // what keeps a long run safe is the run's own check of the memory left at
  // each new page (app/memory_guard.h).
  static constexpr std::uint64_t kTypicalPackedPageBytes = 8 * 1024;

  // The first page is framed at once: the model and the margin are known.
  LinearChart(const TNeuron& model, std::int32_t topMargin);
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

  std::size_t PageCount() const { return packed_.size() + 1; }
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
  struct StepRange {
    std::int32_t First, Last;
  };
  // None for a page without a step yet (a fresh chart, a page just opened).
  std::optional<StepRange> PageSteps(std::size_t index) const;  // index < PageCount()
  const Picture& ShownPage() const;
  Picture Page(std::size_t index) const;  // index < PageCount()

  // Changes whenever the shown page's pixels or its index change.
  std::uint64_t Revision() const { return revision_; }
  // Memory held by the pages' pixels, packed and plain.
  std::size_t PageBytes() const;

 private:
  bool ShowsLast() const { return pageIndex_ + 1 == PageCount(); }
  void SavePages(const std::string& prefix) const;

  const TNeuron* model_;
  std::int32_t topMargin_;
  std::vector<PackedPicture> packed_;  // pages 0 .. PageCount() - 2
  Picture last_;                       // the page that receives the steps
  Canvas lastCanvas_{last_};
  Picture shown_;  // plain copy of page pageIndex_ when it is not the last
  std::vector<std::optional<StepRange>> steps_;  // one per page
  std::size_t pageIndex_ = 0;
  bool followsRun_ = true;
  std::uint64_t revision_ = 0;
};

}  // namespace vandrel
