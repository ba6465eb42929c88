#include "reclib/pickers/w_zl_lrfw.h"

#include "main/kit/save_question.h"

#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "reclib/pickers/range_text.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Units.h"

#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace vq {

namespace {

QFont songti()
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    return f;
}

bool digits(const QString &t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The values a building's rooms of one type hold in a column: texts first in text order, then
// numbers by value, so that runs of numbers come out whole.
QStringList valuesOf(const QString &column, const QString &building, const QString &wylx)
{
    QStringList out;
    auto c = sqlca().open(QStringLiteral("select distinct rtrim(coalesce(%1, '')) from tb_zl_fczlb "
                                         "where fds_dlbm = ? and fdb_scbs = 0 and fds_wylx = ?").arg(column),
                          {building, wylx});
    while (c && c->fetch() == 0)
        out << c->value(0).toString();
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        const bool na = digits(a), nb = digits(b);
        if (na != nb)
            return nb;
        if (na && a.size() != b.size())
            return a.toULongLong() < b.toULongLong() || (a.toULongLong() == b.toULongLong() && a < b);
        return a < b;
    });
    return out;
}

} // namespace

w_zl_lrfw::w_zl_lrfw() : ui::wroot_sheet(QStringLiteral("w_zl_lrfw"), ui::WindowType::Response)
{
    declarePicker(this, "the range chosen is handed back to the opener");
    setMenuClassName(QString());
    setTitle(QStringLiteral("房产资料-录入范围"));
    setSize(2976, 1512);
    setFixedSize(size());
    setFont(songti());

    auto button = [this](const char *name, const QString &text, int x, int y) {
        auto *b = new ui::CommandButton(this, QString::fromLatin1(name), text);
        b->setPosition(x, y, 402, 84);
        return b;
    };
    auto label = [this](const char *name, const QString &text, int x, int y, int w, int h) {
        auto *s = new ui::StaticText(this, QString::fromLatin1(name), text);
        s->setPosition(x, y, w, h);
        s->setWordWrap(h > 64);
        s->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The layout's heights are those of a smaller face: a line is never cut.
        const int need = s->wordWrap() ? s->heightForWidth(s->width()) : s->sizeHint().height();
        if (s->height() < need)
            s->resize(s->width(), need);
        return s;
    };
    auto list = [this](const char *name, int x, int y, int w, int h) {
        auto *d = new ui::DwControl(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setGeometry(ui::units::toPixels(x, y, w, h));
        d->setFrameStyle(QFrame::NoFrame);
        d->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        d->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        d->setDataObject(QStringLiteral("d_zl_pllr_xzxm"));
        d->setTransObject(&sqlca());
        return d;
    };

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("录入范围"));
    gb_1->setPosition(64, 208, 2825, 964);
    cb_4 = button("cb_4", QStringLiteral("插入条件((N)"), 133, 1228);
    cb_3 = button("cb_3", QStringLiteral("清除条件((D)"), 539, 1228);
    st_9 = label("st_9", QStringLiteral("物业类型："), 1769, 88, 288, 64);
    dw_3 = list("dw_3", 2062, 60, 704, 100);
    dw_2 = list("dw_2", 375, 60, 1294, 100);
    st_8 = label("st_8", QStringLiteral("2.你可以同时选择多栋大楼,录入相    同的数据。"), 1984, 904, 896, 112);
    st_7 = label("st_7", QStringLiteral("楼层='1-6'或者(1,3,6,8)"), 2199, 788, 658, 48);
    st_6 = label("st_6", QStringLiteral("房号='1-2'或者(A,B,C)"), 2199, 688, 590, 48);
    st_5 = label("st_5", QStringLiteral("单元='1-3'或者(A,B,C)"), 2199, 592, 590, 48);
    st_4 = label("st_4", QStringLiteral("例如  大楼='AA'"), 2039, 520, 425, 48);
    st_3 = label("st_3", QStringLiteral("1.请在左边的编辑框内选择输入你将   要批量输入的条件。"), 1984, 388, 896, 132);
    st_2 = label("st_2", QStringLiteral("说明： "), 1984, 320, 402, 48);
    cb_2 = button("cb_2", QStringLiteral("关闭(&C)"), 2459, 1228);
    cb_2->setCancelButton(true);
    cb_1 = button("cb_1", QStringLiteral("确定(&O)"), 2053, 1228);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setGeometry(ui::units::toPixels(101, 260, 1874, 884));
    dw_1->setDataObject(QStringLiteral("d_zl_pllr_xzfj"));
    dw_1->setTransObject(&sqlca());
    st_1 = label("st_1", QStringLiteral("管理区域："), 105, 88, 274, 56);
    st_1->setWordWrap(false);
    gb_1->lower();
    // The frame's title stands above the grid, whole, as the style draws it.
    QStyleOptionGroupBox option;
    option.initFrom(gb_1);
    option.text = gb_1->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const int title = gb_1->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, gb_1).bottom() + 1;
    if (gb_1->y() + title > dw_1->y())
        gb_1->setGeometry(gb_1->x(), dw_1->y() - title, gb_1->width(), gb_1->geometry().bottom() + 1 - (dw_1->y() - title));

    // The type list is the project list's form with its drop-down pointed at the property types.
    dw_3->modify(QStringLiteral("fds_xmbm.dddw.name='ddw_wylxb' fds_xmbm.dddw.displaycolumn='fds_lxmc' "
                                "fds_xmbm.dddw.datacolumn='fds_lxbm' fds_xmbm.width=660"));
    dw_2->insertRow(0);
    dw_3->insertRow(0);
    blankRows();

    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() >= 1)
            projectChosen(a.value(2).toString());
        return 0;
    });
    dw_3->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() >= 1)
            typeChosen(a.value(2).toString());
        return 0;
    });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row >= 1 && a.value(1).toString().compare(QLatin1String("fds_dl"), Qt::CaseInsensitive) == 0 && ib_needwylx)
            buildingChosen(row, a.value(2).toString());
        return 0;
    });
    dw_1->on(QStringLiteral("enter"), [this] {
        if (dw_1->rowCount() == 0 || dw_1->getRow() == dw_1->rowCount())
            dw_1->insertRow(0);
        return 0;
    });
    cb_4->on(QStringLiteral("clicked"), [this] { dw_1->scrollToRow(dw_1->insertRow(0)); });
    cb_3->on(QStringLiteral("clicked"), [this] {
        const int row = dw_1->getRow();
        if (row < 1)
            return;
        for (const char *c : {"fds_dl", "fds_dy", "fds_lc", "fds_fh"})
            dw_1->setItem(row, QString::fromLatin1(c), QStringLiteral(""));
    });
    cb_2->on(QStringLiteral("clicked"), [this] {
        message().StringParm = QStringLiteral("gg");
        closeWithReturn(QStringLiteral("gg"));
    });
    cb_1->on(QStringLiteral("clicked"), [this] { ok(); });

    replace(QStringLiteral("open"), [this] { open(); });
    replace(QStringLiteral("closequery"), [this] {
        if (!ib_close)
            message().StringParm = QStringLiteral("gg");
        return 0;
    });
}

