/*
 * Answers the engine's host calls by calling methods of an Android activity through JNI. A call
 * that reaches Java attaches the thread, checks the activity, looks the method up by name and
 * signature, calls it and then turns any Java exception into a HostError. The AttachedThread is
 * declared before the LocalRefs in each method, so the references are deleted while the thread is
 * still attached. The page calls have no Java counterpart and throw at once.
 */
#include "hosts/jni/jni_host.h"

#include "hosts/jni/attached_thread.h"
#include "hosts/jni/java_text.h"
#include "hosts/jni/local_ref.h"

namespace hosts::jni {

namespace {

// A method of `target`'s class, or a HostError naming it (the VM's NoSuchMethodError is cleared).
jmethodID MethodOf(JNIEnv* env, jobject target, const std::string& name, const std::string& signature) {
  // The lookup uses the object's runtime class, so methods declared by the app's own activity
  // class are found as well as inherited ones.
  LocalRef<jclass> type(env, env->GetObjectClass(target));
  jmethodID method = env->GetMethodID(type.Get(), name.c_str(), signature.c_str());
  if (!method) {
    env->ExceptionClear();
    throw engine::HostError("the host activity has no method " + name + signature);
  }
  return method;
}

// The activity's intent; null when it has none.
LocalRef<jobject> IntentOf(JNIEnv* env, jobject activity) {
  jmethodID getIntent = MethodOf(env, activity, "getIntent", "()Landroid/content/Intent;");
  LocalRef<jobject> intent(env, env->CallObjectMethod(activity, getIntent));
  ThrowIfJavaException(env, "getIntent");
  return intent;
}

}  // namespace

JniHost::JniHost(JavaVM* vm, jobject activity) : m_vm(vm) {
  // A null activity is kept as null without touching the VM; Activity() throws when a later call
  // needs it.
  if (!activity) return;
  AttachedThread thread(vm);
  // The reference passed in may be a local one, valid only on its thread and until the native call
  // returns, so a global one is kept for later calls from other threads.
  m_activity = thread.Env()->NewGlobalRef(activity);
}

JniHost::~JniHost() {
  if (!m_activity) return;
  // Attaching can throw, and an exception that left a destructor would end the program.
  try {
    AttachedThread thread(m_vm);
    thread.Env()->DeleteGlobalRef(m_activity);
  } catch (const engine::HostError&) {
    // The VM is going away; it takes its references with it.
  }
}

jobject JniHost::Activity() const {
  if (!m_activity) throw engine::HostError("there is no current host activity");
  return m_activity;
}

std::string JniHost::SignatureOf(const std::vector<engine::HostArg>& args) {
  std::string signature = "(";
  for (const engine::HostArg& arg : args) {
    // The text must match the Java declaration exactly, as JNI looks methods up by full signature;
    // no arguments give "()V".
    signature += std::holds_alternative<std::string>(arg) ? "Ljava/lang/String;" : "I";
  }
  return signature + ")V";
}

std::optional<std::string> JniHost::IntentStringExtra(std::string_view key) {
  AttachedThread thread(m_vm);
  JNIEnv* env = thread.Env();
  jobject activity = Activity();
  LocalRef<jobject> intent = IntentOf(env, activity);
  if (!intent) return std::nullopt;
  jmethodID getStringExtra = MethodOf(env, intent.Get(), "getStringExtra", "(Ljava/lang/String;)Ljava/lang/String;");
  LocalRef<jstring> name(env, NewJavaString(env, key));
  LocalRef<jstring> value(env, static_cast<jstring>(env->CallObjectMethod(intent.Get(), getStringExtra, name.Get())));
  ThrowIfJavaException(env, "getStringExtra(" + std::string(key) + ")");
  return TextOf(env, value.Get());
}

std::int32_t JniHost::IntentIntExtra(std::string_view key, std::int32_t defaultValue) {
  AttachedThread thread(m_vm);
  JNIEnv* env = thread.Env();
  jobject activity = Activity();
  LocalRef<jobject> intent = IntentOf(env, activity);
  if (!intent) return defaultValue;
  jmethodID getIntExtra = MethodOf(env, intent.Get(), "getIntExtra", "(Ljava/lang/String;I)I");
  LocalRef<jstring> name(env, NewJavaString(env, key));
  // The default goes to Java as well, so getIntExtra itself returns it for an absent extra; the
  // early return above covers only a missing intent.
  const jint value = env->CallIntMethod(intent.Get(), getIntExtra, name.Get(), static_cast<jint>(defaultValue));
  ThrowIfJavaException(env, "getIntExtra(" + std::string(key) + ")");
  return value;
}

void JniHost::CallActivity(std::string_view method, const std::vector<engine::HostArg>& args) {
  AttachedThread thread(m_vm);
  JNIEnv* env = thread.Env();
  jobject activity = Activity();
  const std::string name(method);
  jmethodID id = MethodOf(env, activity, name, SignatureOf(args));
  // Owns the Java strings until the call is over, since `values` holds only their raw references.
  std::vector<LocalRef<jstring>> strings;
  // With the room reserved, emplace_back has nothing to allocate between making a Java string and
  // giving it an owner.
  strings.reserve(args.size());
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The VM reads each slot as a reference or an int according to the signature, so this choice
    // must agree with SignatureOf.
    if (const auto* text = std::get_if<std::string>(&args[i])) {
      strings.emplace_back(env, NewJavaString(env, *text));
      values[i].l = strings.back().Get();
    } else {
      values[i].i = std::get<std::int32_t>(args[i]);
    }
  }
  env->CallVoidMethodA(activity, id, values.data());
  // A void call returns nothing that could show failure, so the pending exception is the only sign
  // of one.
  ThrowIfJavaException(env, "the host method " + name);
}

std::string JniHost::PageString(std::string_view function) {
  throw engine::HostError("the Android host has no page function " + std::string(function));
}

std::int32_t JniHost::PageInt(std::string_view function) {
  throw engine::HostError("the Android host has no page function " + std::string(function));
}

void JniHost::PageEvent(std::string_view) { throw engine::HostError("the Android host has no page to send events to"); }

}  // namespace hosts::jni
