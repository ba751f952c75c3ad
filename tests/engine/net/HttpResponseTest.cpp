#include "engine/net/HttpResponse.h"

#include <gtest/gtest.h>

TEST(HttpResponseTest, SuccessIsAnAnswerWithA2xxStatus)
{
    struct Case {
        bool ok;
        int status;
        bool isSuccess;
    };
    const Case cases[] = {
        {true, 200, true}, {true, 299, true}, {true, 199, false}, {true, 300, false},
        {true, 404, false}, {false, 200, false}, {false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ok << " " << c.status);
        EXPECT_EQ((engine::HttpResponse{.ok = c.ok, .status = c.status}).IsSuccess(), c.isSuccess);
    }
}

TEST(HttpResponseTest, HeaderFindsTheFirstOfANameWhateverItsCase)
{
    const engine::HttpResponse response{.headers = {{"Set-Cookie", "a=1"}, {"set-cookie", "b=2"}, {"ETag", "x"}}};
    EXPECT_EQ(response.Header("SET-COOKIE"), "a=1");
    EXPECT_EQ(response.Header("etag"), "x");
    EXPECT_FALSE(response.Header("Content-Length").has_value());
}
