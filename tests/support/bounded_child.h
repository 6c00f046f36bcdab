#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>

namespace orvelle_test {

// Runs `body` in a child process under a deadline and, where the build allows, a cap on the
// memory it may add: whatever hangs or grows without bound fails the test and spares the
// machine. Failures of GoogleTest's checks inside the child make it fail; their messages show in
// the child's output.
inline void run_bounded(const std::function<void()>& body, unsigned deadline_seconds,
                        rlim_t added_memory) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(deadline_seconds);
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer reserves more address space than any cap allows.
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    const rlim_t cap = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + added_memory;
    const rlimit limit{cap, cap};
    ::setrlimit(RLIMIT_AS, &limit);
#else
    (void)added_memory;
#endif
    // An exception must end the child here: let out, it would reach GoogleTest's own handler in
    // the child, which would then go on to run the rest of the tests a second time.
    try {
      body();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the child threw: " << error.what();
    } catch (...) {
      ADD_FAILURE() << "the child threw something other than a std::exception";
    }
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the child ended by signal " << WTERMSIG(status)
                  << (WTERMSIG(status) == SIGALRM ? " (past its deadline)" : "");
  } else {
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks failed in the child";
  }
}

}  // namespace orvelle_test
