#pragma once

// Included once, by each test main.
//
// Qt's network thread frees OpenSSL's per-thread state only after QThread::wait() has returned,
// so a test program that ends right after a TLS test can exit while that thread is still freeing
// it, and the leak check then counts OpenSSL's own allocations as lost (about one run in four
// under load). Only allocations made inside libcrypto are excused: ours and Qt's stay checked.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libcrypto.so\n";
}
