// The package end to end in a sandbox: a temporary HOME, XDG folders, documents
// folder and key file; nothing outside it is touched. CPack makes the package, the
// programs run over the in-memory toolkit with the real scripts and /bin/sh, and the
// installed viewer opens a sample mode offscreen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/memory_setup_toolkit.h"
#include "platform/scripted_message_boxes.h"
#include "setup/installer.h"
#include "setup/uninstaller.h"
#include "tests/setup/setup_harness.h"

namespace setup {
namespace {

namespace fs = std::filesystem;

using platform::Answer;
using testing::kThanks;
using testing::read_bytes;
using testing::write_bytes;

// Turns the wait status from system into a plain exit code. A command that did not end normally,
// for example one killed by a signal, gives 128, so a comparison with 0 fails for it too.
int shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Every regular file below folder, as paths relative to it.
std::vector<fs::path> files_below(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder));
  }
  // Directory iteration has no fixed order. Sorting lets two listings be compared with ==.
  std::sort(files.begin(), files.end());
  return files;
}

// One unpacked package is shared by all tests and must not be changed by them, while each test
// gets a sandbox of its own. SetUp points the environment at the sandbox before any program runs,
// and TearDown undoes it. The path members are the places where the programs are expected to put
// things, worked out here independently of them.
class Package : public ::testing::Test {
 protected:
  // The package is made once: CPack into a folder of the suite, then unpacked.
  static void SetUpTestSuite() {
    suite_ = fs::temp_directory_path() / ("package_" + std::to_string(getpid()));
    // Clears what an earlier process with the same number may have left behind.
    fs::remove_all(suite_);
    fs::create_directories(suite_ / "unpacked");
    // CPack's standard output goes to a log, which becomes the failure message if the command
    // fails.
    const std::string cpack = std::string("\"") + LUMORRA_CPACK + "\" --config \"" +
                              LUMORRA_BINARY_DIR + "/CPackConfig.cmake\" -B \"" + suite_.string() +
                              "/made\" >\"" + suite_.string() + "/cpack.log\"";
    ASSERT_EQ(shell(cpack), 0) << read_bytes(suite_ / "cpack.log");
    ASSERT_EQ(
        shell("tar -x -z -f \"" + suite_.string() +
              "/made/" LUMORRA_PACKAGE_NAME ".tar.gz\" -C \"" + suite_.string() + "/unpacked\""),
        0);
  }
  static void TearDownTestSuite() { fs::remove_all(suite_); }

