/*
 * Posts framed error reports to a local service and checks which it keeps, refuses or fails on
 * purpose. Framed builds the two wire forms, Unframe is tested on them directly, and the second
 * test sends them over HTTP while switching faults on and off.
 */
#include "services/ErrorReportService.h"

#include "engine/net/HttpClient.h"
#include "tests/support/LocalServices.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using services::ErrorReportService;

// As the game frames its reports: short ones end in four zero bytes; long ones are 00 00, the
// framed length as 32-bit big-endian, the report and 00 00.
std::string Framed(const std::string& report)
{
    // The limit applies to the framed size, so 32763 bytes is the longest report in the short
    // form.
    if (report.size() + 4 < 32768) return report + std::string(4, '\0');
    // Counts the whole frame: 2 zero bytes, 4 of length, the report and 2 more zeros. For 40000
    // bytes this is 40008, written as 00 00 9C 48.
    const std::size_t total = report.size() + 8;
    std::string frame(2, '\0');
    for (int shift = 24; shift >= 0; shift -= 8) frame += static_cast<char>((total >> shift) & 0xFF);
    return frame + report + std::string(2, '\0');
}

TEST(ErrorReportServiceTest, UnframesBothFormsAndRefusesBrokenFrames)
{
    struct Case {
        const char* name;
        std::string body;
        std::optional<std::string> report;
    };
    const std::string longReport(40000, 'r');
    std::string badLength = Framed(longReport);
    // Changes the last length byte from 0x48 to 0x47, so the frame claims 40007 bytes and has
    // 40008.
    badLength[5] = 0x47;
    // An empty report in a valid frame is a report with no text, while an empty body is no frame
    // at all.
    const Case cases[] = {
        {"short", Framed("APPIdentifier:x\nErrorCondition:boom\n"), "APPIdentifier:x\nErrorCondition:boom\n"},
        {"long", Framed(longReport), longReport},
        {"empty report", Framed(""), ""},
        {"no trailer", "report", std::nullopt},
        {"long with a wrong length", badLength, std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorReportService::Unframe(c.body), c.report);
    }
}

TEST(ErrorReportServiceTest, KeepsReportsOnBothPathsAndPlaysItsFaults)
{
    testing_support::LogCapture log;
    testing_support::LocalServices local;
    ASSERT_TRUE(local.IsRunning());
    engine::HttpClient client;
    const auto post = [&](const std::string& path, const std::string& body) {
        return client.SendBlocking({.method = engine::HttpMethod::Post, .url = local.BaseUrl() + path, .body = body,
                                    .timeoutSeconds = 5});
    };
    EXPECT_EQ(post("/QuorvelError", Framed("first")).status, 200);
    // A doubled slash in the path must reach the same service.
    EXPECT_EQ(post("//QuorvelError", Framed("second")).status, 200);
    EXPECT_EQ(post("/QuorvelError", "not framed").status, 400);

    local.ErrorReports().SetFault({.mode = services::EventMode::Fail, .status = 502});
    EXPECT_EQ(post("/QuorvelError", Framed("while failing")).status, 502);
    local.ErrorReports().SetFault({.mode = services::EventMode::Close});
    // The connection closes without a proper answer, so there is no particular status to expect.
    EXPECT_FALSE(post("/QuorvelError", Framed("cut off")).IsSuccess());
    local.ErrorReports().SetFault({});

    EXPECT_EQ(local.ErrorReports().Reports(), (std::vector<std::string>{"first", "second"}));
    // Every post counts: two kept, one malformed and two that met a fault. The last two were
    // framed well, so they are neither kept nor counted as malformed.
    EXPECT_EQ(local.ErrorReports().Attempts(), 5);
    EXPECT_EQ(local.ErrorReports().Malformed(), 1);
}

} // namespace