dw::DataStore *w_zl_lrfw::child(ui::DwControl *dw, const QString &column)
{
    dw::DataStore *c = nullptr;
    if (dw->dataStore()->getChild(column, c) != 1 || !c)
        return nullptr;
    c->setTransObject(&sqlca());
    return c;
}

void w_zl_lrfw::open()
{
    setIcon(QStringLiteral("bmp\\vq2.ico"));
    QString mode = message().StringParm;
    QString preset;
    for (const QString &head : {QStringLiteral("抄表生成"), QStringLiteral("抄表查询"), QStringLiteral("应收款查询")}) {
        if (mode.startsWith(head) && mode.size() > head.size()) {
            preset = mode.right(6);
            mode = head;
            break;
        }
    }
    setTitle(mode);
    ib_needwylx = true;
    if (mode == QStringLiteral("确定房屋调整范围")) {
        il_dylx = 1;
    } else if (mode == QStringLiteral("批量录入")) {
        il_dylx = 0;
    } else if (mode == QStringLiteral("抄表查询") || mode == QStringLiteral("应收款查询")) {
        il_dylx = 1;
        ib_needwylx = false;
    } else if (mode == QStringLiteral("抄表生成")) {
        il_dylx = 1;
        ib_needwylx = false;
        dw_2->setEnabled(false);
    } else if (mode == QStringLiteral("封房处理")) {
        il_dylx = 2;
    }

    // Granted projects that have live rooms, by project number.
    dw::DataStore *projects = child(dw_2, QStringLiteral("fds_xmbm"));
    if (!projects)
        return;
    const BoundCondition granted = projectScope(QStringLiteral("fds_xmbm"), gs_czybm);
    gf_setwhere(projects, QStringLiteral("fds_xmbm in (select fds_xmbm from tb_zl_fczlb where fdb_scbs = 0) and ") + granted.sql,
                granted.values);
    projects->setSort(QStringLiteral("fds_xmdm A"));
    projects->sort();
    if (!preset.isEmpty()) {
        bool held = false;
        for (int r = 1; r <= projects->rowCount() && !held; ++r)
            held = projects->getItemString(r, QStringLiteral("fds_xmbm")).trimmed() == preset.trimmed();
        if (!held) {
            ui::messageBox(gs_ts, QStringLiteral("你没有该管理区域的权限!"));
            closeWithReturn(QStringLiteral("gg"));
            return;
        }
    }
    if (projects->rowCount() > 0) {
        const QString code = preset.isEmpty() ? projects->getItemString(1, QStringLiteral("fds_xmbm")).trimmed() : preset;
        dw_2->setItem(1, QStringLiteral("fds_xmbm"), code);
        projectChosen(code);
    }
    st_1->setFocus();
}

