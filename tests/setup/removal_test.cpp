// The personal folder's removal, run for real through /bin/sh in a temporary tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include "setup/interpreter.h"
#include "setup/uninstaller.h"
#include "setup_harness.h"

namespace setup::uninstaller {
namespace {

namespace fs = std::filesystem;

using platform::Answer;

// Fixture with a folder to remove for real and neighbours that must outlive it, so that a removal
// that goes astray shows up as a missing canary.
class Removal : public testing::SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    parent_ = dir_ / "parent";
    target_ = parent_ / "My Results";
    fs::create_directories(target_ / "sub");
    testing::write_bytes(target_ / "sub" / "field.txt", "E");
    testing::write_bytes(target_ / "mode.fbb", "coefficients");
    testing::write_bytes(dir_ / "above.txt", "canary");
    testing::write_bytes(parent_ / "beside.txt", "canary");
    // Where an unquoted "My Results" would split.
    fs::create_directories(parent_ / "My");
    fs::create_directories(parent_ / "Results");
    // Split at its blank, the unquoted target would name parent_/My and the bare word Results. The
    // bare word resolves against the current folder, so the run has to start in parent_ for the
    // Results canary to be the one hit.
    fs::current_path(parent_);
    setenv("HOME", (dir_ / "home").c_str(), 1);
    fs::create_directories(dir_ / "home");
    use_interpreter("sh");
    // SetupTest::SetUp has already saved HOME, COMSPEC and this variable, and TearDown puts them
    // back; the base SetUp must therefore run first.
    setenv("RECORDING_RUN_REMOVAL", "1", 1);
  }

  // Queues a single yes, for the question about the personal folder. Requests are cleared first,
  // so a loop can count the boxes of its own pass from index 0.
  void uninstall_with_yes(const std::string& default_dir) {
    write_registry("Installed=\"" + (dir_ / "inst").string() + "\"\nDefaultDir=" + default_dir +
                   "\n");
    boxes_.requests.clear();
    boxes_.answers = {Answer::yes};
    auto& kit = toolkit(resources::Program::uninstall);
    kit.push_button(kUninstallButton);
    run(kit);
  }

  void expect_canaries() {
    EXPECT_TRUE(fs::exists(dir_ / "above.txt"));
    EXPECT_TRUE(fs::exists(parent_ / "beside.txt"));
    EXPECT_TRUE(fs::is_directory(parent_ / "My"));
    EXPECT_TRUE(fs::is_directory(parent_ / "Results"));
    EXPECT_TRUE(fs::exists(dir_ / "home"));
  }

  fs::path parent_;
  fs::path target_;
};

TEST_F(Removal, AFolderWithBlanksGoesWithItsContentsAndNothingElse) {
  // The three trailing blanks belong to the registry value, not to the folder's name, and the
  // folder must go all the same. Two boxes are the question and the confirmation, so no refusal
  // came between.
  uninstall_with_yes(target_.string() + "   ");
  EXPECT_FALSE(fs::exists(target_));
  expect_canaries();
  EXPECT_EQ(boxes_.requests.size(), 2u);
}

