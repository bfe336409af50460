#pragma once

// A password in memory must not end up in a crash report: once the app may
// hold one, the process writes no core dump (and so no crash reporter gets
// its memory). The demonstration never calls this and stays debuggable as
// before. Under AddressSanitizer it does nothing: LeakSanitizer must be able
// to stop the process to look for leaks.
namespace SecretMemory {
void keepOutOfCrashReports();
} // namespace SecretMemory
