// fontconfig keeps its font cache for the life of the process; the leak checker would
// report it at exit of every test run that lays out text.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
