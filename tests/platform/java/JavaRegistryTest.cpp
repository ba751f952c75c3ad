/*
 * Checks the registry that answers Java calls with C++ functions. A JavaClassDef maps member names
 * to functions wrapped by JavaMethodOf; JavaClass and JavaObject find them by name, match the
 * argument types and report failures as a JavaException with Java's wording. The registry is
 * static, so classes, injected failures and the journal are state shared by all callers, and the
 * fixture registers its sample class once the sandbox is built. Calls, failed ones included, also
 * leave a line in the journal, which the later tests read back.
 */
#include "platform/java/JavaRegistry.h"

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaInstance.h"
#include "platform/java/JavaObject.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::java::JavaClass;
using platform::java::JavaClassDef;
using platform::java::JavaException;
using platform::java::JavaInstance;
using platform::java::JavaMethodOf;
using platform::java::JavaMethodTable;
using platform::java::JavaObject;
using platform::java::JavaRegistry;
using platform::java::JavaValue;
using testing_support::JavaBridgeSandbox;

constexpr const char* TestClass = "test.Sample";
constexpr const char* CounterClass = "test.Counter";

// A counter object: add(n) adds and returns the total.
std::shared_ptr<JavaInstance> MakeCounter()
{
    auto total = std::make_shared<int>(0);
    return std::make_shared<JavaInstance>(
        CounterClass, JavaMethodTable{{"add", JavaMethodOf([total](int n) { return *total += n; })},
                                      {"total", JavaMethodOf([total]() { return *total; })}});
}

JavaClassDef SampleClass()
{
    // A method listed in personal runs as usual, but its arguments and result are masked in the
    // journal.
    JavaClassDef definition{.name = TestClass, .personal = {"secret"}};
    // The lambda's parameter types are the Java signature: int, std::int64_t and std::string stand
    // for int, long and java.lang.String. The nothing method is void, while nothingText returns a
    // value that is null; callers see the two differently.
    definition.staticMethods = {
        {"add", JavaMethodOf([](int a, int b) { return a + b; })},
        {"greet", JavaMethodOf([](const std::string& name) { return "hello " + name; })},
        {"isOn", JavaMethodOf([]() { return true; })},
        {"twice", JavaMethodOf([](std::int64_t value) { return value * 2; })},
        {"half", JavaMethodOf([](double value) { return value / 2; })},
        {"names", JavaMethodOf([]() { return std::vector<std::string>{"a", "b"}; })},
        {"nothing", JavaMethodOf([]() {})},
        {"nothingText", JavaMethodOf([]() { return JavaValue(); })},
        {"newCounter", JavaMethodOf([]() { return JavaObject(MakeCounter()); })},
        {"secret", JavaMethodOf([](const std::string& id) { return id + "-answer"; })},
        {"explode", JavaMethodOf([]() -> int { throw std::runtime_error("kaboom"); })},
    };
    // A field is given as a function that yields its value, not as the value itself.
    definition.staticFields = {{"VERSION", [] { return JavaValue("1.0"); }}};
    return definition;
}

class JavaRegistryTest : public testing::Test {
protected:
    JavaRegistryTest() { JavaRegistry::Register(SampleClass()); }

    testing_support::LogCapture log;
    JavaBridgeSandbox bridge{{}, JavaBridgeSandbox::Classes::None};
};