TEST_F(Removal, RefusedFoldersAreReportedAndNothingIsRemoved) {
  struct Case {
    std::string name;
    std::string default_dir;
    std::string home;  // empty: the test's own home folder
    std::string interpreter = "sh";
  };
  const std::string p = parent_.string();
  const std::vector<Case> cases = {
      {"empty", "", ""},
      {"blank", "    ", ""},
      {"root", "/", ""},
      {"home", target_.string(), target_.string()},
      {"above home", target_.string(), (target_ / "sub").string()},
      {"missing", p + "/none", ""},
      {"a file", p + "/beside.txt", ""},
      {"dot dot", target_.string() + "/sub/..", ""},
      {"dollar", p + "/a$HOME", ""},
      {"backtick", p + "/a`rm -r -f beside.txt`", ""},
      {"backslash", p + "/a\\", ""},
      {"quote", p + "/a\" \"" + target_.string(), ""},
      {"ampersand", p + "/a&rmdir Results", "", "cmd.exe"},
      {"percent", p + "/%HOME%", "", "cmd.exe"},
      {"caret, bar, angles", p + "/a^|<>", "", "cmd.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Where the name can be a real folder, it is, so only the check stands between
    // the folder and its removal.
    if (c.default_dir.size() > p.size() + 1 && c.default_dir.find('"') == std::string::npos &&
        c.name != "missing" && c.name != "a file") {
      // Only names longer than parent_ plus a slash get here, which leaves out the empty, blank
      // and root cases. In the home and above home cases the folder exists already and the call
      // changes nothing.
      fs::create_directories(c.default_dir);
    }
    setenv("HOME", c.home.empty() ? (dir_ / "home").c_str() : c.home.c_str(), 1);
    use_interpreter(c.interpreter);
    // The log grows from run to run, so an earlier case's commands would be judged again.
    fs::remove(log_path());
    uninstall_with_yes(c.default_dir);

    // The log may hold the other uninstall steps, so the test looks for the removal command of
    // either interpreter, not for an empty log.
    for (const auto& command : commands()) {
      EXPECT_FALSE(command.starts_with("rm ") || command.starts_with("rmdir ")) << command;
    }
    EXPECT_TRUE(fs::exists(target_ / "sub" / "field.txt"));
    expect_canaries();
    // Question, refusal, confirmation: a refused folder does not stop the rest of the uninstall.
    ASSERT_EQ(boxes_.requests.size(), 3u);
    EXPECT_TRUE(boxes_.requests[1].text.starts_with("The personal result directory "));
    EXPECT_EQ(boxes_.requests[1].caption, "Brelm Vesk Utilities Uninstall:");
    EXPECT_EQ(boxes_.requests[2].text, "The Brelm Vesk Utilities have been uninstalled.");
  }
}

TEST(RemovalRefusal, LineEndsAndNulNeverReachTheInterpreter) {
  for (const Interpreter interpreter :
       {Interpreter::cmd, Interpreter::posix_shell, Interpreter::other}) {
    // The length 6 keeps the NUL and the x in the view; without it the name would end at /tmp.
    for (const std::string_view name :
         {std::string_view("/tmp\n"), std::string_view("/tmp\r"), std::string_view("/tmp\0x", 6)}) {
      EXPECT_TRUE(removal_refusal(interpreter, name).has_value());
    }
  }
}

TEST(RemovalRefusal, TopLevelSystemFoldersButNotTheirSubfolders) {
  for (const char* folder : {"/usr", "/etc", "/var", "/home", "/root", "/tmp", "/opt", "/bin",
                             "/lib", "/lib64", "/usr/", "/proc", "/dev", "/run", "/sys"}) {
    if (!fs::is_directory(folder)) continue;
    EXPECT_EQ(removal_refusal(Interpreter::posix_shell, folder),
              "The folder is one of the system's own folders.")
        << folder;
  }
  // A folder of the caller's own below /tmp is judged like any other.
  const fs::path own = fs::path(::testing::TempDir()) / ("own_" + std::to_string(getpid()));
  fs::create_directories(own);
  const fs::path canonical = fs::canonical(own);
  // TempDir may lie elsewhere or be a link, so the expectation applies only when the resolved
  // folder sits directly in /tmp.
  if (canonical.parent_path() == "/tmp") {
    EXPECT_EQ(removal_refusal(Interpreter::posix_shell, canonical.string()), std::nullopt);
  }
  fs::remove_all(own);
}

TEST_F(Removal, AFolderOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "handing a folder to another user needs root";
  // Root may give the folder away but could also delete it afterwards, so field.txt surviving
  // below is due to the ownership check and not to file permissions.
  ASSERT_EQ(chown(target_.c_str(), 65534, 65534), 0);
  EXPECT_EQ(removal_refusal(Interpreter::posix_shell, target_.string()),
            "The folder belongs to another user.");
  uninstall_with_yes(target_.string());
  EXPECT_TRUE(fs::exists(target_ / "sub" / "field.txt"));
  ASSERT_EQ(boxes_.requests.size(), 3u);
  EXPECT_EQ(boxes_.requests[1].text, "The personal result directory " + target_.string() +
                                         " was not removed.\nThe folder belongs to another user.");
}

TEST(MountInside, FindsMountPointsAtOrBelowTheFolderInMountinfo) {
  const std::string mountinfo =
      testing::read_bytes(LUMORRA_TEST_DATA "/setup/mountinfo_bind_home.txt");
  struct Case {
    const char* folder;
    bool inside;
  };
  // Matching goes by whole path components: results/home counts, while results/home2 and My merely
  // share their first letters with a mount point. A folder above a mount counts too, which is why
  // /home is true.
  const Case cases[] = {
      // The bind mount of the home, blanks written as \040.
      {"/home/alice/Documents/My Brelm Vesk Files", true},
      {"/home/alice/Documents/My Brelm Vesk Files/results", true},
      {"/home/alice/Documents/My Brelm Vesk Files/results/home", true},
      {"/home/alice/Documents/My Brelm Vesk Files/results/home2", false},
      {"/home/alice/Documents/My", false},
      {"/home/alice/tabs\tand\\slash", true},
      {"/home/alice/Documents/Other", false},
      {"/home", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mount_inside(c.folder, mountinfo), c.inside) << c.folder;
  }
  EXPECT_FALSE(mount_inside("/home/alice", ""));
}

}  // namespace
}  // namespace setup::uninstaller
