#include "stocklib/documents/w_rck_rckdxz.h"

#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"

namespace vq {

namespace {

struct TypeList {
    const char *types;
    const char *layout;
    const char *headings;   // "object=text" pairs, separated by ";"
};

const TypeList kLists[] = {
    {"01", "d_rckzd_jz", ""},
    {"02", "d_kcgl_rckzd_cgrk", ""},
    {"03", "d_kcgl_rckzd_thck", ""},
    {"04", "d_kcgl_rckzd_llck", ""},
    {"05", "d_kcgl_rckzd_llck", "fds_rckdbh_t=入库单号;fdd_rckrq_t=入库日期;fds_llr_t=退还人"},
    {"06 07", "d_rckzd_zlck", ""},
    {"09", "d_rckzd_wldb", ""},
    {"12", "d_rckzd_jz", "fds_rckdbh_t=报损单号;fdd_rckrq_t=报损日期;fds_bz_t=报损原因"},
};

} // namespace

w_rck_rckdxz::w_rck_rckdxz() : ui::wroot_sheet(QStringLiteral("w_rck_rckdxz"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("入出库单选择"));
    setSize(3000, 1500);
    setFixedSize(size());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_kcgl_rckzd_thck"));
    dw_1->setPosition(20, 20, 2950, 1260);
    pb_5 = new uo_cmd_pic(this, QStringLiteral("pb_5"), QStringLiteral("退出(&E)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));
    pb_5->setPosition(2670, 1320, 300, 110);
    pb_1 = new uo_cmd_pic(this, QStringLiteral("pb_1"), QStringLiteral("确定(&O)"), QStringLiteral(".\\bmp\\cmd\\ok.gif"));
    pb_1->setPosition(2340, 1320, 300, 110);

    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0) {
            dw_1->setRow(a.value(2).toInt());
            pb_1->click();
        }
        return 0;
    });
    pb_1->on(QStringLiteral("clicked"), [this] {
        const int row = dw_1->getRow();
        if (row >= 1 && row <= dw_1->rowCount())
            closeWithReturn(dw_1->getItemString(row, QStringLiteral("fds_rckdbm")).trimmed());
    });
    pb_5->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    // Closed by its frame: no choice.
    on(QStringLiteral("close"), [] {
        if (message().StringParm.isNull())
            message().StringParm = QString();
    });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_rck_rckdxz::opened()
{
    const QString parm = message().StringParm;
    const QString type = parm.left(2);
    const QString search = parm.mid(2);
    message().StringParm = QString();
    for (const TypeList &l : kLists) {
        if (!QString::fromLatin1(l.types).split(u' ').contains(type))
            continue;
        dw_1->setDataObject(QString::fromLatin1(l.layout));
        for (const QString &pair : QString::fromUtf8(l.headings).split(u';', Qt::SkipEmptyParts))
            dw_1->setObjectProperty(pair.section(u'=', 0, 0), QStringLiteral("Text"), pair.section(u'=', 1));
        break;
    }
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    if (search.isEmpty()) {
        f_setwhere(dw_1, QStringLiteral("fds_rcklx = ? and fdb_fhbz = 0"), {type});
    } else if (search == QStringLiteral("全部")) {
        f_setwhere(dw_1, QStringLiteral("fds_rcklx = ? and fdb_fhbz = 1"), {type});
    } else {
        const BoundCondition number = containsPattern(QStringLiteral("fds_rckdbh"), search);
        f_setwhere(dw_1, QStringLiteral("fds_rcklx = ? and fdb_fhbz = 1 and ") + number.sql, QVariantList{type} + number.values);
    }
}

VQ_REGISTER_WINDOW(w_rck_rckdxz);

} // namespace vq
