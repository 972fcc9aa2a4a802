// The Android host on a JVM made in this process (-Xcheck:jni), against the harness's stand-in
// activity and intent: real JNI calls, signatures, strings, exceptions and thread attachment.
#include "hosts/jni/jni_host.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log_stream.h"
#include "hosts/jni/java_text.h"
#include "hosts/jni/local_ref.h"

// Under the sanitizers: the VM handles SIGSEGV itself, keeps what it allocates until the process
// ends, and synchronises its own threads in ways the thread sanitizer cannot see.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
// LeakSanitizer finds this function by its exact name, so the C linkage and spelling must stay.
// Each line of the text drops leaks whose stack passes through the named JVM library.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\nleak:libzip.so\n";
}
// Leaves SIGSEGV to the VM, which raises and handles it in normal running.
extern "C" const char* __tsan_default_options() { return "handle_segv=0"; }
// The first entry ignores intercepted calls made from the VM's library, the second drops race
// reports with a frame in it. Races purely in the host's code are still reported.
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libjvm.so\nrace:libjvm.so\n"; }

namespace {

using hosts::jni::JniHost;
using hosts::jni::LocalRef;
using hosts::jni::NewJavaString;

// Guards g_vmOutput, because the VM may print from any of its threads.
std::mutex g_vmOutputMutex;
std::string g_vmOutput;

// Stands in for the VM's own vfprintf, so its diagnostics land in g_vmOutput, where the tests can
// search them, instead of on a stream.
jint JNICALL CaptureVmOutput(FILE*, const char* format, va_list args) {
  char buffer[4096];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard lock(g_vmOutputMutex);
  // vsnprintf returns the length the full text would have had, or a negative number on failure.
  // The clamp keeps the append inside the buffer: 5000 becomes 4095, leaving out the closing NUL,
  // and -1 becomes 0.
  g_vmOutput.append(buffer, static_cast<std::size_t>(std::max(0, std::min<int>(length, sizeof buffer - 1))));
  return length;
}

std::string VmOutput() {
  std::lock_guard lock(g_vmOutputMutex);
  // Returns a copy made under the lock, so callers can search it while the VM goes on printing.
  return g_vmOutput;
}

// One VM per process; the test program's main thread made it and stays attached.
JavaVM* Vm() {
  // Initialising a static runs this once, even if several threads arrive together. A failed
  // creation is remembered as null, which SetUp turns into a test failure.
  static JavaVM* vm = [] {
    // The option below points into this string's buffer, so it has to live until the VM has been
    // created.
    std::string classPath = std::string("-Djava.class.path=") + HARNESS_CLASS_PATH;
    JavaVMOption options[3] = {};
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    options[2].optionString = const_cast<char*>("vfprintf");
    // This option carries its function in extraInfo; the text only names the hook. Without it the
    // -Xcheck:jni warnings would never reach the checks in TearDown.
    options[2].extraInfo = reinterpret_cast<void*>(&CaptureVmOutput);
    // JNI_FALSE makes an unrecognised option fail the creation instead of being skipped.
    JavaVMInitArgs args{JNI_VERSION_1_6, 3, options, JNI_FALSE};
    JavaVM* made = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) made = nullptr;
    return made;
  }();
  return vm;
}

// GetEnv leaves env null on a thread that is not attached, so the helpers built on this belong on
// the main thread.
JNIEnv* Env() {
  void* env = nullptr;
  Vm()->GetEnv(&env, JNI_VERSION_1_6);
  return static_cast<JNIEnv*>(env);
}

// The test's own calls check for exceptions too, so that -Xcheck:jni speaks only of the host.
void Checked(JNIEnv* env) { hosts::jni::ThrowIfJavaException(env, "test set-up"); }

