#include "services/ServicesServer.h"

#include "services/ConfigService.h"
#include "services/ErrorReportService.h"
#include "services/EventService.h"
#include "services/Loopback.h"
#include "services/TrackService.h"
#include "services/RewardService.h"

#include "engine/core/Log.h"

#include <httplib.h>
#include <sys/socket.h>

#include <thread>
#include <utility>

namespace services {

namespace {

constexpr std::size_t MaxRequestBytes = 16 * 1024 * 1024;

} // namespace

ServicesServer::ServicesServer(ServicesSettings servicesSettings)
    : settings(std::move(servicesSettings)),
      config(std::make_unique<ConfigService>(settings.dataFolder)),
      events(std::make_unique<EventService>()),
      errorReports(std::make_unique<ErrorReportService>()),
      track(std::make_unique<TrackService>(settings.dataFolder)),
      rewards(std::make_unique<RewardService>(settings.dataFolder)),
      server(std::make_unique<httplib::Server>())
{
    server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        // Anyone who can reach a control path could switch the services' behaviour.
        if (request.path.starts_with("/control/") && !IsLoopbackAddress(request.remote_addr)) {
            response.status = 403;
            response.set_content("control is for this machine only\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // The library's default also sets SO_REUSEPORT, which would let a second instance share a
    // fixed port with a running one and take half its requests; reusing the address is enough.
    server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // Answers are written as headers then body; without this, a reused connection waits for the
    // peer's delayed acknowledgement (about 40 ms) between the two.
    server->set_tcp_nodelay(true);
    // Idle keep-alive connections hold a worker until this runs out, and Stop() waits for them.
    server->set_keep_alive_timeout(1);
    server->set_keep_alive_max_count(1000);
    // No request of any service needs more; a larger body is refused (413) before it is held
    // in memory.
    server->set_payload_max_length(MaxRequestBytes);
    config->Register(*server);
    events->Register(*server);
    errorReports->Register(*server);
    track->Register(*server);
    rewards->Register(*server);
}

ServicesServer::~ServicesServer() { Stop(); }

bool ServicesServer::Bind()
{
    if (settings.port < 0 || settings.port > 65535) {
        engine::LogError("services: port ", settings.port, " is out of range");
        return false;
    }
    if (settings.port == 0) {
        const int bound = server->bind_to_any_port(settings.bindAddress);
        if (bound > 0) port = bound;
    } else if (server->bind_to_port(settings.bindAddress, settings.port)) {
        port = settings.port;
    }
    if (port == 0) {
        engine::LogError("services: cannot listen on ", settings.bindAddress, " port ", settings.port);
        return false;
    }
    engine::LogInfo("services: listening on ", settings.bindAddress, " port ", port);
    return true;
}

bool ServicesServer::Run()
{
    isInRun = true;
    const bool served = !isStopRequested && port != 0 && server->listen_after_bind();
    isInRun = false;
    return served || isStopRequested;
}

void ServicesServer::Stop()
{
    isStopRequested = true;
    config->Shutdown();
    events->Shutdown();
    errorReports->Shutdown();
    track->Shutdown();
    rewards->Shutdown();
    // The server can only be stopped once it runs; Run() itself checks the request first.
    while (isInRun && !server->is_running()) std::this_thread::yield();
    if (server->is_running() && !isStopped.exchange(true)) server->stop();
}

} // namespace services
