// Starts one JVM for the whole test program, with the test host classes on its class path.
#include <gtest/gtest.h>

#include <string>

#include "tests/jni/jvm.h"

namespace cradle::jvm {

JNIEnv* testEnv() {
  // Found through JNI itself, so the program keeps no pointer of its own.
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count == 0) return nullptr;
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

namespace {

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string class_path = "-Djava.class.path=" CRADLE_TEST_CLASS_PATH;
    JavaVMOption options[] = {
        {class_path.data(), nullptr},
        // Fatal errors for bad references instead of silent corruption.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, &env, &args), JNI_OK) << "cannot start the JVM";
  }
};

}  // namespace
}  // namespace cradle::jvm

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new cradle::jvm::JvmEnvironment);
  return RUN_ALL_TESTS();
}