// The variable arguments go to Java unchecked, so their number and types must match the signature.
// The result is a local reference, which the caller has to release, as by wrapping it in a
// LocalRef.
jobject New(JNIEnv* env, const char* className, const char* signature, ...) {
  LocalRef<jclass> type(env, env->FindClass(className));
  va_list args;
  va_start(args, signature);
  jobject made = env->NewObjectV(type.Get(), env->GetMethodID(type.Get(), "<init>", signature), args);
  va_end(args);
  Checked(env);
  return made;
}

// A stand-in activity (harness.StandInActivity) with its call log, held as global references.
struct StandIn {
  // Global references stay valid on every thread and after the constructor's local ones are gone;
  // the other threads' host calls rely on that.
  jobject activity = nullptr;
  jobject log = nullptr;

  // The names in failing are activity methods that shall throw. With withIntent false the activity
  // gets a null intent, and both maps of extras must then be empty, because putExtra would be
  // called on null.
  StandIn(const std::map<std::string, std::string>& stringExtras, const std::map<std::string, int>& intExtras,
          const std::set<std::string>& failing = {}, bool withIntent = true) {
    JNIEnv* env = Env();
    LocalRef<jobject> intent(env, withIntent ? New(env, "android/content/Intent", "()V") : nullptr);
    LocalRef<jclass> intentClass(env, env->FindClass("android/content/Intent"));
    for (const auto& [name, value] : stringExtras) {
      LocalRef<jstring> key(env, NewJavaString(env, name));
      LocalRef<jstring> text(env, NewJavaString(env, value));
      // putExtra returns the intent again as a new local reference. It is held only to be
      // released: this thread never returns to Java, so nothing else would free it.
      LocalRef<jobject> self(env, env->CallObjectMethod(intent.Get(), env->GetMethodID(intentClass.Get(), "putExtra",
                                                        "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;"),
                                                        key.Get(), text.Get()));
      Checked(env);
    }
    for (const auto& [name, value] : intExtras) {
      LocalRef<jstring> key(env, NewJavaString(env, name));
      LocalRef<jobject> self(env, env->CallObjectMethod(intent.Get(), env->GetMethodID(intentClass.Get(), "putExtra",
                                                        "(Ljava/lang/String;I)Landroid/content/Intent;"), key.Get(), value));
      Checked(env);
    }
    LocalRef<jclass> threadClass(env, env->FindClass("java/lang/Thread"));
    LocalRef<jobject> mainThread(env, env->CallStaticObjectMethod(threadClass.Get(), env->GetStaticMethodID(
                                          threadClass.Get(), "currentThread", "()Ljava/lang/Thread;")));
    Checked(env);
    LocalRef<jobject> callLog(env, New(env, "harness/CallLog", "(Ljava/lang/Thread;)V", mainThread.Get()));
    LocalRef<jobject> failingSet(env, New(env, "java/util/HashSet", "()V"));
    LocalRef<jclass> setClass(env, env->FindClass("java/util/HashSet"));
    for (const std::string& method : failing) {
      LocalRef<jstring> name(env, NewJavaString(env, method));
      env->CallBooleanMethod(failingSet.Get(), env->GetMethodID(setClass.Get(), "add", "(Ljava/lang/Object;)Z"), name.Get());
      Checked(env);
    }
    LocalRef<jobject> made(env, New(env, "harness/StandInActivity", "(Landroid/content/Intent;Lharness/CallLog;Ljava/util/Set;)V",
                                    intent.Get(), callLog.Get(), failingSet.Get()));
    // Made before the local references are released at the end of the constructor; from here on
    // the destructor owns both.
    activity = env->NewGlobalRef(made.Get());
    log = env->NewGlobalRef(callLog.Get());
  }
  // A copy would delete the same two global references a second time.
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;
  ~StandIn() {
    // Needs an attached thread, so a StandIn has to be destroyed on the main thread.
    Env()->DeleteGlobalRef(activity);
    Env()->DeleteGlobalRef(log);
  }

