#include <gtest/gtest.h>

#include "framework/core/BureauOrigin.h"

namespace {

// What scripts/with-bureau hands the client ("https://127.0.0.1:<port>") is taken as it is; anything
// that could send a request elsewhere than to a host and port over https is refused with its reason.
TEST(BureauOrigin, AnHttpsHostAndPortIsTakenAndAnythingElseRefusedWithItsReason) {
    const struct {
        const char* text;
        const char* origin;  // null: refused
        const char* reason;
    } cases[] = {
        {"https://127.0.0.1:18443", "https://127.0.0.1:18443", ""},
        {" HTTPS://localhost:1/ ", "https://localhost:1", ""},
        {"https://bureau.example.cn:65535", "https://bureau.example.cn:65535", ""},
        {"https://[::1]:18443", "https://[::1]:18443", ""},
        {"http://127.0.0.1:18443", nullptr, "只接受https地址"},
        {"127.0.0.1:18443", nullptr, "只接受https地址"},
        {"https://127.0.0.1", nullptr, "缺少端口"},
        {"https://[::1]", nullptr, "缺少端口"},
        {"https://127.0.0.1:0", nullptr, "端口应为1至65535之间的数字"},
        {"https://127.0.0.1:65536", nullptr, "端口应为1至65535之间的数字"},
        {"https://127.0.0.1:-1", nullptr, "端口应为1至65535之间的数字"},
        {"https://127.0.0.1:18443x", nullptr, "端口应为1至65535之间的数字"},
        {"https://127.0.0.1:", nullptr, "端口应为1至65535之间的数字"},
        {"https://127.0.0.1:18443/sbzs", nullptr, "地址中只能有主机和端口"},
        {"https://user@127.0.0.1:18443", nullptr, "地址中只能有主机和端口"},
        {"https://127.0.0.1:18443?x=1", nullptr, "地址中只能有主机和端口"},
        {"https://:18443", nullptr, "主机名不正确"},
        {"https://bad..host:18443", nullptr, "主机名不正确"},
        {"https://-host:18443", nullptr, "主机名不正确"},
        {"https://ho_st:18443", nullptr, "主机名不正确"},
    };
    for (const auto& c : cases) {
        std::string error = "left over";
        const std::optional<std::string> origin = kwo::ParseBureauOrigin(c.text, error);
        if (c.origin) {
            EXPECT_EQ(origin, std::optional<std::string>(c.origin)) << c.text;
            EXPECT_EQ(error, "") << c.text;
        } else {
            EXPECT_EQ(origin, std::nullopt) << c.text;
            EXPECT_EQ(error, std::string("环境变量KWO_BUREAU_URL的值[") + c.text + "]不是税务局服务的地址：" +
                                 c.reason + "（应为https://主机:端口，例如https://127.0.0.1:18443）。")
                << c.text;
        }
    }
}

}  // namespace
