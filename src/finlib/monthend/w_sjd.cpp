// The date-range dialog "时间段选择": two date pickers starting at the server's date; "确定(O)"
// answers the start and the end as "yyyy-mm-dd" joined without a separator (20 characters),
// "取消(&C)", Esc and the close box the empty string. It checks nothing: an end before the start
// is handed back as chosen. The hand-in query and the visitor list open it by name.
#include "fun/globals.h"
#include "main/kit/uo_comctl_datetime.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_sjd : public ui::wroot_response {
public:
    w_sjd() : ui::wroot_response(QStringLiteral("w_sjd"))
    {
        setTitle(QStringLiteral("时间段选择"));
        setSize(1180, 560);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));
        st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("开始日期："));
        st_1->setPosition(60, 84, 300, 64);
        uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
        uo_1->setPosition(370, 68, 640, 88);
        st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("终止日期："));
        st_2->setPosition(60, 224, 300, 64);
        uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
        uo_2->setPosition(370, 208, 640, 88);
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(O)"));
        cb_1->setPosition(370, 380, 300, 96);
        cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(&C)"));
        cb_2->setPosition(710, 380, 300, 96);
        cb_2->setCancelButton(true);

        on(QStringLiteral("open"), [this] { setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico")); });
        cb_1->on(QStringLiteral("clicked"), [this] {
            const QString format = QStringLiteral("yyyy-MM-dd");
            closeWithReturn(uo_1->iuodatetime.of_getdatetime().toString(format)
                            + uo_2->iuodatetime.of_getdatetime().toString(format));
        });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
        // The close box answers no range too, never what an earlier dialog left.
        on(QStringLiteral("close"), [] { message().StringParm.clear(); });
    }

    ui::StaticText *st_1;
    uo_comctl_datetime *uo_1;
    ui::StaticText *st_2;
    uo_comctl_datetime *uo_2;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
};

VQ_REGISTER_WINDOW(w_sjd);

} // namespace vq