  // The recorded calls as JSON lines.
  std::vector<std::string> Lines() const {
    // Fetches the log's list and converts it entry by entry. Each entry's local reference ends
    // with its turn of the loop, so a long log does not pile them up.
    JNIEnv* env = Env();
    LocalRef<jclass> logClass(env, env->GetObjectClass(log));
    LocalRef<jobject> list(env, env->CallObjectMethod(log, env->GetMethodID(logClass.Get(), "lines", "()Ljava/util/List;")));
    Checked(env);
    LocalRef<jclass> listClass(env, env->FindClass("java/util/List"));
    const jint size = env->CallIntMethod(list.Get(), env->GetMethodID(listClass.Get(), "size", "()I"));
    Checked(env);
    std::vector<std::string> lines;
    for (jint i = 0; i < size; ++i) {
      LocalRef<jstring> line(env, static_cast<jstring>(env->CallObjectMethod(
                                      list.Get(), env->GetMethodID(listClass.Get(), "get", "(I)Ljava/lang/Object;"), i)));
      Checked(env);
      // TextOf has no value for a null Java string; the word null then shows in the comparison.
      lines.push_back(hosts::jni::TextOf(env, line.Get()).value_or("null"));
    }
    return lines;
  }
};

// All tests share one VM and one growing output text. SetUp notes how long the text already is,
// and TearDown searches only what came after, so one test's warning does not fail the next.
class JniHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Vm(), nullptr) << "no JVM: " << VmOutput();
    m_outputBefore = VmOutput().size();
  }
  void TearDown() override {
    // An exception left pending would stay on this thread and upset the JNI calls of the following
    // test.
    EXPECT_FALSE(Env()->ExceptionCheck()) << "a Java exception was left pending";
    // Looks for misuse warnings only. The local-reference message has other words, so the test
    // that provokes it on purpose still passes here.
    EXPECT_EQ(VmOutput().find("WARNING in native method", m_outputBefore), std::string::npos) << VmOutput();
  }

 private:
  std::size_t m_outputBefore = 0;
};

TEST_F(JniHostTest, CallsCarryTheirSignatureAndEveryCharacter) {
  StandIn standIn({}, {});
  JniHost host(Vm(), standIn.activity);
  struct Row {
    const char* name;
    const char* method;
    std::vector<engine::HostArg> args;
    std::string line;
  };
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before it
  // is negated. In the last row the explicit length of 10 keeps the NUL inside the string: 2 and 4
  // bytes for the two characters, 1 for the NUL and 3 for end. The byte FF is not valid UTF-8 and
  // arrives as the replacement character U+FFFD.
  const std::vector<Row> rows = {
      {"no arguments", "onPlayerInitialized", {}, R"({"call":"onPlayerInitialized","args":[]})"},
      {"four strings in order", "onPreloadGame", {std::string("1"), std::string("2"), std::string("3"), std::string("4")},
       R"({"call":"onPreloadGame","args":["1","2","3","4"]})"},
      {"an int", "SetGBPScore", {std::int32_t{-2147483647 - 1}}, R"({"call":"SetGBPScore","args":[-2147483648]})"},
      {"JSON with quotes, escapes and control characters", "SetGameScore",
       {std::string("{\"a\":\"b\\\\\"}\n\x01")}, R"({"call":"SetGameScore","args":["{\"a\":\"b\\\\\"}\n\u0001"]})"},
      {"any character, a NUL and a broken byte", "onUnityException",
       {std::string("\xC3\xA9\xF0\x9F\x98\x80\0end", 10), std::string("bad\xFF")},
       std::string(R"({"call":"onUnityException","args":[")") + "\xC3\xA9\xF0\x9F\x98\x80" + R"(\u0000end","bad)" +
           "\xEF\xBF\xBD" + R"("]})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    host.CallActivity(row.method, row.args);
    ASSERT_FALSE(standIn.Lines().empty());
    // The log keeps growing through the rows, so only its last line belongs to this one.
    EXPECT_EQ(standIn.Lines().back(), row.line);
  }
}

