#pragma once
// The implementation behind a JavaObject: the Java class name and the table of its instance
// methods. Held by shared_ptr through every JavaObject that refers to it. The table is filled
// while the object is built and only read afterwards, so calls may come from any thread.

#include "platform/java/JavaMethod.h"

#include <set>
#include <string>
#include <string_view>

namespace platform::java {

enum class Privacy { Plain, Personal };

class JavaInstance {
public:
    explicit JavaInstance(std::string name, JavaMethodTable table = {});
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;
    virtual ~JavaInstance() = default;

    const std::string& ClassName() const { return className; }
    // nullptr when the class has no such method.
    const JavaMethod* FindMethod(std::string_view name) const;
    // Whether the method's arguments and result are personal data (ids, location, keys),
    // which the call journal writes masked.
    bool IsPersonal(std::string_view method) const { return personal.contains(method); }

protected:
    // For the constructors of derived classes; a name given twice keeps the last method.
    void AddMethod(std::string name, JavaMethod method, Privacy privacy = Privacy::Plain);

private:
    std::string className;
    JavaMethodTable methods;
    std::set<std::string, std::less<>> personal;
};

} // namespace platform::java
