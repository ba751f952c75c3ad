#pragma once
// The desktop's Java side: Java classes by name, each a desktop implementation, through which
// every call of JavaClass and JavaObject passes to be journaled (one JSON line per call in
// <data folder>/java-bridge.jsonl, personal values masked) and, in tests, made to fail. Also
// the Java thread and the queue of messages from Java code to named scene objects.
// Process-wide. Register and Reset on the main thread; calls, posts and messages from any.

#include "platform/java/JavaMethod.h"
#include "platform/java/JavaValue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::java {

class JavaInstance;

// A Java class: its static methods and static fields. Instance methods belong to the objects
// the class hands out (JavaInstance).
struct JavaClassDef {
    std::string name;  // "cn.vesk.plugin.GamePlugin"
    JavaMethodTable staticMethods;
    JavaFieldTable staticFields;
    // Static methods and fields whose arguments and result are personal data (masked in the
    // journal).
    std::set<std::string, std::less<>> personal;
};

// A message from Java code to the scene object of that name.
struct SceneMessage {
    std::string objectName;
    std::string methodName;
    std::string text;
};

class JavaRegistry {
public:
    JavaRegistry() = delete;

    // Classes. Registering a name again replaces the class (objects it handed out live on).
    static void Register(JavaClassDef definition);
    [[nodiscard]] static bool IsRegistered(std::string_view className);
    // Forgets every class, failure and queued message: first runs what the Java thread has
    // queued and stops it. The journal file is chosen again (from the data folder) afterwards.
    static void Reset();

    // Calls; each throws JavaException as the phone would: java.lang.ClassNotFoundException,
    // java.lang.NoSuchMethodError (also for arguments that fit no signature, with their
    // types), java.lang.NoSuchFieldError, java.lang.NullPointerException for a null target,
    // or whatever the method itself throws.
    static void RequireClass(std::string_view className);
    static JavaValue CallStatic(std::string_view className, std::string_view method, std::span<const JavaValue> args);
    static JavaValue GetStatic(std::string_view className, std::string_view field);
    static JavaValue CallInstance(const std::shared_ptr<JavaInstance>& target, std::string_view method,
                                  std::span<const JavaValue> args);

    // Failures for tests: instead of running, the static or instance method (or static field)
    // of that class throws JavaException(message), once (FailNext, queued in order) or until
    // ClearFailures (FailAlways). The class and method must exist for the failure to apply.
    static void FailNext(std::string className, std::string method, std::string message);
    static void FailAlways(std::string className, std::string method, std::string message);
    static void ClearFailures();

    // The Java thread: the work runs there, in order (see JavaThread).
    static void PostToJavaThread(std::function<void()> work);
    // Blocks until all posted work has run (tests; never from the Java thread).
    static void WaitForJavaThread();
    [[nodiscard]] static bool IsJavaThread();

    // Java code addressing a scene object by name; a JavaMessageReceiver delivers it on the
    // main thread in its next update. Any thread.
    static void SendMessageToScene(std::string objectName, std::string methodName, std::string text);
    // The queued messages in the order sent, leaving the queue empty.
    [[nodiscard]] static std::vector<SceneMessage> TakeSceneMessages();

    // The journal file (chosen on first use; main thread).
    [[nodiscard]] static std::filesystem::path JournalPath();
};

} // namespace platform::java
