// Compiles the headers the suites share once, for every suite (see
// tests/CMakeLists.txt); no code of its own.
