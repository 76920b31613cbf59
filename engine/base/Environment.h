#pragma once
// The process environment is set up once, in main, before a second thread exists. setenv may
// move the array that getenv walks without a lock, and libraries read the environment on any
// thread (fontconfig on a worker that resolves a font, for one): a setenv beside such a read can
// crash the process. These calls refuse to change the environment once the process has threads.

namespace engine {

// Threads this process runs beyond those it had when it was loaded (a sanitizer's own threads,
// started before any code of ours, do not count); 0 when /proc cannot tell.
int ThreadsStartedSinceLoad();

// Sets `name` to `value` where it is unset; leaves a set variable as it is. Refused while
// ThreadsStartedSinceLoad() is above 0: nothing changes, an error naming the variable is logged
// and the result is false. True when the variable is set on return.
bool SetEnvironmentDefault(const char* name, const char* value);

}  // namespace engine