void w_zl_lrfw::projectChosen(const QString &code)
{
    is_xmbm = code;
    if (!ib_needwylx) {
        st_9->hide();
        dw_3->hide();
        wf_xsdl(1);
        return;
    }
    QString first;
    if (dw::DataStore *types = child(dw_3, QStringLiteral("fds_xmbm"))) {
        gf_setwhere(types, QStringLiteral("fds_lxbm in (select fds_wylx from tb_zl_fczlb where fds_xmbm = ? and fdb_scbs = 0)"),
                    {is_xmbm});
        types->setSort(QStringLiteral("fds_lxbm A"));
        types->sort();
        if (types->rowCount() > 0)
            first = types->getItemString(1, QStringLiteral("fds_lxbm")).trimmed();
    }
    dw_3->setItem(1, QStringLiteral("fds_xmbm"), first);
    typeChosen(first);
}

void w_zl_lrfw::typeChosen(const QString &code)
{
    is_wylx = code;
    wf_xsdl(0);
}

void w_zl_lrfw::wf_xsdl(int ai_bz)
{
    QString sql = QStringLiteral("fdb_scbs = 0 and fds_dlbm in (select fds_dlbm from tb_zl_fczlb where fds_xmbm = ? and fdb_scbs = 0");
    QVariantList values{is_xmbm};
    if (ai_bz == 0) {
        sql += QStringLiteral(" and fds_wylx = ?");
        values << is_wylx;
    }
    sql += QLatin1Char(')');
    dw::DataStore *buildings = child(dw_1, QStringLiteral("fds_dl"));
    if (!buildings)
        return;
    gf_setwhere(buildings, sql, values);
    buildings->setSort(QStringLiteral("fds_dldm A"));
    buildings->sort();
    // After the list, so that the editor the new rows bring offers the new buildings.
    blankRows();
}

void w_zl_lrfw::blankRows()
{
    dw_1->reset();
    for (int n = 0; n <= 10; ++n)
        dw_1->insertRow(0);
}

void w_zl_lrfw::buildingChosen(int row, const QString &building)
{
    dw_1->setItem(row, QStringLiteral("fds_dy"), wf_xmhc(valuesOf(QStringLiteral("fds_dyhm"), building, is_wylx)));
    dw_1->setItem(row, QStringLiteral("fds_lc"), wf_xmhc(valuesOf(QStringLiteral("fds_fclc"), building, is_wylx)));
    dw_1->setItem(row, QStringLiteral("fds_fh"), wf_xmhc(valuesOf(QStringLiteral("fds_fchm"), building, is_wylx)));
}

bool w_zl_lrfw::wf_range(str_room_range &out)
{
    out = {};
    out.project = is_xmbm;
    if (ib_needwylx)
        out.wylx = is_wylx;
    dw::DataStore *ds = dw_1->dataStore();
    for (int row = 1; row <= dw_1->rowCount(); ++row) {
        if (ds->getItemStatus(row, 0) == dw::ItemStatus::New)
            continue;
        const QString dl = dw_1->getItemString(row, QStringLiteral("fds_dl")).trimmed();
        QString text[3];
        const char *columns[3] = {"fds_dy", "fds_lc", "fds_fh"};
        const QString headers[3] = {QStringLiteral("单元"), QStringLiteral("楼层"), QStringLiteral("房号")};
        for (int i = 0; i < 3; ++i)
            text[i] = dw_1->getItemString(row, QString::fromLatin1(columns[i]));
        if (dl.isEmpty() && text[0].isEmpty() && text[1].isEmpty() && text[2].isEmpty())
            continue;
        QStringList *lists[3];
        str_room_range::Row r;
        lists[0] = &r.units;
        lists[1] = &r.floors;
        lists[2] = &r.numbers;
        r.building = dl;
        for (int i = 0; i < 3; ++i) {
            const RangeValues v = wf_xmjx(text[i]);
            if (!v.ok()) {
                ui::messageBox(gs_ts, QStringLiteral("第%1行%2：%3").arg(row).arg(headers[i], v.error));
                return false;
            }
            *lists[i] = v.values;
        }
        r.noUnit = r.units.isEmpty() && !(text[1].isEmpty() && text[2].isEmpty());
        out.rows << r;
    }
    return true;
}

void w_zl_lrfw::ok()
{
    if (is_xmbm.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择要批量录入的项目!"));
        return;
    }
    if (ib_needwylx && is_wylx.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择要批量录入的项目的物业类型!"));
        return;
    }
    dw_1->acceptText();
    str_room_range range;
    if (!wf_range(range))
        return;
    const QVariant parm = QVariant::fromValue(range);
    auto handOn = [&](const QString &window) {
        if (!windowProvided(window))
            return;
        ui::openWindow(window, parm, this);
    };
    switch (il_dylx) {
    case 0:
        handOn(QStringLiteral("w_zl_fcwh_pllr"));
        break;
    case 1:
        ib_close = true;
        message().PowerObjectParm = parm;
        closeWithReturn(parm);
        break;
    case 2:
        handOn(QStringLiteral("w_twzx_ffcl"));
        break;
    default:
        break;
    }
}

VQ_REGISTER_WINDOW(w_zl_lrfw);

} // namespace vq
