// The one JVM of the test program, started before the first test.
#pragma once

#include <jni.h>

namespace cradle::jvm {

// The calling thread's env of the running JVM (the tests run on the thread that started it).
JNIEnv* testEnv();

}  // namespace cradle::jvm
