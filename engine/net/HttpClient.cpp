/*
 * Runs requests side by side on one curl multi handle, or singly on the calling thread. Send pairs
 * a transfer with its operation in pending; Poll drops the cancelled ones, lets curl work, then
 * completes those that finished. An entry's easy handle is taken out of the multi handle before
 * its transfer is destroyed. The settings are the state shared between threads, and a mutex guards
 * them.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/HttpTransfer.h"

#include "engine/scene/World.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

namespace engine {

void HttpClient::MultiDeleter::operator()(void* handle) const { curl_multi_cleanup(handle); }

HttpClient::HttpClient(HttpClientSettings clientSettings)
    : settings(std::move(clientSettings)), self(std::make_shared<HttpClient*>(this))
{
    InitHttpTransfers();
    multi.reset(curl_multi_init());
}

HttpClient::~HttpClient()
{
    // The easy handles leave the multi handle while both still exist. An operation that is already
    // done is not completed a second time.
    for (Pending& entry : pending) {
        curl_multi_remove_handle(multi.get(), entry.transfer->Easy());
        if (!entry.operation->IsDone()) entry.operation->Complete(entry.transfer->Fail("client closed"));
    }
    pending.clear();
}

void HttpClient::Attach(World& world)
{
    // The hook needs its own id to remove itself, but the id is known only once AddLateHook
    // returns; the shared int lets it be filled in afterwards.
    auto hookId = std::make_shared<int>(0);
    *hookId = world.AddLateHook([client = std::weak_ptr<HttpClient*>(self), hookId, &world] {
        if (const auto alive = client.lock()) {
            (*alive)->Poll();
        } else {
            world.RemoveHook(*hookId);  // the world copies a hook before calling it
        }
    });
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequestDef def)
{
    auto operation = HttpOperation::Make();
    auto transfer = std::make_unique<HttpTransfer>(def, Settings());
    if (!transfer->SetupError().empty()) {
        // The caller still gets an operation, already complete, and it never enters pending.
        operation->Complete(transfer->Fail(transfer->SetupError()));
        return operation;
    }
    if (!multi || curl_multi_add_handle(multi.get(), transfer->Easy()) != CURLM_OK) {
        operation->Complete(transfer->Fail("the transfer could not be started"));
        return operation;
    }
    pending.push_back({std::move(transfer), operation});
    return operation;
}

void HttpClient::Poll()
{
    // Cancelled requests go first, so curl does no more work for them and CompleteFinished cannot
    // complete them.
    DropCancelled();
    if (pending.empty()) return;
    int running = 0;
    curl_multi_perform(multi.get(), &running);
    CompleteFinished();
}

void HttpClient::DropCancelled()
{
    std::erase_if(pending, [&](const Pending& entry) {
        if (!entry.operation->IsCancelled()) return false;
        curl_multi_remove_handle(multi.get(), entry.transfer->Easy());
        entry.transfer->LogCancelled();
        return true;
    });
}

void HttpClient::CompleteFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with the handle's removal, so take what it says first.
        void* const easy = message->easy_handle;
        const CURLcode result = message->data.result;
        // curl reports only the easy handle, so the entry is looked up by it.
        const auto found = std::ranges::find_if(pending, [&](const Pending& entry) {
            return entry.transfer->Easy() == easy;
        });
        if (found == pending.end()) continue;
        curl_multi_remove_handle(multi.get(), easy);
        // The entry leaves pending before Complete is called, so whatever completion sets off may
        // call Send, which can reallocate the vector, without upsetting this loop.
        Pending finished = std::move(*found);
        pending.erase(found);
        finished.operation->Complete(finished.transfer->Finish(result));
    }
}

HttpResponse HttpClient::SendBlocking(const HttpRequestDef& def) const
{
    // Uses a transfer of its own and touches neither multi nor pending, which belong to the main
    // thread.
    HttpTransfer transfer(def, Settings());
    if (!transfer.SetupError().empty()) return transfer.Fail(transfer.SetupError());
    const CURLcode result = curl_easy_perform(transfer.Easy());
    return transfer.Finish(result);
}

void HttpClient::SetCaFile(std::filesystem::path caFile)
{
    const std::lock_guard lock(settingsMutex);
    settings.caFile = std::move(caFile);
}

HttpClientSettings HttpClient::Settings() const
{
    // Returns a copy made under the lock, so a transfer being set up on another thread never sees
    // caFile half changed.
    const std::lock_guard lock(settingsMutex);
    return settings;
}

} // namespace engine
