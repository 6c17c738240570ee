// vandrel-batch as a user runs it, timed from outside: wall time and the
// child's peak resident memory (wait4), for a run with all four views open.
// The long run is the figure for long runs in bounded memory:
//
//   build/bench/bench_batch_run --benchmark_filter=LongRun
//
// reports `peak_rss_MB` of `--steps 10000000 --views all --seed 1`; the
// short one proves in CI that the measurement works. $VANDREL_BENCH_BATCH
// names another vandrel-batch to measure (an earlier build, to compare).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct ChildRun {
  double Seconds = 0;
  double PeakResidentMb = 0;
  bool Succeeded = false;
};

// Runs vandrel-batch with args, its output thrown away.
ChildRun RunBatch(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  const char* other = std::getenv("VANDREL_BENCH_BATCH");
  std::string program = other != nullptr && *other != '\0' ? other : VANDREL_BATCH_EXE;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ChildRun run;
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return run;
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.PeakResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kB
  run.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void Run(benchmark::State& state, std::int64_t steps) {
  double peak = 0;
  for (auto _ : state) {
    const ChildRun run = RunBatch({"--steps", std::to_string(steps), "--views", "all", "--seed", "1"});
    if (!run.Succeeded) {
      state.SkipWithError("vandrel-batch failed");
      return;
    }
    state.SetIterationTime(run.Seconds);
    peak = std::max(peak, run.PeakResidentMb);
  }
  state.counters["peak_rss_MB"] = peak;
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BatchAllViews(benchmark::State& state) { Run(state, 100000); }
void BM_LongRunBatchAllViews(benchmark::State& state) { Run(state, 10000000); }

}  // namespace

BENCHMARK(BM_BatchAllViews)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongRunBatchAllViews)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
