/*
 * Looks up and runs the C++ bodies that stand for Java classes, fields and objects, and journals
 * the outcome. A call finds its member, opens a CallRecord, then goes through RunMember, which
 * applies injected failures and converts errors to JavaException. All of it shares one
 * RegistryState behind a single mutex that is not recursive. Member bodies therefore run with the
 * lock released, since they may call back into the registry.
 */
#include "platform/java/JavaRegistry.h"

#include "platform/java/JavaException.h"
#include "platform/java/JavaInstance.h"
#include "platform/java/JavaThread.h"

#include "platform/PersonalData.h"
#include "platform/journal/JsonLinesJournal.h"

#include "engine/files/DataFolder.h"
#include "engine/json/Json.h"

#include <chrono>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace platform::java {

namespace {

constexpr const char* JournalFileName = "java-bridge.jsonl";

// An injected failure, matched by exact class and member name; a lasting one stays in the list
// after it is used.
struct Failure {
    std::string className;
    std::string member;
    std::string message;
    bool isLasting = false;
};

// Definitions are immutable and shared, so a running call keeps its own even if the class is
// replaced or cleared. Members are destroyed in reverse order: the thread goes first, while the
// mutex and journal still exist.
struct RegistryState {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const JavaClassDef>, std::less<>> classes;
    std::vector<Failure> failures;
    std::vector<SceneMessage> messages;
    std::unique_ptr<JsonLinesJournal> journal;
    std::unique_ptr<JavaThread> javaThread;
};

// Created on first use, which the language makes safe when several threads arrive at once.
RegistryState& State()
{
    static RegistryState state;
    return state;
}

// Picks the journal file from the data folder; the caller holds the state's lock.
JsonLinesJournal& JournalLocked(RegistryState& state)
{
    if (!state.journal) state.journal = std::make_unique<JsonLinesJournal>(engine::DataFolder::Path() / JournalFileName);
    return *state.journal;
}

// The caller holds the lock, as javaThread may be created or moved out by others.
bool IsJavaThreadLocked(const RegistryState& state) { return state.javaThread && state.javaThread->IsCurrent(); }

// Returns a shared reference rather than a map iterator, so the result stays usable after the lock
// is released; null means not registered.
std::shared_ptr<const JavaClassDef> FindClass(std::string_view className)
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    const auto found = state.classes.find(className);
    return found == state.classes.end() ? nullptr : found->second;
}

// The message of the injected failure for the member, if one applies (a one-time failure is
// used up).
std::optional<std::string> TakeFailure(std::string_view className, std::string_view member)
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    for (auto it = state.failures.begin(); it != state.failures.end(); ++it) {
        if (it->className != className || it->member != member) continue;
        // Copied before the erase, which destroys the entry. Returning at once also avoids using
        // the iterator the erase has invalidated.
        std::string message = it->message;
        if (!it->isLasting) state.failures.erase(it);
        return message;
    }
    return std::nullopt;
}

engine::Json ValueText(const JavaValue& value, bool isPersonal)
{
    if (isPersonal && value.Type() == JavaType::String) return MaskPersonal(value.AsString());
    if (isPersonal && value.Type() == JavaType::StringArray) {
        engine::Json items = engine::Json::array();
        // Items are masked one by one, so the journal still shows how many there were.
        for (const std::string& item : value.AsStringArray()) items.push_back(MaskPersonal(item));
        return items.dump();
    }
    return value.ToText();
}

// One call as the journal keeps it; written when the outcome is known.
class CallRecord {
public:
    // The time and the argument texts are taken here, before the body runs, so the line shows when
    // the call began and what it was given.
    CallRecord(const char* kind, std::string_view className, std::string_view member,
               std::span<const JavaValue> args, bool personal)
        : isPersonal(personal)
    {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
        line["kind"] = kind;
        line["class"] = std::string(className);
        if (!member.empty()) line["member"] = std::string(member);
        engine::Json texts = engine::Json::array();
        for (const JavaValue& arg : args) texts.push_back(ValueText(arg, isPersonal));
        line["args"] = std::move(texts);
    }

