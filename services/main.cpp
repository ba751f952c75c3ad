// bubbles-services: the local stand-ins of the neighbouring servers, for tests and for playing
// on one machine. Prints "listening on <port>" as its first line and serves until SIGTERM or
// SIGINT.

#include "services/ServicesOptions.h"
#include "services/ServicesServer.h"

#include "engine/core/Log.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

namespace {

int Serve(const services::ServicesSettings& settings)
{
    // The signals are taken by one waiting thread rather than a handler, so stopping the server
    // runs as ordinary code. Blocked before any thread starts, so every thread inherits it. A
    // shell starts background commands with SIGINT ignored, and an ignored signal never reaches
    // sigwait, so the default disposition comes back first.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    services::ServicesServer server(settings);
    if (!server.Bind()) return 1;
    std::cout << "listening on " << server.Port() << std::endl;

    std::thread waiter([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.Stop();
    });
    const bool served = server.Run();
    pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter when Run ended by itself
    waiter.join();
    return served ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        std::string error;
        const auto settings = services::ParseServicesOptions(args, error);
        if (!settings) {
            std::cerr << error << "\n" << services::ServicesUsage << "\n";
            return 2;
        }
        return Serve(*settings);
    } catch (const std::exception& failure) {
        engine::LogError("services: stopped by an unexpected error: ", failure.what());
        return 1;
    }
}