// An absent extra and an absent intent are ordinary cases that give null or the caller's default.
// An absent activity is an error: every call then throws HostError.
TEST_F(JniHostTest, IntentExtrasAndTheirAbsence) {
  StandIn standIn({{"catalogURL", "https://example.org/\xE2\x82\xAC/catalog.json"}}, {{"loadingTimeout", 12}});
  JniHost host(Vm(), standIn.activity);
  EXPECT_EQ(host.IntentStringExtra("catalogURL"), "https://example.org/\xE2\x82\xAC/catalog.json");
  EXPECT_EQ(host.IntentStringExtra("catalogDir"), std::nullopt);
  EXPECT_EQ(host.IntentIntExtra("loadingTimeout", 0), 12);
  EXPECT_EQ(host.IntentIntExtra("missing", -7), -7);

  StandIn noIntent({}, {}, {}, false);
  JniHost withoutIntent(Vm(), noIntent.activity);
  EXPECT_EQ(withoutIntent.IntentStringExtra("catalogURL"), std::nullopt);
  EXPECT_EQ(withoutIntent.IntentIntExtra("loadingTimeout", 5), 5);

  // Building a host without an activity succeeds; the error comes with the first use.
  JniHost noActivity(Vm(), nullptr);
  EXPECT_THROW(noActivity.IntentStringExtra("catalogURL"), engine::HostError);
  EXPECT_THROW(noActivity.IntentIntExtra("loadingTimeout", 0), engine::HostError);
  EXPECT_THROW(noActivity.CallActivity("onPlayerInitialized", {}), engine::HostError);
}

// The signature looked up is formed from the argument types. A string passed to SetGBPScore
// therefore asks for (Ljava/lang/String;)V and finds nothing, although a method of that name
// taking an int exists.
TEST_F(JniHostTest, MissingMethodsAndJavaExceptionsBecomeHostErrors) {
  StandIn standIn({}, {}, {"SetGameScore"});
  JniHost host(Vm(), standIn.activity);
  struct Row {
    const char* name;
    const char* method;
    std::vector<engine::HostArg> args;
    const char* error;
  };
  const std::vector<Row> rows = {
      {"no such method", "onUnityQuit", {}, "the host activity has no method onUnityQuit()V"},
      {"a method with other parameters", "SetGBPScore", {std::string("1")},
       "the host activity has no method SetGBPScore(Ljava/lang/String;)V"},
      {"a method that throws", "SetGameScore", {std::string("{}")},
       "the host method SetGameScore: java.lang.IllegalStateException: the host refused SetGameScore"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      host.CallActivity(row.method, row.args);
      // Reached only when the call did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const engine::HostError& e) {
      EXPECT_EQ(std::string(e.what()), row.error);
    }
    // Both a failed method lookup and a throwing method leave a Java exception pending. The host
    // has to clear it before it throws its own error, or the next JNI call would run with it still
    // set.
    EXPECT_FALSE(Env()->ExceptionCheck());
    host.CallActivity("BackButtonClick", {});  // the VM goes on
  }
}

