// The login log's browser.
#include "main/maintenance/log_browser.h"

namespace vq {

class w_loginwh : public log_browser {
    Q_OBJECT
public:
    w_loginwh()
        : log_browser({QStringLiteral("w_loginwh"), QStringLiteral("系统登录日志维护"), QStringLiteral("登录日志"),
                       QStringLiteral("d_tb_czy_usesys_log"), QStringLiteral("tb_gy_login"), QStringLiteral("05_07"),
                       QStringLiteral("你确实要删除吗?是/否?"), QStringLiteral("fddenter"), QStringLiteral("fdsczybh"),
                       {{QStringLiteral("fdsczyxm_t"), QStringLiteral("fdsczyxm")},
                        {QStringLiteral("fddenter_t"), QStringLiteral("fddenter")},
                        {QStringLiteral("fdnsno_t"), QStringLiteral("fdnsno")},
                        {QStringLiteral("fdsmemo_t"), QStringLiteral("fdsmemo")}}})
    {
    }
};

VQ_REGISTER_WINDOW(w_loginwh);

} // namespace vq

#include "w_loginwh.moc"
