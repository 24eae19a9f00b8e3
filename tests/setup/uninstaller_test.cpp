/*
 * Runs the uninstaller on the in-memory toolkit and checks what it leaves behind: the command
 * texts in the interpreter's log, the message boxes and the toolkit's call trace. A test prepares
 * the registry file and the box answers, queues button presses and then calls run, which takes the
 * presses in order. Commands are compared as exact text in the order run, because a failed step
 * decides which later ones follow. The last test calls a command builder directly.
 */
#include "setup/uninstaller.h"

#include <gtest/gtest.h>

#include "setup_harness.h"

namespace setup::uninstaller {
namespace {

namespace fs = std::filesystem;

using platform::Answer;
using platform::Buttons;
using platform::Icon;

class Uninstaller : public testing::SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    personal_ = dir_ / "My Brelm Vesk Files";
    fs::create_directories(personal_ / "results");
    testing::write_bytes(personal_ / "results" / "mode.fbb", "data");
  }
  // Installed is stored between quotes, DefaultDir without them. The quotes stay part of the
  // installed value, which is how they come to show in the dialog's label.
  void install_key(std::string_view installed = "C:\\Program Files\\Brelm") {
    write_registry("Installed=\"" + std::string(installed) +
                   "\"\nDefaultDir=" + personal_.string() + "\n");
  }
  void run_with(std::initializer_list<int> buttons) {
    auto& kit = toolkit(resources::Program::uninstall);
    for (int button : buttons) kit.push_button(button);
    run(kit);
  }
  fs::path personal_;
};

const std::string kInf =
    "RUNDLL32.exe setupapi.dll,InstallHinfSection RemoveBrelmVesk 132 C:\\Program "
    "Files\\Brelm\\install.inf";
const std::string kFinishoff =
    "start /low /D\"C:\\Program Files\\Brelm\" finishoff.bat \"C:\\Program Files\\Brelm\"";

TEST_F(Uninstaller, YesRunsTheThreeCommandsAndRemovesTheFolder) {
  install_key();
  boxes_.answers = {Answer::yes};
  auto& kit = toolkit(resources::Program::uninstall);
  kit.push_button(kUninstallButton);
  run(kit);

  const std::string removal = "rmdir /S /Q \"" + personal_.string() + "\"";
  EXPECT_EQ(commands(), (std::vector<std::string>{kInf, removal, kFinishoff}));
  // Entry 0 of an invocation is the folder it ran in. SetUp made dir_ canonical, so the texts
  // agree even when the temporary folder is reached by a link.
  for (const auto& run : invocations()) EXPECT_EQ(run[0], dir_.string());

  ASSERT_EQ(boxes_.requests.size(), 2u);
  testing::expect_box(boxes_.requests[0],
                      {"Remove Personal Brelm Vesk Result directory " + personal_.string() +
                           "and all its content ? (This action can not be undone).",
                       "Brelm Vesk Utilities Uninstall:", Buttons::yes_no, Icon::exclamation, 2});
  testing::expect_box(boxes_.requests[1],
                      {"The Brelm Vesk Utilities have been uninstalled.",
                       "Brelm Vesk Utilities Uninstall:", Buttons::ok, Icon::information, 1});

  // The label shows the quoted folder and "and registry keys." without a blank.
  const std::vector<std::string> expected = {
      "winitialise",
      "windowopen2 128",
      "wdialogload 101",
      "wdialogshow -1 -1 0 2",
      "wmessage",
      "wdialogselect 101",
      "wdialogselect 101",
      "wdialogputstring 1003 Uninstalling \"C:\\Program Files\\Brelm\"and registry keys.",
      "wdialogputstring 1003 Uninstalling " + personal_.string(),
      "windowclose"};
  // The whole trace is compared, so an added, dropped or reordered call fails. The single wmessage
  // matches the single press: after the uninstall the window closes without another wait.
  EXPECT_EQ(kit.calls, expected);
}

TEST_F(Uninstaller, NoKeepsTheFolderAndStillConfirms) {
  install_key();
  boxes_.answers = {Answer::no};
  run_with({kUninstallButton});
  EXPECT_EQ(commands(), (std::vector<std::string>{kInf, kFinishoff}));
  EXPECT_TRUE(fs::exists(personal_ / "results" / "mode.fbb"));
  ASSERT_EQ(boxes_.requests.size(), 2u);
  EXPECT_EQ(boxes_.requests[1].text, "The Brelm Vesk Utilities have been uninstalled.");
}

TEST_F(Uninstaller, WithoutTheKeyReportsTheRegistryErrorAndRunsNothing) {
  // If the program went on waiting, the second press would bring a second box; one box shows that
  // it ended at the first failure.
  run_with({kUninstallButton, kUninstallButton});
  EXPECT_FALSE(fs::exists(log_path()));
  ASSERT_EQ(boxes_.requests.size(), 1u);
  testing::expect_box(boxes_.requests[0],
                      {"Error occured while reading registry.\nUninstall failed.", "Registry Eroor",
                       Buttons::ok, Icon::error, 1});
}

TEST_F(Uninstaller, CancelEscapeAndOtherButtons) {
  install_key();
  struct Case {
    std::vector<int> buttons;
    int waits;  // messages taken before the program ends
  };
  // A press queued behind a cancel must stay untaken, hence one wait. The numbers 1003 and 0 start
  // nothing: each uses up a wait, and the third message ends the program.
  const std::vector<Case> cases = {
      {{kCancelPushButton, kUninstallButton}, 1},
      {{platform::kCancelButton, kUninstallButton}, 1},
      {{1003, 0, kCancelPushButton}, 3},
  };
  for (const auto& c : cases) {
    // toolkit puts a new kit in place of the last one, so calls starts empty in each pass and a
    // reference must not be kept beyond it.
    auto& kit = toolkit(resources::Program::uninstall);
    for (int button : c.buttons) kit.push_button(button);
    run(kit);
    EXPECT_EQ(std::count(kit.calls.begin(), kit.calls.end(), "wmessage"), c.waits);
    EXPECT_FALSE(fs::exists(log_path()));
    EXPECT_TRUE(boxes_.requests.empty());
    EXPECT_TRUE(fs::exists(personal_ / "results" / "mode.fbb"));
  }
}

