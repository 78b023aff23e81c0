// Fontconfig keeps the configuration it parses on first use for the life of
// the process; the leak checker is told that this is not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