// The content worker and the threads that log call the host from threads the VM has never seen:
// each is attached for its calls and detached after them; a thread that attached itself stays so.
TEST_F(JniHostTest, CallsFromThreadsTheVmDoesNotKnow) {
  StandIn standIn({{"gameType", "QUIZ"}}, {});
  JniHost host(Vm(), standIn.activity);
  engine::LogStream log;
  log.SetEcho(false);
  // The handler runs on the thread that writes the message, so the host call comes from the worker
  // itself.
  log.AddHandler([&host](const std::string& message, const std::string& stack, engine::LogType type) {
    if (type == engine::LogType::Exception) host.CallActivity("onUnityException", {message, stack});
  });
  constexpr int kThreads = 8;
  constexpr int kCalls = 25;
  // Each thread writes its own element. They are ints because a vector of bool packs neighbours
  // into one word, and writing those from several threads would be a data race.
  std::vector<int> detachedAfter(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i) {
        if (t % 2 == 0) {
          log.Write(engine::LogType::Exception, "boom", "at worker");
        } else {
          EXPECT_EQ(host.IntentStringExtra("gameType"), "QUIZ");
          host.CallActivity("SetGBPScore", {std::int32_t{t}});
        }
      }
      void* env = nullptr;
      // JNI_EDETACHED shows that the host undid its own attachment. A thread still attached would
      // give 0 here.
      detachedAfter[t] = Vm()->GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(detachedAfter, std::vector<int>(kThreads, 1));
  const std::vector<std::string> lines = standIn.Lines();
  // 8 threads of 25 rounds make 200 lines. The odd threads also read an extra in each round, but
  // only activity calls are logged.
  ASSERT_EQ(lines.size(), std::size_t{kThreads * kCalls});
  for (const std::string& line : lines) {
    // Lines from different threads mix in any order, so each is checked by itself. The score lines
    // are matched by their start, since the number is that of the thread.
    EXPECT_TRUE(line == R"({"call":"onUnityException","args":["boom","at worker"],"thread":"other"})" ||
                line.rfind(R"({"call":"SetGBPScore","args":[)", 0) == 0)
        << line;
  }

  std::thread ownAttachment([&] {
    JNIEnv* env = nullptr;
    ASSERT_EQ(Vm()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
    host.CallActivity("ReportButtonClick", {});
    void* after = nullptr;
    // Still attached after the host call: the host may detach only what it attached. This thread
    // then detaches itself.
    EXPECT_EQ(Vm()->GetEnv(&after, JNI_VERSION_1_6), JNI_OK);
    Vm()->DetachCurrentThread();
  });
  ownAttachment.join();
}

// On a thread that stays in native code (as the player's main loop and its worker do), every
// reference a call makes must go with it; -Xcheck:jni reports a table that grows past its capacity.
TEST_F(JniHostTest, TenThousandCallsLeaveNoLocalReference) {
  StandIn standIn({{"catalogDir", "/data"}}, {{"loadingTimeout", 3}}, {"SetGameScore"});
  JniHost host(Vm(), standIn.activity);
  // Marks where this test's output begins, so both searches below see only what it caused.
  const std::string before = VmOutput();
  for (int i = 0; i < 10000; ++i) {
    // Every kind of outcome runs 2000 times. The failing ones matter as much as the others, since
    // the Java exception and its message are references to be released too.
    switch (i % 5) {
      case 0: host.CallActivity("onUnityException", {std::string("message"), std::string("stack")}); break;
      case 1: EXPECT_EQ(host.IntentStringExtra("catalogDir"), "/data"); break;
      case 2: EXPECT_EQ(host.IntentIntExtra("loadingTimeout", 0), 3); break;
      case 3: EXPECT_THROW(host.CallActivity("SetGameScore", {std::string("{}")}), engine::HostError); break;
      case 4: EXPECT_THROW(host.CallActivity("NoSuchMethod", {std::int32_t{1}}), engine::HostError); break;
    }
  }
  EXPECT_EQ(VmOutput().substr(before.size()).find("JNI local refs"), std::string::npos) << VmOutput();

  // The check is live: references left behind on purpose are reported.
  JNIEnv* env = Env();
  std::vector<jstring> leaked;
  // 64 is well above the 16 local references JNI grants without a request, so the checker has
  // something to report at the host call that follows.
  for (int i = 0; i < 64; ++i) leaked.push_back(NewJavaString(env, "leak"));
  host.CallActivity("BackButtonClick", {});
  EXPECT_NE(VmOutput().substr(before.size()).find("JNI local refs"), std::string::npos);
  // The main thread stays attached, so these would otherwise remain for the rest of the process.
  for (jstring ref : leaked) env->DeleteLocalRef(ref);
}

}  // namespace
