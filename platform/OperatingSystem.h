#pragma once
// The description of the operating system the program runs on ("Linux 6.1.0-18-amd64 x86_64"),
// what the phone build would report as its system description. Any thread.

#include <string>

namespace platform {

// The kernel's name, release and machine; "Linux" alone when the system does not say.
[[nodiscard]] std::string OperatingSystemDescription();

} // namespace platform
