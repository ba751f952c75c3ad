#pragma once
// The HTTP client the game's modules send through, set by the program (tests set their own).
// Not owned. Main thread.

namespace engine {
class HttpClient;
}

namespace framework {

class GameHttp {
public:
    static void Use(engine::HttpClient* client) { current = client; }
    // nullptr while none is set: requests then fail at once.
    static engine::HttpClient* Client() { return current; }

private:
    static inline engine::HttpClient* current = nullptr;
};

} // namespace framework
