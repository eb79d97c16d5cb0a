// SPDX-License-Identifier: MIT
// Defaults for the sanitizers of the test build (ASAN_OPTIONS, LSAN_OPTIONS and a suppressions
// file still win).
//
// The leak checker follows __tls_get_addr to learn where each thread's dynamic thread-local blocks
// lie. With the libraries the GL driver loads, this toolchain's sanitizer can record a range that
// is no block at all and then crashes scanning it at exit ("Tracer caught signal 11"), failing a
// test that passed; which tests it hits shifts with the memory layout. Without that interception
// the leak check still scans every heap block, every stack and the static thread-local area.
extern "C" const char* __asan_default_options();  // NOLINT: the sanitizer's own hook

extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// With a display named in DISPLAY, SDL talks to the session's message bus, and the bus library
// keeps a buffer for the life of the process that the leak checker reports at exit.
extern "C" const char* __lsan_default_suppressions();  // NOLINT: the sanitizer's own hook

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
