#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace orvelle_test {

// An unprivileged user that exists for the life of this object, for tests that need the clock to
// run as someone who does not own every file it meets. Needs root.
class ThrowAwayUser {
 public:
  ThrowAwayUser() : name_("orvt" + std::to_string(::getpid())) {
    run_until_it_works("useradd --system --no-create-home --shell /usr/sbin/nologin --user-group " +
                       name_);
    const passwd* entry = ::getpwnam(name_.c_str());
    if (entry == nullptr)
      throw std::runtime_error("useradd made no user " + name_);
    uid_ = entry->pw_uid;
    gid_ = entry->pw_gid;
  }
  ThrowAwayUser(const ThrowAwayUser&) = delete;
  ThrowAwayUser& operator=(const ThrowAwayUser&) = delete;
  ~ThrowAwayUser() {
    // A destructor must not throw: a user left behind is reported and harms no later run, whose
    // user's name carries its own process id.
    try {
      run_until_it_works("userdel " + name_);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "%s\n", failure.what());
    }
  }

  uid_t uid() const { return uid_; }
  gid_t gid() const { return gid_; }

  // Makes this process the user for good; for a child process that runs one test's clock.
  void become() const {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0)
      throw std::runtime_error("cannot become " + name_);
  }

 private:
  // Other processes on the machine may hold the user database's lock for a moment.
  static void run_until_it_works(const std::string& command) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
      if (std::chrono::steady_clock::now() > deadline)
        throw std::runtime_error("failed: " + command);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }

  std::string name_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

}  // namespace orvelle_test
