// Runs the built vandrel-batch as a user would, from a directory of the test's
// own, and catches what it prints.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "test_support.h"

namespace vandrel::test {

struct BatchRun {
  int status = -1;  // the exit status, -1 when the program did not exit
  std::string out, err;
  // The last line of standard output.
  std::string LastLine() const {
    std::string s = out;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') == std::string::npos ? 0 : s.rfind('\n') + 1);
  }
};

// Runs the shell command line cmd, which sends its standard output and error
// to "out" and "err" in dir; returns its exit status and both texts and
// removes the two files.
inline BatchRun RunShell(const std::string& cmd, const std::string& dir) {
  const int raw = std::system(cmd.c_str());
  BatchRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir + "out"), ReadFile(dir + "err")};
  std::remove((dir + "out").c_str());
  std::remove((dir + "err").c_str());
  return r;
}

// The arguments are already shell-quoted; dir ends with '/'. Standard output
// and error pass through the files "out" and "err" in dir, removed afterwards.
// `shell` runs first in the same shell (say, "ulimit -f 100;").
inline BatchRun RunBatchProgram(const std::string& args, const std::string& dir,
                                const std::string& shell = "") {
  const std::string cmd = "cd '" + dir + "' || exit 125; " + shell + " '" VANDREL_BATCH_EXE "' " + args +
                          " >'" + dir + "out' 2>'" + dir + "err'";
  return RunShell(cmd, dir);
}

// A shell script run from dir (ending with '/') with $BATCH naming the
// program, as a user's script would call it; its standard output and error
// pass through "out" and "err" in dir, its exit status is the script's.
inline BatchRun RunBatchScript(const std::string& script, const std::string& dir) {
  const std::string cmd = "cd '" + dir + "' || exit 125; BATCH='" VANDREL_BATCH_EXE "'; { " + script +
                          "\n} >'" + dir + "out' 2>'" + dir + "err'";
  return RunShell(cmd, dir);
}

// A test of the built program, each case run from a temporary directory of
// its own (dir).
class BatchProgramTest : public ::testing::Test {
 protected:
  BatchRun Batch(const std::string& args, const std::string& shell = "") {
    return RunBatchProgram(args, dir.path(), shell);
  }
  BatchRun Script(const std::string& script) { return RunBatchScript(script, dir.path()); }
  TempDir dir;
};

}  // namespace vandrel::test