  void SetUp() override {
    // Must come before the first setenv or unsetenv below, since restore brings back what is
    // recorded here.
    saved_.save({"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "BRELM_INSTALL_SCOPE",
                 "BRELM_REGISTRY_FILE", "COMSPEC"});
    sandbox_ = fs::temp_directory_path() /
               ("package_sandbox_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(sandbox_);
    home_ = sandbox_ / "home";
    data_ = home_ / "data";
    config_ = home_ / "config";
    fs::create_directories(config_);
    fs::create_directories(data_);
    // The working folder during a test. It is neither the package nor the install folder, so a
    // script that looks for its files in the working folder would not find them.
    fs::create_directories(home_ / "elsewhere");
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    // CI runs as root: install for the user all the same.
    setenv("BRELM_INSTALL_SCOPE", "user", 1);
    // With this unset, the key file is expected at its default place below the config folder, as
    // keyfile_ spells out.
    unsetenv("BRELM_REGISTRY_FILE");
    // An unset COMSPEC selects the POSIX shell, so the real scripts run under sh.
    unsetenv("COMSPEC");
    // The documents folder as xdg-user-dir finds it, ~/Documents where it is missing.
    write_bytes(config_ / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // The expected folder depends on the machine: command -v exits with 0 only where the tool is
    // found.
    const bool has_xdg_user_dir = shell("command -v xdg-user-dir >/dev/null") == 0;
    documents_ = home_ / (has_xdg_user_dir ? "Dokumente" : "Documents");
    // Only the paths are set here. The folders are not created, so that tests can check whether
    // the installer made them.
    instdir_ = data_ / "Brelm";
    userdir_ = documents_ / "My Brelm Vesk Files";
    keyfile_ = config_ / "brelm" / "registry";
    // Canaries beside and above every folder the programs write or remove.
    fs::create_directories(documents_);
    for (const fs::path& folder : {sandbox_, home_, data_, documents_, config_}) {
      write_bytes(folder / "canary.txt", "canary");
    }
    old_cwd_ = fs::current_path();
    fs::current_path(home_ / "elsewhere");
  }

  void TearDown() override {
    // Leaves the sandbox before it is deleted. Otherwise the process would stand in a removed
    // folder, and asking for the current path in the next SetUp would fail.
    fs::current_path(old_cwd_);
    fs::remove_all(sandbox_);
    saved_.restore();
  }

  static fs::path package() { return suite_ / "unpacked" / LUMORRA_PACKAGE_NAME; }

  void install_from(const fs::path& package_folder) {
    // Forgets earlier boxes, so a test that installs twice can still expect exactly one.
    boxes_ = {};
    platform::MemorySetupToolkit kit(resources::Program::install, boxes_);
    kit.push_button(installer::kInstallButton);
    // Taken only if the install did not end the program, as after a failing script. It then closes
    // the dialog.
    kit.push_button(installer::kExitButton);
    installer::run(kit, package_folder.string());
  }

  // The uninstaller in a child process, as the program runs: finishoff.bat waits for
  // it to end. Its message boxes come back as "caption|text" lines.
  std::vector<std::string> uninstall(Answer answer) {
    const fs::path boxes_file = sandbox_ / "boxes.txt";
    const pid_t child = fork();
    if (child == 0) {
      // The child works on its own copy of memory, so boxes recorded there would not reach the
      // parent. They are passed back through the file instead.
      platform::ScriptedMessageBoxes boxes;
      boxes.answers = {answer};
      platform::MemorySetupToolkit kit(resources::Program::uninstall, boxes);
      kit.push_button(uninstaller::kUninstallButton);
      uninstaller::run(kit);
      std::ofstream out(boxes_file);
      for (const auto& box : boxes.requests) out << box.caption << "|" << box.text << "\n";
      // Closed by hand because _exit runs no destructors, and text still in the stream's buffer
      // would be lost.
      out.close();
      // Ends the child without the parent's exit handlers and without flushing stdio buffers
      // copied by fork, which could print test output twice.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The raw status is 0 only for a normal exit with code 0, so this catches a crash as well.
    EXPECT_EQ(status, 0);
    std::vector<std::string> lines;
    std::ifstream in(boxes_file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  bool wait_until_gone(const fs::path& path) {
    // Up to 300 rounds of 100 ms, about 30 seconds, and no waiting once the path is gone.
    for (int i = 0; i < 300 && fs::exists(path); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return !fs::exists(path);
  }

  void expect_canaries() {
    for (const fs::path& folder : {sandbox_, home_, data_, documents_, config_}) {
      EXPECT_EQ(read_bytes(folder / "canary.txt"), "canary") << folder;
    }
  }

  void expect_installed() {
    // A failed ASSERT leaves only this helper. The test that called it goes on.
    ASSERT_EQ(boxes_.requests.size(), 1u);
    EXPECT_EQ(boxes_.requests[0].text, std::string(kThanks));
    // The package, file for file, plus the marker, the registrations and fibrecmd.bat.
    for (const auto& file : files_below(package())) {
      EXPECT_EQ(read_bytes(instdir_ / file), read_bytes(package() / file)) << file;
    }
    EXPECT_TRUE(fs::is_regular_file(instdir_ / ".brelm-installation"));
    EXPECT_TRUE(fs::perms::owner_exec ==
                (fs::status(instdir_ / "lumorra").permissions() & fs::perms::owner_exec));
    EXPECT_EQ(read_bytes(keyfile_), "Installed=\"" + instdir_.string() +
                                        "\"\r\nDefaultDir=" + userdir_.string() + "\r\n");
    EXPECT_EQ(read_bytes(instdir_ / "fibrecmd.bat"),
              "\r\nECHO OFF\r\nCD " + userdir_.string() + "\r\nCMD /S /K \"PATH=%PATH%;" +
                  instdir_.string() + "\"\r\nECHO ON\r\n\r\n");
    // Paths are relative to samples, so samples/step_index/x lands in step_index/x below the
    // user's folder.
    for (const auto& file : files_below(package() / "samples")) {
      EXPECT_EQ(read_bytes(userdir_ / file), read_bytes(package() / "samples" / file)) << file;
    }
    const std::string entry = read_bytes(data_ / "applications/lumorra.desktop");
    // The leading newline ties the match to the start of a line, so the same text inside another
    // entry would not count. The quotes keep a path with spaces as one argument, and %f stands for
    // the file to open.
    EXPECT_NE(entry.find("\nExec=\"" + instdir_.string() + "/lumorra\" -r101 %f\n"),
              std::string::npos);
    EXPECT_NE(read_bytes(data_ / "applications/brelm-uninstall.desktop")
                  .find("\nExec=\"" + instdir_.string() + "/uninstall\"\n"),
              std::string::npos);
    EXPECT_EQ(read_bytes(config_ / "menus/applications-merged/brelm-vesk.menu"),
              read_bytes(package() / "share/menus/brelm-vesk.menu"));
    EXPECT_TRUE(fs::exists(data_ / "desktop-directories/brelm-vesk.directory"));
    for (const int size : {16, 32, 48, 64, 128, 256}) {
      const std::string theme = "icons/hicolor/" + std::to_string(size) + "x" +
                                std::to_string(size) + "/apps/lumorra.png";
      EXPECT_EQ(read_bytes(data_ / theme), read_bytes(package() / "share" / theme)) << size;
    }
    // The sandbox's MIME database takes an .fbb for the viewer's type, and the desktop
    // database hands that type to the desktop entry.
    EXPECT_NE(
        read_bytes(data_ / "mime/globs2").find(":application/x-lumorra-binary-coefficients:*.fbb"),
        std::string::npos);
    // The cache is written by this tool, so it is looked at only where the tool is present.
    if (shell("command -v update-desktop-database >/dev/null") == 0) {
      EXPECT_NE(read_bytes(data_ / "applications/mimeinfo.cache")
                    .find("application/x-lumorra-binary-coefficients=lumorra.desktop;"),
                std::string::npos);
    }
  }

  void expect_uninstalled() {
    // Comes first because the install folder is removed by a script that outlives the uninstaller.
    // Checking the rest earlier could race with it.
    EXPECT_TRUE(wait_until_gone(instdir_));
    EXPECT_FALSE(fs::exists(keyfile_));
    // The key's own folder goes as well, though the config folder around it stays.
    EXPECT_FALSE(fs::exists(config_ / "brelm"));
    for (const char* file :
         {"applications/lumorra.desktop", "applications/brelm-uninstall.desktop",
          "desktop-directories/brelm-vesk.directory", "mime/packages/lumorra.xml",
          "icons/hicolor/32x32/apps/lumorra.png", "icons/hicolor/256x256/apps/lumorra.png"}) {
      EXPECT_FALSE(fs::exists(data_ / file)) << file;
    }
    EXPECT_FALSE(fs::exists(config_ / "menus/applications-merged/brelm-vesk.menu"));
    // The database file is read after its rebuild and must have lost the viewer's type.
    EXPECT_EQ(read_bytes(data_ / "mime/globs2").find("lumorra"), std::string::npos);
    EXPECT_EQ(read_bytes(data_ / "applications/mimeinfo.cache").find("lumorra"), std::string::npos);
    // Only the rebuilt databases and the canaries remain in the data folder.
    for (const auto& file : files_below(data_)) {
      // The first path component decides, so mime/globs2 and whatever else lies below mime is
      // allowed.
      EXPECT_TRUE(file.begin()->string() == "mime" || file == "canary.txt" ||
                  file == "applications/mimeinfo.cache")
          << file;
    }
    expect_canaries();
  }

  // Static because the suite-wide set-up runs without a test object.
  static inline fs::path suite_;
  fs::path sandbox_, home_, data_, config_, documents_, instdir_, userdir_, keyfile_;
  platform::ScriptedMessageBoxes boxes_;

 private:
  fs::path old_cwd_;
  testing::SavedEnvironment saved_;
};

TEST_F(Package, InstallsOpensTheViewerAndUninstallsWithYes) {
  install_from(package());
  expect_installed();

  // The installed viewer opens a sample mode offscreen and exits 0.
  const fs::path report = sandbox_ / "viewer.txt";
  // The preloaded hook closes the viewer once it is ready and sets the exit code. ASAN_OPTIONS
  // lets a sanitized build accept a library loaded ahead of its runtime and turns off the leak
  // report, which would otherwise change that code.
  const std::string viewer =
      "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 "
      "LD_PRELOAD=\"" LUMORRA_VIEWER_HOOK "\" LUMORRA_HOOK_REPORT=\"" +
      report.string() + "\" \"" + (instdir_ / "lumorra").string() + "\" -r20 \"" +
      (userdir_ / "step_index/step_indexb.dat").string() + "\" >\"" + sandbox_.string() +
      "/viewer.log\" 2>&1";
  EXPECT_EQ(shell(viewer), 0) << read_bytes(report) << read_bytes(sandbox_ / "viewer.log");
  EXPECT_NE(read_bytes(report).find("label: step_index_pos.txt\n"), std::string::npos)
      << read_bytes(report);

  const std::vector<std::string> boxes = uninstall(Answer::yes);
  EXPECT_EQ(boxes,
            (std::vector<std::string>{
                "Brelm Vesk Utilities Uninstall:|Remove Personal Brelm Vesk Result "
                "directory " +
                    userdir_.string() + "and all its content ? (This action can not be undone).",
                "Brelm Vesk Utilities Uninstall:|The Brelm Vesk Utilities have been "
                "uninstalled."}));
  // Not waited for: the personal folder must be gone by the time the uninstaller has ended, unlike
  // the install folder.
  EXPECT_FALSE(fs::exists(userdir_));
  expect_uninstalled();
}

TEST_F(Package, UninstallWithNoKeepsThePersonalFolder) {
  install_from(package());
  expect_installed();
  // A second install replaces the first.
  install_from(package());
  expect_installed();
  // Answering no still gives two boxes, the question and the closing note. Just the first is
  // affected by the answer.
  EXPECT_EQ(uninstall(Answer::no).size(), 2u);
  expect_uninstalled();
  // An exact match also shows that the second install left no additional files among the samples.
  EXPECT_EQ(files_below(userdir_), files_below(package() / "samples"));
}

TEST_F(Package, AFailingScriptShowsTheStopBoxAndNoThanks) {
  const fs::path copy = sandbox_ / "failing package";
  // The script is replaced in a copy, since the unpacked package is shared with the other tests.
  // The space in the folder's name also tests the quoting of the script's path.
  fs::copy(package(), copy, fs::copy_options::recursive);
  write_bytes(copy / "subinstall.bat",
              "#!/bin/sh\necho 'subinstall.bat: the disk is full' >&2\nexit 3\n");
  install_from(copy);
  ASSERT_EQ(boxes_.requests.size(), 1u);
  testing::expect_box(
      boxes_.requests[0],
      {"The installation script subinstall.bat failed with exit status 3.\n"
       "subinstall.bat: the disk is full",
       "Brelm Vesk Utilities Install:", platform::Buttons::ok, platform::Icon::error, 1});
  EXPECT_FALSE(fs::exists(instdir_));
  EXPECT_FALSE(fs::exists(keyfile_));
  expect_canaries();
}

TEST_F(Package, AScriptThatFailsHalfwayUndoesWhatItDid) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* error;
  };
  const std::vector<Case> cases = {
      // Found only after the package, the user's folder and the desktop entries.
      {"menu folder in the way",
       [this] {
         fs::create_directories(config_ / "menus");
         // A plain file stands where the script needs a folder, so the menu cannot be written and
         // the earlier steps have to be undone.
         write_bytes(config_ / "menus/applications-merged", "a file");
       },
       "subinstall.bat: cannot write "},
      {"a folder of someone else's where the package goes",
       [this] {
         fs::create_directories(instdir_);
         // A folder with content but without the .brelm-installation marker must be refused and
         // left as it is.
         write_bytes(instdir_ / "mine.txt", "not the package's");
       },
       " is not an installation of the Brelm Vesk Utilities"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // Taken after arrange, so the obstacle belongs to the listing and has to survive the failed
    // install.
    const auto before = files_below(home_);
    install_from(package());
    ASSERT_EQ(boxes_.requests.size(), 1u);
    EXPECT_NE(boxes_.requests[0].text.find(c.error), std::string::npos) << boxes_.requests[0].text;
    EXPECT_EQ(files_below(home_), before);
    // Checked separately because the listing holds regular files only and would not show an empty
    // folder left behind.
    EXPECT_FALSE(fs::exists(userdir_));
    // Clears the obstacles between rounds. Left in place, the first case's file would still block
    // the menu in the second.
    fs::remove_all(config_ / "menus");
    fs::remove_all(instdir_);
  }
}

}  // namespace
}  // namespace setup