TEST_F(Uninstaller, UnderAPosixShellTheStepsRunByWhatTheyDo) {
  use_interpreter("sh");
  install_key(dir_.string() + "/Brelm");
  boxes_.answers = {Answer::yes};
  run_with({kUninstallButton});
  const std::string folder = dir_.string() + "/Brelm";
  // The section name becomes an argument of install.inf, -- keeps a folder name from being read as
  // an option, and setsid -f lets finishoff.bat run on by itself. The process id is the test's
  // own, since run works inside this process.
  EXPECT_EQ(commands(), (std::vector<std::string>{
                            "sh \"" + folder + "/install.inf\" RemoveBrelmVesk",
                            "rm -r -f --one-file-system -- \"" + personal_.string() + "\"",
                            "setsid -f nice -n 19 sh \"" + folder + "/finishoff.bat\" \"" + folder +
                                "\" " + std::to_string(getpid()) + " </dev/null >/dev/null 2>&1"}));
  ASSERT_EQ(boxes_.requests.size(), 2u);
  EXPECT_EQ(boxes_.requests[1].text, "The Brelm Vesk Utilities have been uninstalled.");
}

TEST_F(Uninstaller, AFailedStepIsReportedAndNeverConfirmedAsUninstalled) {
  struct Case {
    std::string name;
    std::string fail;  // the pattern of the command that fails
    std::string box;   // the stop box's text
    std::vector<std::string> commands;
    std::size_t boxes;
  };
  const std::string removal = "rmdir /S /Q \"" + personal_.string() + "\"";
  // A failed removal section ends the uninstall before the question, so there is one command and
  // one box. A failed folder removal comes after the question: finishoff still runs and the stop
  // box takes the confirmation's place, which makes two boxes.
  const std::vector<Case> cases = {
      {"removal section",
       "RUNDLL32*",
       "The removal section RemoveBrelmVesk of install.inf failed with exit status 3.\n"
       "install.inf: cannot remove the key",
       {kInf},
       1},
      // The package itself is still removed; only the confirmation is not given.
      {"personal folder",
       "rmdir *",
       "The removal of " + personal_.string() +
           " failed with exit status 3.\ninstall.inf: cannot remove the key",
       {kInf, removal, kFinishoff},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    install_key();
    setenv("RECORDING_FAIL", c.fail.c_str(), 1);
    setenv("RECORDING_ERROR", "install.inf: cannot remove the key", 1);
    fs::remove(log_path());
    boxes_.requests.clear();
    boxes_.answers = {Answer::yes};
    run_with({kUninstallButton});
    EXPECT_EQ(commands(), c.commands);
    ASSERT_EQ(boxes_.requests.size(), c.boxes);
    testing::expect_box(boxes_.requests.back(),
                        {c.box, "Brelm Vesk Utilities Uninstall:", Buttons::ok, Icon::error, 1});
  }
}

TEST_F(Uninstaller, AnInstallationFolderUnsafeForTheInterpreterStopsBeforeAnyCommand) {
  // install_key adds the outer quotes, so a quote inside the value closes them early. The values
  // with only a percent sign or an ampersand hold no such quote and are refused all the same.
  for (const std::string installed : {"C:\\Brelm\" & del /Q C:\\*", "C:\\Brelm\" \"C:\\x",
                                      "C:\\Br%PATH%elm", "C:\\Brelm & calc", "C:\\Br\"elm"}) {
    install_key(installed);
    boxes_.requests.clear();
    run_with({kUninstallButton});
    EXPECT_FALSE(fs::exists(log_path())) << installed;
    // One box also means that the question about the personal folder was not asked.
    ASSERT_EQ(boxes_.requests.size(), 1u) << installed;
    EXPECT_EQ(boxes_.requests[0].caption, "Brelm Vesk Utilities Uninstall:");
    EXPECT_TRUE(boxes_.requests[0].text.ends_with("\nUninstall failed."));
  }
}

TEST_F(Uninstaller, AMissingInstalledValueBuildsTheCommandsWithTheEmptyText) {
  // A key that lacks only this value is not a registry error. The folder's text is empty, and the
  // quotes, being part of the value, are gone with it.
  write_registry("DefaultDir=" + personal_.string() + "\n");
  run_with({kUninstallButton});
  EXPECT_EQ(commands(), (std::vector<std::string>{
                            "RUNDLL32.exe setupapi.dll,InstallHinfSection RemoveBrelmVesk 132 "
                            "\\install.inf",
                            "start /low /D finishoff.bat "}));
}

TEST(InfRemovalCommand, TakesAtMost960CharactersOfTheFolder) {
  SetupValues values;
  // The raw value is 1002 characters long. Its quotes do not count towards the limit: 960 letters
  // remain and 40 are dropped.
  values.installed_raw = "\"" + std::string(1000, 'a') + "\"";
  EXPECT_EQ(inf_removal_command(Interpreter::cmd, values),
            "RUNDLL32.exe setupapi.dll,InstallHinfSection RemoveBrelmVesk 132 " +
                std::string(960, 'a') + "\\install.inf");
}

}  // namespace
}  // namespace setup::uninstaller
