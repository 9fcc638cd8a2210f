// Test helper: a loadable module with one exported function.
extern "C" __attribute__((visibility("default"))) int TestModuleAnswer(int x) { return x * 2 + 1; }
