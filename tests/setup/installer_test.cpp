/*
 * Drives the installer's run loop over an in-memory toolkit and checks what it leaves behind. A
 * test writes the key file if it needs one, queues button presses, calls run with a package
 * folder, and then reads the toolkit's recorded calls, the message boxes, the commands handed to
 * the interpreter and fibrecmd.bat. The queue has to be filled before run, because run takes its
 * messages from it. The test tree, the boxes and the command log come from the shared harness. The
 * last test skips the loop and checks the batch file's lines and path directly.
 */
#include "setup/installer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "setup_harness.h"

namespace setup::installer {
namespace {

namespace fs = std::filesystem;

using platform::Buttons;
using platform::Icon;
using testing::kThanks;
using testing::read_bytes;

class Installer : public testing::SetupTest {
 protected:
  // A registry as the installation script leaves it, naming folders of the test tree.
  void install_key() {
    // The folder has to exist because fibrecmd.bat is written into it. A test that wants the write
    // to fail names a folder it never creates.
    fs::create_directories(dir_ / "Brelm");
    // Installed carries enclosing quotes and DefaultDir does not. The expected batch file shows
    // both without quotes of their own.
    write_registry("Installed=\"" + (dir_ / "Brelm").string() +
                   "\"\nDefaultDir=" + (dir_ / "My Brelm Vesk Files").string() + "\n");
  }
  std::string package_folder() const { return (dir_ / "package").string(); }
  // The loop records one "wmessage" for each message it takes, so the count tells how far run got
  // through the queue. A count of 1 with two presses queued means the first one ended the program.
  int wmessage_count(const platform::MemorySetupToolkit& kit) const {
    return static_cast<int>(std::count(kit.calls.begin(), kit.calls.end(), "wmessage"));
  }
};

TEST_F(Installer, StartsWithTheHiddenRootAndTheCentredModelessDialogAndItsInformation) {
  auto& kit = toolkit(resources::Program::install);
  kit.push_button(kExitButton);
  run(kit, package_folder());
  const std::string info = information_text();
  const std::vector<std::string> expected = {"winitialise",
                                             "windowopen2 128",
                                             "wdialogload 101",
                                             "wdialogshow -1 -1 0 2",
                                             "wdialogputstring 1006 " + info,
                                             "wmessage",
                                             "windowclose"};
  // The whole list is compared in order, so an additional or misplaced toolkit call fails as well
  // as a lost one.
  EXPECT_EQ(kit.calls, expected);
  EXPECT_EQ(kit.control_text(kInformationEdit), info);
  // The two texts meet without a separator and the whole ends in CR LF.
  EXPECT_TRUE(info.starts_with("Install Information: The files will be copied to a \"Brelm\""));
  EXPECT_NE(info.find("with the Lumorra software.A Brelm Vesk Utilities folder"),
            std::string::npos);
  EXPECT_TRUE(info.ends_with("use Control Panel->Add or Remove Programs.\r\n"));
  // The first CR is also the one two characters before the end, so the text has no earlier CR LF
  // break. In a text of 100 characters it would be found at 98.
  EXPECT_EQ(info.find('\r'), info.size() - 2);
  EXPECT_TRUE(boxes_.requests.empty());
  EXPECT_FALSE(fs::exists(log_path()));
}

TEST_F(Installer, InstallRunsTheScriptThanksAndWritesTheBatchFile) {
  install_key();
  auto& kit = toolkit(resources::Program::install);
  kit.push_button(kInstallButton);
  kit.push_button(kExitButton);  // never reached: the install ends the program
  run(kit, package_folder());

  const std::vector<testing::Invocation> runs = invocations();
  // Stops here on a wrong count, because the next check indexes the first element.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], (testing::Invocation{dir_.string(), "/c", "subinstall.bat Install"}));

  // One box means thanks and nothing else. A refused or failed batch file would add a second box.
  ASSERT_EQ(boxes_.requests.size(), 1u);
  testing::expect_box(
      boxes_.requests[0],
      {std::string(kThanks), "Brelm Vesk Utilities Install:", Buttons::ok, Icon::information, 1});

  const std::string folder = (dir_ / "Brelm").string();
  // Compared as bytes so that the line ends count too: CR LF throughout, with an empty record
  // first and last.
  EXPECT_EQ(read_bytes(dir_ / "Brelm" / "fibrecmd.bat"),
            "\r\nECHO OFF\r\nCD " + (dir_ / "My Brelm Vesk Files").string() +
                "\r\nCMD /S /K \"PATH=%PATH%;" + folder + "\"\r\nECHO ON\r\n\r\n");
  EXPECT_EQ(wmessage_count(kit), 1);
  EXPECT_EQ(kit.calls.back(), "windowclose");
}

// No key file is written here, so the script still runs and thanks is shown, but there is no
// folder to write to and the loop goes on.
TEST_F(Installer, WithoutTheKeyWritesNothingAndKeepsTheDialogForAnotherTry) {
  auto& kit = toolkit(resources::Program::install);
  kit.push_button(kInstallButton);
  kit.push_button(kInstallButton);
  kit.push_button(kExitButton);
  run(kit, package_folder());
  EXPECT_EQ(commands(),
            (std::vector<std::string>{"subinstall.bat Install", "subinstall.bat Install"}));
  EXPECT_EQ(boxes_.requests.size(), 2u);
  // Install, Install and Exit are all taken, which shows that neither install ended the program.
  EXPECT_EQ(wmessage_count(kit), 3);
  // Searches the whole tree, since without a key no particular folder is the one to look in.
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    EXPECT_NE(entry.path().filename(), "fibrecmd.bat");
  }
}

TEST_F(Installer, ExitEscapeAndTheCloseBoxEndWithoutRunningAnything) {
  for (const int button : {kExitButton, platform::kCancelButton}) {
    // The key is in place so that a batch file could be written. Its absence below then shows that
    // the button did nothing, not that the folder was unknown.
    install_key();
    auto& kit = toolkit(resources::Program::install);
    kit.push_button(button);
    // This press must stay unread: a count of 1 below shows the loop ended at the button before
    // it.
    kit.push_button(kInstallButton);
    run(kit, package_folder());
    EXPECT_EQ(wmessage_count(kit), 1) << button;
    EXPECT_FALSE(fs::exists(log_path())) << button;
    EXPECT_FALSE(fs::exists(dir_ / "Brelm" / "fibrecmd.bat")) << button;
  }
}

TEST_F(Installer, OtherButtonsAndOtherMessagesAreIgnored) {
  auto& kit = toolkit(resources::Program::install);
  kit.push_button(1003);
  kit.push_button(0);
  // Carries the Install button's number under another message kind, so the loop has to test the
  // kind as well as the number.
  kit.messages.push_back({1, kInstallButton});  // not a push button
  kit.push_button(kExitButton);
  run(kit, package_folder());
  // All four messages are taken: 1003, 0, the one of another kind, and Exit.
  EXPECT_EQ(wmessage_count(kit), 4);
  EXPECT_FALSE(fs::exists(log_path()));
}

TEST_F(Installer, ValuesDifferingInCaseAreNotRecognised) {
  fs::create_directories(dir_ / "Brelm");
  // Both names are wrong by one letter's case, so the key opens but yields neither value.
  write_registry("installed=\"" + (dir_ / "Brelm").string() + "\"\nDefaultdir=/x\n");
  auto& kit = toolkit(resources::Program::install);
  kit.push_button(kInstallButton);
  run(kit, package_folder());
  EXPECT_FALSE(fs::exists(dir_ / "Brelm" / "fibrecmd.bat"));
  // The key opened, so the program ends, after saying why nothing was written.
  ASSERT_EQ(boxes_.requests.size(), 2u);
  EXPECT_EQ(boxes_.requests[1].caption, "Brelm Vesk Utilities Install:");
  EXPECT_EQ(boxes_.requests[1].icon, Icon::error);
  EXPECT_EQ(kit.calls.back(), "windowclose");
}

TEST_F(Installer, AnUnwritableBatchFileIsReportedAndEndsTheProgram) {
  // This folder is never created, so opening the batch file fails with the system's "No such file
  // or directory", which ends the box's text.
  write_registry("Installed=\"" + (dir_ / "missing folder").string() + "\"\n");
  auto& kit = toolkit(resources::Program::install);
  kit.push_button(kInstallButton);
  run(kit, package_folder());
  ASSERT_EQ(boxes_.requests.size(), 2u);
  EXPECT_EQ(boxes_.requests[1].text,
            "Input/output error: " + (dir_ / "missing folder").string() +
                "/fibrecmd.bat could not be written. No such file or directory.");
  EXPECT_EQ(kit.calls.back(), "windowclose");
}

TEST_F(Installer, UnderAPosixShellRunsTheScriptBesideTheProgram) {
  use_interpreter("sh");
  install_key();
  auto& kit = toolkit(resources::Program::install);
  kit.push_button(kInstallButton);
  run(kit, package_folder());
  // Under sh the script is named by its full path in quotes. Under cmd the bare name
  // subinstall.bat is used.
  EXPECT_EQ(commands(),
            (std::vector<std::string>{"sh \"" + package_folder() + "/subinstall.bat\" Install"}));
  EXPECT_TRUE(fs::exists(dir_ / "Brelm" / "fibrecmd.bat"));
}

TEST_F(Installer, AFailedScriptIsReportedWithoutThanksOrBatchFile) {
  install_key();
  setenv("RECORDING_FAIL", "*", 1);
  // This text must reach the user as the second line of the box, below the exit status.
  setenv("RECORDING_ERROR", "subinstall.bat: cannot create /opt/Brelm", 1);
  auto& kit = toolkit(resources::Program::install);
  kit.push_button(kInstallButton);
  kit.push_button(kExitButton);
  run(kit, package_folder());
  // A single box: the error takes the place of the thanks.
  ASSERT_EQ(boxes_.requests.size(), 1u);
  testing::expect_box(boxes_.requests[0],
                      {"The installation script subinstall.bat failed with exit status 3.\n"
                       "subinstall.bat: cannot create /opt/Brelm",
                       "Brelm Vesk Utilities Install:", Buttons::ok, Icon::error, 1});
  EXPECT_FALSE(fs::exists(dir_ / "Brelm" / "fibrecmd.bat"));
  // The dialog stays for another try or Exit.
  EXPECT_EQ(wmessage_count(kit), 2);
}

TEST_F(Installer, AProgramFolderUnsafeForTheShellRunsNothing) {
  use_interpreter("sh");
  install_key();
  auto& kit = toolkit(resources::Program::install);
  kit.push_button(kInstallButton);
  // Double quotes do not stop a POSIX shell from expanding $( ), so quoting the path would not be
  // enough. The refusal has to come before anything is run, hence no command log.
  run(kit, "/tmp/a$(reboot)");
  EXPECT_FALSE(fs::exists(log_path()));
  ASSERT_EQ(boxes_.requests.size(), 1u);
  EXPECT_EQ(boxes_.requests[0].text,
            "The program's folder /tmp/a$(reboot) holds characters that the command interpreter "
            "would act on, so the installation script was not run.");
}

TEST_F(Installer, ALinkAtTheBatchFileIsReplacedNotFollowed) {
  install_key();
  testing::write_bytes(dir_ / "canary.txt", "canary");
  // Writing through this link would overwrite the canary. The link needs the Brelm folder, so
  // install_key comes first.
  fs::create_symlink(dir_ / "canary.txt", dir_ / "Brelm" / "fibrecmd.bat");
  auto& kit = toolkit(resources::Program::install);
  kit.push_button(kInstallButton);
  run(kit, package_folder());
  EXPECT_EQ(read_bytes(dir_ / "canary.txt"), "canary");
  EXPECT_FALSE(fs::is_symlink(dir_ / "Brelm" / "fibrecmd.bat"));
  EXPECT_TRUE(read_bytes(dir_ / "Brelm" / "fibrecmd.bat").starts_with("\r\nECHO OFF\r\n"));
  // Nothing but the batch file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Brelm"), fs::directory_iterator()), 1);
}

TEST_F(Installer, AUserFolderWithCharactersCmdActsOnWritesNoBatchFile) {
  // The folder enters the CD line without quotes, where these characters would split, redirect,
  // escape or expand. The CR in the last value would break the line.
  for (const std::string bad : {"a & del x", "a|b", "a<b", "a>b", "a^b", "%PATH%", "a\rCALC"}) {
    SCOPED_TRACE(bad);
    fs::create_directories(dir_ / "Brelm");
    write_registry("Installed=\"" + (dir_ / "Brelm").string() + "\"\nDefaultDir=" + bad + "\n");
    // The boxes outlive a round of the loop. Without this, the count of 2 below, thanks and then
    // the refusal, would hold only in the first round.
    boxes_.requests.clear();
    auto& kit = toolkit(resources::Program::install);
    kit.push_button(kInstallButton);
    run(kit, package_folder());
    EXPECT_FALSE(fs::exists(dir_ / "Brelm" / "fibrecmd.bat"));
    ASSERT_EQ(boxes_.requests.size(), 2u);
    testing::expect_box(boxes_.requests[1],
                        {"The user folder in the registry holds characters that the command "
                         "interpreter would act on, so fibrecmd.bat was not written.",
                         "Brelm Vesk Utilities Install:", Buttons::ok, Icon::error, 1});
    EXPECT_EQ(kit.calls.back(), "windowclose");
  }
}

TEST(FibrecmdRecords, FolderAndDefaultDirEnterAsStoredWithoutTrailingBlanks) {
  SetupValues values;
  values.key_opened = true;
  values.installed_raw = "\"C:\\Program Files\\Brelm\"  ";
  values.default_dir = "C:\\Documents and Settings\\My Brelm Vesk Files   ";
  // Trailing blanks go first, then the enclosing quotes: the stored "C:\Program Files\Brelm" with
  // two blanks after it enters PATH as C:\Program Files\Brelm. The records carry no line ends.
  // Adding CR LF to each of the six gives the bytes expected of the file.
  EXPECT_EQ(fibrecmd_records(values),
            (std::vector<std::string>{
                "", "ECHO OFF", "CD C:\\Documents and Settings\\My Brelm Vesk Files",
                "CMD /S /K \"PATH=%PATH%;C:\\Program Files\\Brelm\"", "ECHO ON", ""}));
  // The path for opening the file uses forward slashes, while the records keep the backslashes as
  // stored.
  EXPECT_EQ(fibrecmd_path(values), "C:/Program Files/Brelm/fibrecmd.bat");
}

}  // namespace
}  // namespace setup::installer