    void Returned(const JavaValue& result)
    {
        line["outcome"] = "returned";
        line["result"] = ValueText(result, isPersonal);
        Write();
    }
    void Threw(std::string_view message)
    {
        line["outcome"] = "threw";
        line["exception"] = std::string(message);
        Write();
    }

private:
    // Takes the state's lock, so a record must be finished by a caller that does not hold it.
    // Lines appear in order of completion: if A calls B, B's line comes first although A's time is
    // earlier.
    void Write()
    {
        RegistryState& state = State();
        std::lock_guard lock(state.mutex);
        line["thread"] = IsJavaThreadLocked(state) ? "java" : "main";
        // A journal that cannot be written has logged that once; the call goes on regardless.
        static_cast<void>(JournalLocked(state).Append(line));
    }

    engine::Json line = engine::Json::object();
    bool isPersonal;
};

// Gives the method with its argument types, such as "f(X, Y)" for two arguments of types X and Y,
// or "f()" for none.
std::string SignatureText(std::string_view method, std::span<const JavaValue> args)
{
    std::string text = std::string(method) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += args[i].TypeName();
    }
    return text + ")";
}

// Runs a found member under the journal, the injected failures and the exception contract:
// whatever escapes is a JavaException.
template <class Run>
JavaValue RunMember(CallRecord& record, std::string_view className, std::string_view member,
                    std::span<const JavaValue> args, Run run)
{
    // The handlers only choose the text; the record and the throw follow once, after them.
    std::string message;
    try {
        // Checked before the body, so an injected failure leaves the member's side effects undone.
        if (std::optional<std::string> failure = TakeFailure(className, member)) throw JavaException(*failure);
        JavaValue result = run();
        record.Returned(result);
        return result;
    } catch (const JavaException& error) {
        // A JavaException keeps its text, including one passed on from a nested call.
        message = error.what();
    } catch (const JavaArgumentMismatch&) {
        message = "java.lang.NoSuchMethodError: " + SignatureText(member, args);
    } catch (const std::exception& error) {
        // Other C++ errors are dressed as Java ones: what() of "x" becomes
        // "java.lang.RuntimeException: x".
        message = std::string("java.lang.RuntimeException: ") + error.what();
    }
    record.Threw(message);
    throw JavaException(message);
}

// For calls that fail before a body is found; these use up no injected failure. Being noreturn, it
// lets callers use the looked-up pointer after their check.
[[noreturn]] void Throw(CallRecord& record, const std::string& message)
{
    record.Threw(message);
    throw JavaException(message);
}

} // namespace

void JavaRegistry::Register(JavaClassDef definition)
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    JournalLocked(state);  // the data folder is asked on the main thread
    // Copied first because definition is moved from in the same call below, where argument order
    // is not fixed.
    std::string name = definition.name;
    state.classes.insert_or_assign(std::move(name), std::make_shared<const JavaClassDef>(std::move(definition)));
}

bool JavaRegistry::IsRegistered(std::string_view className) { return FindClass(className) != nullptr; }

void JavaRegistry::Reset()
{
    RegistryState& state = State();
    std::unique_ptr<JavaThread> stopping;
    {
        std::lock_guard lock(state.mutex);
        // Only the pointer is moved under the lock; joining the work here could deadlock with
        // queued work that needs the mutex.
        stopping = std::move(state.javaThread);
    }
    stopping.reset();  // outside the lock: the work still queued may call into the registry
    std::lock_guard lock(state.mutex);
    state.classes.clear();
    state.failures.clear();
    state.messages.clear();
    // The next use opens a journal again and asks for the data folder afresh.
    state.journal.reset();
}

void JavaRegistry::RequireClass(std::string_view className)
{
    // A class that exists leaves no journal line; only the failed lookup is recorded.
    if (FindClass(className)) return;
    CallRecord record("class", className, "", {}, false);
    Throw(record, "java.lang.ClassNotFoundException: " + std::string(className));
}

JavaValue JavaRegistry::CallStatic(std::string_view className, std::string_view method, std::span<const JavaValue> args)
{
    const std::shared_ptr<const JavaClassDef> found = FindClass(className);
    // The class is looked up before the record is made because the record needs its privacy list;
    // the && guards the null case.
    CallRecord record("static", className, method, args, found && found->personal.contains(method));
    if (!found) Throw(record, "java.lang.ClassNotFoundException: " + std::string(className));
    const auto entry = found->staticMethods.find(method);
    if (entry == found->staticMethods.end()) Throw(record, "java.lang.NoSuchMethodError: " + std::string(method));
    // The lambda refers to entry, which stays valid because found holds the definition until the
    // call returns.
    return RunMember(record, className, method, args, [&] { return entry->second(args); });
}