// The message of the JavaException the call throws; "" when it does not throw.
std::string Thrown(const std::function<void()>& call)
{
    try {
        call();
    } catch (const JavaException& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST_F(JavaRegistryTest, StaticCallsReturnEachType)
{
    const JavaClass sample(TestClass);
    EXPECT_EQ(sample.CallStatic<int>("add", 2, 3), 5);
    EXPECT_EQ(sample.CallStatic<std::string>("greet", "you"), "hello you");
    EXPECT_EQ(sample.CallStatic<std::string>("greet", std::string("me")), "hello me");
    EXPECT_TRUE(sample.CallStatic<bool>("isOn"));
    // The argument must be a 64-bit value, as a plain int does not match a long parameter. 2^40
    // doubled is 2^41, which does not fit in 32 bits, so a narrowing on the way in or out would
    // show.
    EXPECT_EQ(sample.CallStatic<std::int64_t>("twice", std::int64_t{1} << 40), std::int64_t{1} << 41);
    EXPECT_DOUBLE_EQ(sample.CallStatic<double>("half", 3.0), 1.5);
    EXPECT_EQ(sample.CallStatic<std::vector<std::string>>("names"), (std::vector<std::string>{"a", "b"}));
    EXPECT_NO_THROW(sample.CallStatic("nothing"));
    EXPECT_EQ(sample.CallStatic<std::string>("nothingText"), "") << "a null string reads as empty";
    EXPECT_EQ(sample.GetStatic<std::string>("VERSION"), "1.0");
}

TEST_F(JavaRegistryTest, ObjectsKeepTheirStateAcrossCalls)
{
    const JavaObject counter = JavaClass(TestClass).CallStatic<JavaObject>("newCounter");
    ASSERT_FALSE(counter.IsNull());
    EXPECT_EQ(counter.ClassName(), CounterClass);
    EXPECT_EQ(counter.Call<int>("add", 2), 2);
    // Copying a JavaObject copies the reference, not the Java object: 2 added through counter and
    // 5 through the copy make 7, and both see it.
    const JavaObject copy = counter;
    EXPECT_EQ(copy.Call<int>("add", 5), 7);
    EXPECT_EQ(counter.Call<int>("total"), 7);
}

TEST_F(JavaRegistryTest, WhatTheJavaSideLacksThrowsAsOnThePhone)
{
    // Declared before the table because some of its lambdas capture the counter by reference.
    const JavaObject counter(MakeCounter());
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    // The message names the arguments by their Java types, so add(2, "3") becomes add(int,
    // java.lang.String) and an object appears under its class name. A wrong argument counts as a
    // missing method, while a wrong result type is a ClassCastException. An unknown class fails
    // when the JavaClass is built, before a member is asked for. A std::runtime_error inside a
    // method comes out as java.lang.RuntimeException with the same text.
    const Case cases[] = {
        {"unknown class", [] { JavaClass("test.Missing"); }, "java.lang.ClassNotFoundException: test.Missing"},
        {"unknown class, direct", [] { JavaRegistry::CallStatic("test.Missing", "x", {}); },
         "java.lang.ClassNotFoundException: test.Missing"},
        {"unknown static method", [] { JavaClass(TestClass).CallStatic<std::string>("GetOAID"); },
         "java.lang.NoSuchMethodError: GetOAID"},
        {"unknown field", [] { JavaClass(TestClass).GetStatic<std::string>("NAME"); },
         "java.lang.NoSuchFieldError: NAME"},
        {"unknown instance method", [&] { counter.Call<int>("reset"); }, "java.lang.NoSuchMethodError: reset"},
        {"null object", [] { JavaObject().Call("add", 1); },
         "java.lang.NullPointerException: Attempt to invoke method 'add' on a null object reference"},
        {"wrong argument type", [] { JavaClass(TestClass).CallStatic<int>("add", 2, "3"); },
         "java.lang.NoSuchMethodError: add(int, java.lang.String)"},
        {"missing argument", [] { JavaClass(TestClass).CallStatic<int>("add", 2); },
         "java.lang.NoSuchMethodError: add(int)"},
        {"int where long is wanted", [] { JavaClass(TestClass).CallStatic<std::int64_t>("twice", 4); },
         "java.lang.NoSuchMethodError: twice(int)"},
        {"object where a string is wanted", [&] { JavaClass(TestClass).CallStatic<std::string>("greet", counter); },
         "java.lang.NoSuchMethodError: greet(test.Counter)"},
        {"result of another type", [] { JavaClass(TestClass).CallStatic<std::string>("add", 1, 2); },
         "java.lang.ClassCastException: int cannot be cast to java.lang.String"},
        {"C++ failure inside the method", [] { JavaClass(TestClass).CallStatic<int>("explode"); },
         "java.lang.RuntimeException: kaboom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Thrown(c.call), c.message);
    }
}

TEST_F(JavaRegistryTest, NullFitsEveryReferenceParameter)
{
    // Null is accepted where a String is wanted, and the C++ function sees it as empty text, so
    // "hello " comes back with nothing after the space.
    EXPECT_EQ(JavaClass(TestClass).CallStatic<std::string>("greet", nullptr), "hello ");
}

TEST_F(JavaRegistryTest, FailNextFailsOnceThenTheMethodRunsAgain)
{
    // Failures for the same method queue up in the order given, and each call uses up one. The
    // first two calls throw, and the third reaches the real method: 1 + 1 = 2.
    JavaRegistry::FailNext(TestClass, "add", "java.lang.IllegalStateException: not now");
    JavaRegistry::FailNext(TestClass, "add", "java.lang.IllegalStateException: still not");
    const JavaClass sample(TestClass);
    EXPECT_EQ(Thrown([&] { sample.CallStatic<int>("add", 1, 1); }), "java.lang.IllegalStateException: not now");
    EXPECT_EQ(Thrown([&] { sample.CallStatic<int>("add", 1, 1); }), "java.lang.IllegalStateException: still not");
    EXPECT_EQ(sample.CallStatic<int>("add", 1, 1), 2);
    EXPECT_EQ(sample.CallStatic<std::string>("greet", "x"), "hello x") << "other methods are untouched";
}

TEST_F(JavaRegistryTest, FailAlwaysLastsUntilCleared)
{
    // A failure is tied to a class name and a member name, so the same call covers a static field
    // and an instance method. CounterClass is matched by the name its object carries; the test
    // registers no class for it.
    JavaRegistry::FailAlways(TestClass, "VERSION", "java.lang.Error: field");
    JavaRegistry::FailAlways(CounterClass, "add", "java.lang.Error: counter");
    const JavaObject counter(MakeCounter());
    // Repeated because a failure that lasts for a single call would pass the first round.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Thrown([] { JavaClass(TestClass).GetStatic<std::string>("VERSION"); }), "java.lang.Error: field");
        EXPECT_EQ(Thrown([&] { counter.Call<int>("add", 1); }), "java.lang.Error: counter");
    }
    JavaRegistry::ClearFailures();
    EXPECT_EQ(JavaClass(TestClass).GetStatic<std::string>("VERSION"), "1.0");
    EXPECT_EQ(counter.Call<int>("add", 1), 1) << "the failed calls never reached the object";
}

TEST_F(JavaRegistryTest, AnInjectedFailureNeedsAMethodThatExists)
{
    // The lookup comes before the injected failure, so a method that is not there still reports
    // NoSuchMethodError instead of the injected text.
    JavaRegistry::FailAlways(TestClass, "GetOAID", "java.lang.Error: injected");
    EXPECT_EQ(Thrown([] { JavaClass(TestClass).CallStatic<std::string>("GetOAID"); }), "java.lang.NoSuchMethodError: GetOAID");
}

TEST_F(JavaRegistryTest, JournalWritesOneLinePerCallWithItsOutcome)
{
    // Building the JavaClass adds no line, so the three calls below make exactly three.
    const JavaClass sample(TestClass);
    EXPECT_EQ(sample.CallStatic<int>("add", 2, 3), 5);
    EXPECT_EQ(Thrown([&] { sample.CallStatic("lost"); }), "java.lang.NoSuchMethodError: lost");
    EXPECT_EQ(sample.GetStatic<std::string>("VERSION"), "1.0");

    const std::vector<engine::Json> lines = bridge.Journal();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "static");
    EXPECT_EQ(lines[0]["class"], TestClass);
    EXPECT_EQ(lines[0]["member"], "add");
    // Arguments are written as text whatever their type: the ints 2 and 3 become "2" and "3".
    EXPECT_EQ(lines[0]["args"], engine::Json::parse(R"(["2", "3"])"));
    EXPECT_EQ(lines[0]["outcome"], "returned");
    EXPECT_EQ(lines[0]["result"], "5");
    EXPECT_EQ(lines[0]["thread"], "main");
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
    // A line carries either a result or an exception, so a reader must look at outcome before
    // asking for one of them.
    EXPECT_EQ(lines[1]["outcome"], "threw");
    EXPECT_EQ(lines[1]["exception"], "java.lang.NoSuchMethodError: lost");
    EXPECT_FALSE(lines[1].contains("result"));
    EXPECT_EQ(lines[2]["kind"], "field");
    EXPECT_EQ(lines[2]["member"], "VERSION");
    EXPECT_EQ(lines[2]["result"], "1.0");
    EXPECT_EQ(JavaRegistry::JournalPath(), bridge.Folder() / "java-bridge.jsonl");
}

TEST_F(JavaRegistryTest, JournalMasksTheValuesOfPersonalMethods)
{
    // The mask keeps the first four characters and gives the full length. The 16 characters of the
    // id become 9774***(16), and with the 7 of "-answer" the result becomes 9774***(23). The
    // caller still gets the full value.
    EXPECT_EQ(JavaClass(TestClass).CallStatic<std::string>("secret", "979b70e444b86aa5"), "979b70e444b86aa5-answer");
    // The same value goes to a method not listed as personal, so that list alone makes the
    // difference.
    EXPECT_EQ(JavaClass(TestClass).CallStatic<std::string>("greet", "979b70e444b86aa5"), "hello 979b70e444b86aa5");
    const std::vector<engine::Json> lines = bridge.Journal();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["args"], engine::Json::parse(R"j(["9774***(16)"])j"));
    EXPECT_EQ(lines[0]["result"], "9774***(23)");
    EXPECT_EQ(lines[1]["args"], engine::Json::parse(R"(["9774d56d682e549c"])")) << "only personal methods are masked";
    // The whole line is searched, so the value would be found in whichever field it turned up.
    const std::string journalText = lines[0].dump();
    EXPECT_EQ(journalText.find("d56d682e"), std::string::npos);
}

