// fontconfig keeps its font cache for the life of the process, and libdbus the
// session-bus connection that Qt's X11 platform opens; the leak checker would report
// them at exit of every test run that lays out text or runs on an X server.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
