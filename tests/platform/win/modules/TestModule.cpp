// A tiny module that the module tests load by name.
extern "C" __attribute__((visibility("default"))) int QzTestModuleAnswer() { return 42; }

namespace {
int g_bumps = 0;  // starts again at 0 each time the module is really loaded
}

extern "C" __attribute__((visibility("default"))) int QzTestModuleBump() { return ++g_bumps; }