TEST_F(JavaRegistryTest, ResetForgetsClassesAndFailures)
{
    // Set before Reset and never cleared: if it survived, the call after registering again would
    // throw instead of returning 3.
    JavaRegistry::FailAlways(TestClass, "add", "java.lang.Error: x");
    JavaRegistry::Reset();
    EXPECT_FALSE(JavaRegistry::IsRegistered(TestClass));
    JavaRegistry::Register(SampleClass());
    EXPECT_EQ(JavaClass(TestClass).CallStatic<int>("add", 1, 2), 3);
}

TEST_F(JavaRegistryTest, RegisteringAgainReplacesTheClass)
{
    // The old definition is replaced as a whole, not merged. add now multiplies, 2 * 3 = 6 where
    // the sample gives 5, and greet is gone because the replacement does not define it.
    JavaClassDef replacement{.name = TestClass};
    replacement.staticMethods["add"] = JavaMethodOf([](int a, int b) { return a * b; });
    JavaRegistry::Register(std::move(replacement));
    EXPECT_EQ(JavaClass(TestClass).CallStatic<int>("add", 2, 3), 6);
    EXPECT_EQ(Thrown([] { JavaClass(TestClass).CallStatic<std::string>("greet", "x"); }), "java.lang.NoSuchMethodError: greet");
}
