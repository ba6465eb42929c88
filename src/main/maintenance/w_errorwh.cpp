// The error log's browser.
#include "main/maintenance/log_browser.h"

namespace vq {

class w_errorwh : public log_browser {
    Q_OBJECT
public:
    w_errorwh()
        : log_browser({QStringLiteral("w_errorwh"), QStringLiteral("系统出错日志维护"), QStringLiteral("出错日志"), QStringLiteral("d_errmsg"),
                       QStringLiteral("tb_gy_errmsg"), QStringLiteral("05_06"), QStringLiteral("你确实要删除吗？"),
                       QStringLiteral("err_time"), QStringLiteral("err_cname"),
                       {{QStringLiteral("err_time_t"), QStringLiteral("err_time")},
                        {QStringLiteral("err_num_t"), QStringLiteral("err_num")},
                        {QStringLiteral("err_object_t"), QStringLiteral("err_object")}}})
    {
    }
};

VQ_REGISTER_WINDOW(w_errorwh);

} // namespace vq

#include "w_errorwh.moc"
