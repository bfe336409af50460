#include "platform/secret_memory.h"

#include <sys/prctl.h>

#if defined(__SANITIZE_ADDRESS__)
#define PARLAVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARLAVO_ASAN 1
#endif
#endif

namespace SecretMemory {

void keepOutOfCrashReports()
{
#ifndef PARLAVO_ASAN
    // No core dump, and no debugger attaching from outside.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

} // namespace SecretMemory
