#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/text_file.h"
#include "rtl/warnings.h"
#include "settings/config_file.h"
#include "support/clock_test.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;
using Names = std::vector<std::string>;

const std::string kHeader = "Orvelle config file.\r\n";

// Another program's lock on the file, as an editor or a second clock of the same user may hold.
class OtherProgramsLock {
 public:
  explicit OtherProgramsLock(const std::string& path)
      : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_GE(descriptor_, 0);
    EXPECT_EQ(::flock(descriptor_, LOCK_EX), 0);
  }
  OtherProgramsLock(const OtherProgramsLock&) = delete;
  OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;
  ~OtherProgramsLock() { release(); }

  void release() {
    if (descriptor_ >= 0)
      ::close(descriptor_);
    descriptor_ = -1;
  }

 private:
  int descriptor_;
};

class UnreadConfigTest : public ClockTest {
 protected:
  UnreadConfigTest() {
    rtl::set_warning_reporter([this](const std::string& line) { warnings_.push_back(line); });
  }
  ~UnreadConfigTest() override { rtl::set_warning_reporter({}); }

  std::string old_path() const { return config_path() + ".old"; }
  std::string kept_line() const {
    return "the settings file " + config_path() +
           " was not read to its end at start; its old contents are kept in " + old_path();
  }

  Names warnings_;
};

struct UnreadCase {
  const char* name;
  std::string file;
  // What stands in the start's way; the test lets go of it before the save.
  std::function<std::function<void()>(const std::string& path)> hinder;
  int left;
  Names start_messages;
  bool kept;
};

class UnreadConfigTableTest : public UnreadConfigTest,
                              public ::testing::WithParamInterface<UnreadCase> {};

// The first save keeps a file the start did not read to its end as "ov.cnf.old", in place of an
// older one, and says so once on the standard error stream; a later save leaves it be. A file
// read to its end is replaced as ever.
TEST_P(UnreadConfigTableTest, FirstSaveKeepsWhatTheStartDidNotRead) {
  const UnreadCase& row = GetParam();
  write_config(row.file);
  write_file(old_path(), "an older copy");
  std::function<void()> let_go = row.hinder ? row.hinder(config_path()) : [] {};
  run_clock([&] {
    EXPECT_EQ(Form1->Left(), row.left);
    EXPECT_EQ(message_texts(), naming(row.start_messages, config_path()));
    let_go();
    choose(Form1->Showtime1);
    EXPECT_EQ(read_config(), (Settings{.left = row.left, .show_time = true}.bytes()));
    EXPECT_EQ(read_file(old_path()), row.kept ? row.file : "an older copy");
    EXPECT_EQ(warnings_, row.kept ? Names{kept_line()} : Names{});

    choose(Form1->Tiny1);
    EXPECT_EQ(read_config(),
              (Settings{.left = row.left, .show_time = true, .size = "Tiny"}.bytes()));
    EXPECT_EQ(read_file(old_path()), row.kept ? row.file : "an older copy");
    EXPECT_EQ(warnings_.size(), row.kept ? 1u : 0u);
    EXPECT_EQ(message_texts(), naming(row.start_messages, config_path()));
  });
  EXPECT_EQ(folder_.names(), (Names{"ov.cnf", "ov.cnf.old"}));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, UnreadConfigTableTest,
    ::testing::Values(
        UnreadCase{"HeaderNotRecognised", "Orvelle config file \r\nOffX 10\r\n", {}, 887, {}, true},
        UnreadCase{
            "ConversionErrorStoppedTheReading",
            kHeader + "OffX 10\r\nOffY abc\r\nSize Huge\r\n",
            {},
            10,
            {"'abc' is not a valid integer value.\nwhile reading the settings from {settings}"},
            true},
        UnreadCase{"ReadFailed",
                   kHeader + "OffX 10\r\n",
                   [](const std::string&) -> std::function<void()> {
                     rtl::inject_file_fault(rtl::FileStep::kRead, EIO);
                     return [] {};
                   },
                   887,
                   {"I/O error 31.\nwhile reading the settings from {settings}"},
                   true},
        UnreadCase{
            "HeldByAnotherProgram",
            kHeader + "OffX 10\r\n",
            [](const std::string& path) -> std::function<void()> {
              auto lock = std::make_shared<OtherProgramsLock>(path);
              return [lock] { lock->release(); };
            },
            887,
            {"I/O error 32.\nwhile reading the settings from {settings}\nAnother program has the "
             "file open (the clock on another display, perhaps): close it, then try again."},
            true},
        UnreadCase{"ReadToItsEnd", Settings{.left = 10}.bytes(), {}, 10, {}, false},
        UnreadCase{"LinesAfterAnEmptyLine",
                   kHeader + "OffX 10\r\n\r\nClockColor 255\r\nSize Huge\r\n",
                   {},
                   10,
                   {},
                   true},
        UnreadCase{"EmptyLineAtTheEnd", kHeader + "OffX 10\r\n\r\n", {}, 10, {}, false},
        UnreadCase{"LinesAfterACtrlZ", kHeader + "OffX 10\r\n\x1ASize Huge\r\n", {}, 10, {}, true},
        UnreadCase{"CtrlZAtTheEnd", kHeader + "OffX 10\r\n\x1A", {}, 10, {}, false},
        UnreadCase{"EmptyFileHoldsNothingToKeep", "", {}, 887, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the old file cannot be kept, because the folder takes no new file (standing in: the
// creation of the temporary file refused), the save fails as such a save does, where it would
// otherwise rewrite the file in place, and the file stays as it was.
TEST_F(UnreadConfigTest, FileThatCannotBeKeptIsNotOverwritten) {
  const std::string unread = "Orvelle config file \r\nOffX 10\r\n";
  write_config(unread);
  run_clock([&] {
    rtl::inject_file_fault(rtl::FileStep::kCreate, EACCES);
    choose(Form1->Showtime1);
    EXPECT_EQ(
        message_texts(),
        naming({"File access denied.\nwhile saving the settings to {settings}"}, config_path()));
  });
  EXPECT_EQ(read_config(), unread);
  EXPECT_EQ(folder_.names(), (Names{"ov.cnf"}));
  EXPECT_EQ(warnings_, Names{});
}

// Two clocks of one user, on two displays, started from the same file they could not read. The
// first one's save keeps it as "ov.cnf.old"; the second one's save must not put the first one's
// fresh file over it: it saves over that file, leaves the kept one as it is and says so.
TEST_F(UnreadConfigTest, SecondClockLeavesTheFirstOnesKeptFileAlone) {
  const std::string unread = "Orvelle config file \r\nOffX 10\r\n";
  write_config(unread);
  run_clock([&] {
    rtl::TextFileWriter first_clock(config_path(), rtl::TextFileWriter::OldFile::kKept);
    first_clock.write_line(kConfigHeader);
    first_clock.write_line("Size Huge");
    first_clock.Close();
    choose(Form1->Showtime1);
    EXPECT_EQ(read_config(), (Settings{.show_time = true}.bytes()));
    EXPECT_EQ(read_file(old_path()), unread);
    EXPECT_EQ(warnings_, (Names{"the settings file " + config_path() +
                                " was not read to its end at start, but another program has "
                                "changed it since; this save replaced that program's file and "
                                "left " +
                                old_path() + " as it was"}));
    EXPECT_EQ(message_texts(), Names{});
  });
  EXPECT_EQ(folder_.names(), (Names{"ov.cnf", "ov.cnf.old"}));
}

}  // namespace
}  // namespace orvelle_test