JavaValue JavaRegistry::GetStatic(std::string_view className, std::string_view field)
{
    const std::shared_ptr<const JavaClassDef> found = FindClass(className);
    CallRecord record("field", className, field, {}, found && found->personal.contains(field));
    if (!found) Throw(record, "java.lang.ClassNotFoundException: " + std::string(className));
    const auto entry = found->staticFields.find(field);
    if (entry == found->staticFields.end()) Throw(record, "java.lang.NoSuchFieldError: " + std::string(field));
    // Reading a field runs its function, so it can throw and can have failures injected just like
    // a method.
    return RunMember(record, className, field, {}, [&] { return entry->second(); });
}

JavaValue JavaRegistry::CallInstance(const std::shared_ptr<JavaInstance>& target, std::string_view method,
                                     std::span<const JavaValue> args)
{
    if (!target) {
        // With no object there is no class name, so the record carries "null" in its place.
        CallRecord record("instance", "null", method, args, false);
        Throw(record, "java.lang.NullPointerException: Attempt to invoke method '" + std::string(method) +
                          "' on a null object reference");
    }
    CallRecord record("instance", target->ClassName(), method, args, target->IsPersonal(method));
    const JavaMethod* body = target->FindMethod(method);
    if (!body) Throw(record, "java.lang.NoSuchMethodError: " + std::string(method));
    return RunMember(record, target->ClassName(), method, args, [&] { return (*body)(args); });
}

void JavaRegistry::FailNext(std::string className, std::string method, std::string message)
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    // One-time failures for the same member are used in the order added: after "A" then "B", the
    // first call throws A, the second B and the third runs.
    state.failures.push_back({std::move(className), std::move(method), std::move(message), false});
}

// Applies to each matching call until ClearFailures or Reset; of two lasting failures for one
// member, the newer wins.
void JavaRegistry::FailAlways(std::string className, std::string method, std::string message)
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    // A lasting failure goes first, so it wins over one-time failures queued before it.
    state.failures.insert(state.failures.begin(), {std::move(className), std::move(method), std::move(message), true});
}

void JavaRegistry::ClearFailures()
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    state.failures.clear();
}

void JavaRegistry::PostToJavaThread(std::function<void()> work)
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    // The thread starts with the first posted work, so a program that posts none never has one.
    if (!state.javaThread) state.javaThread = std::make_unique<JavaThread>();
    state.javaThread->Post(std::move(work));
}

void JavaRegistry::WaitForJavaThread()
{
    RegistryState& state = State();
    JavaThread* thread = nullptr;
    {
        std::lock_guard lock(state.mutex);
        // Only the pointer is read under the lock. Waiting while holding it would block queued
        // work that journals its calls, and the wait would not end.
        thread = state.javaThread.get();
    }
    // Only Reset ends the thread, and it runs on the main thread like this wait.
    if (thread) thread->WaitIdle();
}

// False as well when no work has been posted yet, as there is no such thread to be on.
bool JavaRegistry::IsJavaThread()
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    return IsJavaThreadLocked(state);
}

void JavaRegistry::SendMessageToScene(std::string objectName, std::string methodName, std::string text)
{
    // Copies for the record, made before the originals are moved into the queue.
    const JavaValue args[] = {JavaValue(objectName), JavaValue(methodName), JavaValue(text)};
    // On the phone this is a static method of the engine's player class.
    CallRecord record("message", "engine.player.GamePlayer", "SendMessageToScene", args, false);
    {
        RegistryState& state = State();
        std::lock_guard lock(state.mutex);
        state.messages.push_back({std::move(objectName), std::move(methodName), std::move(text)});
    }
    // "Returned" means the message was queued; whether an object receives it is settled later by
    // whoever takes the queue.
    record.Returned(JavaValue());
}

std::vector<SceneMessage> JavaRegistry::TakeSceneMessages()
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    // Hands over the messages in sending order and leaves an empty queue, so each is taken once.
    return std::exchange(state.messages, {});
}

std::filesystem::path JavaRegistry::JournalPath()
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    // Creates the journal if there is none yet, so the path is known before the first call.
    return JournalLocked(state).Path();
}

} // namespace platform::java
