#pragma once
// What came back from one request. `ok` means an answer arrived, whatever its status; when it
// is false, `error` says why (refused, timed out, cancelled, too large, not allowed).

#include "engine/net/HttpRequestDef.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpResponse {
    bool ok = false;
    int status = 0;          // 0 when no answer arrived
    std::string body;
    HttpHeaders headers;     // of the last answer when redirects were followed
    std::string error;       // empty when ok
    double seconds = 0;      // from Send to completion

    // An answer with a 2xx status.
    bool IsSuccess() const { return ok && status >= 200 && status < 300; }
    // The first header of that name, compared without regard to case.
    std::optional<std::string> Header(std::string_view name) const;
};

} // namespace engine
