// fontconfig keeps what it allocates while parsing its configuration; that
// is not ours to fix, and would fail every test that lays out text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
