// Fontconfig keeps its configuration caches until exit; the leak checker of the
// sanitizer build would report them for every test that shows text.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}
