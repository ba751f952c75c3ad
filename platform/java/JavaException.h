#pragma once
// What a Java call throws when the Java side fails: an unknown class, method or field, wrong
// argument types, or an exception of the Java code itself. The text reads as Java's would
// ("java.lang.NoSuchMethodError: GetOAID"). Callers catch it at the bridge and turn it into a
// result; it never travels further.

#include <stdexcept>
#include <string>

namespace platform::java {

class JavaException : public std::runtime_error {
public:
    explicit JavaException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform::java
