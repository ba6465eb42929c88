// The lease registration window: its controls, the rights check, the unsaved-input question, the
// events of the lease form and of the tenant panel, and New, Modify, Cancel and Open.
#include "rentlib/leases/w_cz_zldj.h"

#include "fun/amounts/lease_rent.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "main/kit/save_question.h"
#include "rentlib/common/f_zdwh.h"
#include "rentlib/leases/lease_terms.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

const QString kSuperUser = QStringLiteral("00000000");
const QString kPickRoom = QStringLiteral("查找--房间");
const QString kPickTenant = QStringLiteral("查找--客户");
const QString kNewEntry = QStringLiteral("000000");
const QString kNoDateText = QStringLiteral("1900-01-01");

// A typed amount or count as a number; none for an empty text or one that is no number.
std::optional<Decimal> typedNumber(const QString &data)
{
    QString plain = data.trimmed();
    plain.remove(QLatin1Char(','));
    if (plain.isEmpty())
        return std::nullopt;
    return Decimal::parse(plain);
}

std::optional<Decimal> itemNumber(ui::DwControl *dw, int row, const QString &column)
{
    if (dw->isItemNull(row, column))
        return std::nullopt;
    return dw->getItemNumber(row, column);
}

// Later than 1900-01-01 as "yyyy-mm-dd" text: dates that cannot be formed read as that day.
bool isLaterThanNoDate(const QDateTime &d)
{
    return d.isValid() && d.date().toString(QStringLiteral("yyyy-MM-dd")) > kNoDateText;
}

QVariant decimalOrNull(const std::optional<Decimal> &d)
{
    return d ? QVariant::fromValue(*d) : QVariant();
}

} // namespace

w_cz_zldj::w_cz_zldj() : ui::wroot_response(QStringLiteral("w_cz_zldj"))
{
    declareSave(this, {.store = [this] { return save() != SaveOutcome::NotSaved; },
                       .right = SaveRight::readBySave("the 保存 button's right (its tag), read by the save")});
    setTitle(QStringLiteral("租赁登记"));
    setSize(3525, 2220);
    setFixedSize(size());
    const QFont buttonFont(QStringLiteral("宋体"), 9);

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(50, 56, 2967, 1244);
    st_1->setFrameStyle(QFrame::Box | QFrame::Plain);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("租赁合同"));
    st_2->setPosition(1271, 92, 389, 76);
    QFont heading(QStringLiteral("楷体_GB2312"), 14);
    heading.setBold(true);
    st_2->setFont(heading);
    st_2->setAlignment(Qt::AlignCenter);
    st_3 = new ui::StaticText(this, QStringLiteral("st_3"));
    st_3->setPosition(1207, 176, 480, 8);
    st_3->setFrameStyle(QFrame::Box | QFrame::Plain);

    auto makeDw = [this](const char *name, const char *object) {
        auto *dw = new ui::DwControl(this);
        dw->setObjectName(QString::fromLatin1(name));
        dw->setDataObject(QString::fromLatin1(object));
        return dw;
    };
    dw_1 = makeDw("dw_1", "d_cz_zldj");
    dw_1->setPosition(142, 136, 2816, 1116);
    dw_1->setFrameShape(QFrame::NoFrame);
    dw_2 = makeDw("dw_2", "d_cz_khda");
    dw_2->setPosition(178, 716, 2715, 496);
    dw_2->setFrameShape(QFrame::NoFrame);
    dw_3 = makeDw("dw_3", "d_cz_fksjb");
    dw_3->setPosition(50, 1400, 2971, 688);
    dw_4 = makeDw("dw_4", "d_cw_qkmxb");
    dw_4->setPosition(3095, 1444, 110, 112);
    dw_4->setVisible(false);
    // The form and the panel stand on the contract frame, the heading above the form.
    dw_1->raise();
    dw_2->raise();
    st_2->raise();
    st_3->raise();

    struct ButtonDef { ui::CommandButton **slot; const char *name; QString text; const char *tag; int x, y, w, h; };
    const ButtonDef defs[] = {
        {&pb_1, "pb_1", QStringLiteral(" 编辑(&D)"), "09_02_09", 50, 1308, 325, 88},
        {&cb_10, "cb_10", QStringLiteral("续租"), "09_02_08", 2615, 1308, 402, 84},
        {&cb_1, "cb_1", QStringLiteral("新增(&A)"), "09_02_01", 3072, 700, 402, 84},
        {&cb_6, "cb_6", QStringLiteral("打开(&P)"), "09_02_02", 3072, 788, 402, 84},
        {&cb_2, "cb_2", QStringLiteral("修改(&D)"), "09_02_03", 3072, 876, 402, 84},
        {&cb_3, "cb_3", QStringLiteral("删除(&D)"), "09_02_04", 3072, 964, 402, 84},
        {&cb_4, "cb_4", QStringLiteral("取消(&C)"), "", 3072, 1052, 402, 84},
        {&cb_5, "cb_5", QStringLiteral("保存(&S)"), "09_02_05", 3072, 1140, 402, 84},
        {&cb_7, "cb_7", QStringLiteral("事件生成"), "09_02_06", 3072, 1228, 402, 84},
        {&cb_11, "cb_11", QStringLiteral("入住(&R)"), "09_02_07", 3072, 1312, 402, 84},
        {&cb_12, "cb_12", QStringLiteral("收押金"), "", 3072, 1824, 402, 84},
        {&cb_9, "cb_9", QStringLiteral("收租金"), "", 3072, 1912, 402, 84},
        {&cb_8, "cb_8", QStringLiteral("退出(&E)"), "", 3072, 2000, 402, 84},
    };
    for (const ButtonDef &d : defs) {
        auto *b = new ui::CommandButton(this, QString::fromLatin1(d.name), d.text);
        b->setPosition(d.x, d.y, d.w, d.h);
        b->setFont(buttonFont);
        b->setTag(QString::fromLatin1(d.tag));
        *d.slot = b;
    }
    pb_1->setIcon(QIcon(gs_workpath + QStringLiteral("bmp/edit.gif")));
    cb_7->setEnabled(false);
    cb_11->setEnabled(false);
    cb_12->setVisible(false);
    cb_9->setVisible(false);

    zt_t = new ui::StaticText(this, QStringLiteral("zt_t"));
    zt_t->setPosition(2043, 1324, 549, 60);
    zt_t->setAlignment(Qt::AlignCenter);

    // The form and the panel: read-only, one empty row, the search entry in their drop-downs.
    const auto prepare = [](ui::DwControl *dw, const QString &column, const QString &entry) {
        dw->setTransObject(&sqlca());
        dw->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
        dw->insertRow(0);
        dw::DataStore *child = nullptr;
        if (dw->dataStore()->getChild(column, child) != 1 || !child)
            return;
        const int r = child->insertRow(0);
        child->setItem(r, QStringLiteral("bm"), QStringLiteral("000"));
        child->setItem(r, QStringLiteral("mc"), entry);
    };
    prepare(dw_1, QStringLiteral("fds_fjh"), kPickRoom);
    prepare(dw_2, QStringLiteral("fds_khmc"), kPickTenant);
    dw_3->setTransObject(&sqlca());
    dw_4->setTransObject(&sqlca());
    dw_1->setEnterMovesAsTab(true);
    dw_2->setEnterMovesAsTab(true);

    on(QStringLiteral("open"), [this] {
        setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
        post(QStringLiteral("ue_postopen"));
    });
    declare(QStringLiteral("ue_postopen"));
    on(QStringLiteral("ue_postopen"), [this] { ue_postopen(); });
    // The close box asks as Exit does; a save asked for that does not happen keeps the window.
    on(QStringLiteral("closequery"), [this] {
        if (m_exitAsked)
            return 0;
        return wf_need_save() ? 0 : 1;
    });

    dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { formRetrieveEnd(a.value(0).toInt()); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return formItemChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    dw_1->on(QStringLiteral("enter"), [this] {
        // Enter in the remarks leads on into the tenant panel.
        if (dw_1->getColumnName() != QLatin1String("fds_bz"))
            return 0;
        dw_1->acceptText();
        dw_2->setFocus();
        dw_2->setColumn(QStringLiteral("fds_khmc"));
        return 1;
    });

    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return tenantItemChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_2->on(QStringLiteral("itemerror"), [] { return 1; });

    dw_3->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row < 1)
            return 0;
        dw_3->setRow(row);
        return 1;
    });
    dw_3->on(QStringLiteral("rbuttondown"), [this] { pb_1->trigger(QStringLiteral("clicked")); });

    cb_1->on(QStringLiteral("clicked"), [this] { newClicked(); });
    cb_2->on(QStringLiteral("clicked"), [this] { modifyClicked(); });
    cb_3->on(QStringLiteral("clicked"), [this] { deleteClicked(); });
    cb_4->on(QStringLiteral("clicked"), [this] { cancelClicked(); });
    typedWorkOptOut(cb_4, "取消 throws away what is not saved: the drop the operator asks for");
    cb_5->on(QStringLiteral("clicked"), [this] { save(); });
    cb_6->on(QStringLiteral("clicked"), [this] { openClicked(); });
    cb_7->on(QStringLiteral("clicked"), [this] { generateClicked(); });
    cb_8->on(QStringLiteral("clicked"), [this] { exitClicked(); });
    cb_10->on(QStringLiteral("clicked"), [this] { renewClicked(); });
    cb_11->on(QStringLiteral("clicked"), [this] { moveInClicked(); });
    pb_1->on(QStringLiteral("clicked"), [this] { editEventsClicked(); });
    // Never shown: their tag is empty, so any operator would pass.
    cb_9->on(QStringLiteral("clicked"), [this] { wf_power_set(cb_9->tag()); });
    cb_12->on(QStringLiteral("clicked"), [this] { wf_power_set(cb_12->tag()); });
}

void w_cz_zldj::ue_postopen()
{
    // Each coded column of the panel: its label's Tag names the dictionary class.
    const QStringList objects = dw_2->describe(QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t'));
    for (const QString &name : objects) {
        if (!name.endsWith(QLatin1String("_t")))
            continue;
        const QString type = dw_2->describe(name + QStringLiteral(".Tag"));
        bool number = false;
        type.toLongLong(&number);
        if (type.trimmed().isEmpty() || !number)
            continue;
        const QString column = name.chopped(2);
        dw::DataStore *child = nullptr;
        if (dw_2->dataStore()->getChild(column, child) != 1 || !child)
            continue;
        child->setTransObject(&sqlca());
        const QString value = dw_2->rowCount() > 0 ? dw_2->getItemString(dw_2->getRow() > 0 ? dw_2->getRow() : 1, column) : QString();
        gf_setwhere(child, QStringLiteral("(fdb_scbs = 0 or fds_zdbm = ?) and fds_bm = ?"), {value, type});
        const int first = child->insertRow(1);
        child->setItem(first, QStringLiteral("fds_zdbm"), kNewEntry);
        child->setItem(first, QStringLiteral("fds_sjmc"), QStringLiteral("  新增") + dw_2->describe(name + QStringLiteral(".Text")));
        const int last = child->insertRow(0);
        child->setItem(last, QStringLiteral("fds_zdbm"), QString());
        child->setItem(last, QStringLiteral("fds_sjmc"), QStringLiteral("取消选择"));
    }
    applyTenantLabels();
    cb_7->setEnabled(false);
    cb_11->setEnabled(false);
}

int w_cz_zldj::wf_power_set(const QString &as_tag)
{
    if (as_tag.isEmpty() || gs_czybm == kSuperUser)
        return 1;
    const QVariant n = sqlca().selectValue(QStringLiteral("select count(*) from user_power where user_id = ? and gn_mk_id = ?"),
                                           {gs_czybm, as_tag});
    if (sqlca().SQLCode != 0 || n.toLongLong() <= 0) {
        ui::messageBox(gs_ts, QStringLiteral("你没有此项操作权限，请与系统管理员联系！"), ui::Icon::Information);
        return 0;
    }
    return 1;
}

bool w_cz_zldj::wf_need_save()
{
    // A field that refused its value holds typing the operator has not given up: stop, as a
    // refused save does, rather than throw it away.
    if (dw_1->acceptText() != 1 || dw_2->acceptText() != 1)
        return false;
    if (!ib_need_save)
        return true;
    if (ui::messageBox(gs_ts, QStringLiteral("需要保存当前数据吗？"), ui::Icon::Question, ui::Buttons::YesNo, 1) == 1)
        return save() == SaveOutcome::Saved;
    ib_need_save = false;
    return true;
}

void w_cz_zldj::focusColumn(ui::DwControl *dw, const QString &column)
{
    dw->setFocus();
    dw->setColumn(column);
}

void w_cz_zldj::setEditable(bool on)
{
    const QString mod = on ? QStringLiteral("DataWindow.ReadOnly=No") : QStringLiteral("DataWindow.ReadOnly=Yes");
    dw_1->modify(mod);
    dw_2->modify(mod);
}

void w_cz_zldj::emptyForms()
{
    dw_1->setRedraw(false);
    dw_2->setRedraw(false);
    setUpdatesEnabled(false);
    dw_1->reset();
    dw_2->reset();
    dw_1->insertRow(0);
    dw_2->insertRow(0);
    dw_1->setRedraw(true);
    dw_2->setRedraw(true);
    setUpdatesEnabled(true);
    applyTenantLabels();
}

void w_cz_zldj::applyTenantLabels()
{
    if (dw_2->rowCount() < 1)
        return;
    const bool household = dw_2->getItemString(1, QStringLiteral("fds_khlx")).trimmed() == QLatin1String("0");
    // Only the labels follow the type; their fields stay.
    dw_2->modify(QStringLiteral("fds_tsyh_t.Visible=%1 fds_yyzz_t.Visible=%2")
                     .arg(household ? 1 : 0)
                     .arg(household ? 0 : 1));
    // The remarks' label sits a little lower for a household.
    const int top = dw_2->describe(QStringLiteral("fds_bz.Y")).toInt();
    dw_2->modify(QStringLiteral("fds_bz_t.Y=%1").arg(top + (household ? 14 : 0)));
}

// ---- the lease form

void w_cz_zldj::formRetrieveEnd(int rowcount)
{
    ib_need_save = false;
    is_fds_zlbm_old.clear();
    if (rowcount < 1) {
        dw_1->insertRow(0);
        dw_2->reset();
        dw_2->insertRow(0);
        dw_3->reset();
        return;
    }
    is_fds_zlbm = dw_1->getItemString(1, QStringLiteral("fds_zlbm")).trimmed();
    setEditable(false);
}

int w_cz_zldj::refuseTerm()
{
    ui::messageBox(gs_ts, QStringLiteral("租期不能小于等于零!"), ui::Icon::Information);
    focusColumn(dw_1, QStringLiteral("fdn_fczq"));
    return 1;
}

int w_cz_zldj::formItemChanged(int row, const QString &column, const QString &data)
{
    ib_need_save = true;
    const std::optional<long long> basis = rent_basis();
    const QString room = dw_1->getItemString(row, QStringLiteral("fds_fcbm")).trimmed();
    // The area the basis names: the usable one is not on the form and is read from the room.
    const auto area = [&]() -> std::optional<Decimal> {
        const long long b = basis.value_or(-1);
        if (b == 0 || b == 1)
            return itemNumber(dw_1, row, QStringLiteral("fdn_jzmj"));
        if (b == 2)
            return itemNumber(dw_1, row, QStringLiteral("fdn_tnmj"));
        if (b == 3) {
            const QVariant v = sqlca().selectValue(QStringLiteral("select fdn_symj from tb_zl_fczlb where fds_fcbm = ?"), {room});
            return v.isNull() ? std::nullopt : Decimal::fromVariant(v);
        }
        return Decimal();
    };
    const auto term = [&] { return itemNumber(dw_1, row, QStringLiteral("fdn_fczq")); };

    if (column == QLatin1String("fds_fjh")) {
        if (data != kPickRoom) {
            focusColumn(dw_1, QStringLiteral("fdn_fczq"));
            return 1;
        }
        const QString shown =
            sqlca().selectValue(QStringLiteral("select fds_fjh from tb_zl_fczlb where fds_fcbm = ?"), {room}).toString().trimmed();
        message().StringParm.clear();
        ui::openWindow(QStringLiteral("w_xs_xsdj_xf"), QVariant(), this);
        const QString chosen = message().StringParm.trimmed();
        if (chosen.isEmpty()) {
            dw_1->setItem(row, QStringLiteral("fds_fjh"), shown.isEmpty() ? QVariant() : QVariant(shown));
            return 1;
        }
        QVariantList r;
        if (sqlca().selectInto(QStringLiteral("select fds_fcbm, fds_fjh, fdn_jzmj, fdn_tnmj, fdn_mjdj, fdn_zjzj from tb_zl_fczlb "
                                              "where fds_fcbm = ?"),
                               {chosen}, r)
                == 0
            && r.size() == 6) {
            dw_1->setItem(row, QStringLiteral("fds_fcbm"), text::rightTrim(r.value(0).toString()));
            dw_1->setItem(row, QStringLiteral("fds_fjh"), text::rightTrim(r.value(1).toString()));
            dw_1->setItem(row, QStringLiteral("fdn_jzmj"), r.value(2));
            dw_1->setItem(row, QStringLiteral("fdn_tnmj"), r.value(3));
            dw_1->setItem(row, QStringLiteral("fdn_czdj"), r.value(4));
            dw_1->setItem(row, QStringLiteral("fdn_fzje"), r.value(5));
        }
        focusColumn(dw_1, QStringLiteral("fdn_fczq"));
        return 1;
    }
    if (column == QLatin1String("fdn_czdj")) {
        const std::optional<Decimal> a = area();
        const std::optional<Decimal> price = typedNumber(data);
        std::optional<Decimal> rent;
        if (a && price)
            rent = rent_from_price(*price, *a);
        dw_1->setItem(row, QStringLiteral("fdn_fzje"), decimalOrNull(rent));
        ue_edit(row, column, decimalOrNull(price));
        return 0;
    }
    if (column == QLatin1String("fdn_fzje")) {
        const std::optional<Decimal> rent = typedNumber(data);
        if (rent)
            if (const std::optional<Decimal> price = price_from_rent(*rent, area().value_or(Decimal())))
                dw_1->setItem(row, QStringLiteral("fdn_czdj"), QVariant::fromValue(*price));
        ue_edit(row, column, decimalOrNull(rent));
        return 0;
    }
    if (column == QLatin1String("fdn_fczq")) {
        const Decimal months = typedNumber(data).value_or(Decimal()).truncate(0);
        if (months <= Decimal())
            return refuseTerm();
        ue_edit(row, column, QVariant::fromValue(months));
        const QDateTime start = dw_1->getItemDateTime(row, QStringLiteral("fdd_jzrq"));
        if (!dw_1->isItemNull(row, QStringLiteral("fdd_jzrq")) && !isLaterThanNoDate(start))
            return 0;
        dw_1->setItem(row, QStringLiteral("fdd_zzrq"),
                      start.isValid() ? QVariant(wf_getjzrq(start, int(months.toLongLong()))) : QVariant());
        return 0;
    }
    if (column == QLatin1String("fdd_jzrq")) {
        const std::optional<Decimal> t = term();
        if (t && *t <= Decimal())
            return refuseTerm();
        const QDate day = QDate::fromString(data.left(10), QStringLiteral("yyyy-MM-dd"));
        const QDateTime start = day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
        if (!isLaterThanNoDate(start))
            return 0;
        dw_1->setItem(row, QStringLiteral("fdd_zzrq"), t ? QVariant(wf_getjzrq(start, int(t->toLongLong()))) : QVariant());
        return 0;
    }
    if (column == QLatin1String("fdn_htzj")) {
        const std::optional<Decimal> t = term();
        if (t && *t <= Decimal())
            return refuseTerm();
        const Decimal total = typedNumber(data).value_or(Decimal());
        const Decimal months = t.value_or(Decimal());
        if (const std::optional<Decimal> rent = rent_from_total(total, months))
            dw_1->setItem(row, QStringLiteral("fdn_fzje"), QVariant::fromValue(*rent));
        dw_1->setItem(row, QStringLiteral("fdn_czdj"), QVariant::fromValue(price_from_total(total, months, area().value_or(Decimal()))));
        return 0;
    }
    return 0;
}

void w_cz_zldj::ue_edit(int row, const QString &column, const QVariant &typed)
{
    // The value just typed counts, not the one it replaces.
    std::optional<Decimal> rent = itemNumber(dw_1, row, QStringLiteral("fdn_fzje"));
    std::optional<Decimal> term = itemNumber(dw_1, row, QStringLiteral("fdn_fczq"));
    if (column == QLatin1String("fdn_fzje"))
        rent = typed.isNull() ? std::nullopt : Decimal::fromVariant(typed);
    if (column == QLatin1String("fdn_fczq"))
        term = typed.isNull() ? std::nullopt : Decimal::fromVariant(typed);
    dw_1->setItem(row, QStringLiteral("fdn_htzj"), rent && term ? QVariant::fromValue(contract_total(*rent, *term)) : QVariant());
}

// ---- the tenant panel

int w_cz_zldj::tenantItemChanged(int row, const QString &column, const QString &data)
{
    ib_need_save = true;
    if (column == QLatin1String("fds_khmc")) {
        if (data != kPickTenant)
            return 0;
        message().StringParm.clear();
        ui::openWindow(QStringLiteral("w_zl_rz_khxz"), QString(), this);
        const QString code = message().StringParm.trimmed();
        if (code.isEmpty())
            return 0;
        f_setwhere(dw_2, QStringLiteral("fds_khbm = ?"), {code});
        if (dw_1->rowCount() > 0)
            dw_1->setItem(1, QStringLiteral("fds_khbm"), code);
        applyTenantLabels();
        // The panel now holds the customer's stored row; the search entry is not kept.
        return 1;
    }
    if (column == QLatin1String("fds_khlx")) {
        dw_2->setItem(row, column, data);
        applyTenantLabels();
        return 0;
    }
    if (data == kNewEntry) {
        f_zdwh(dw_2, column);
        return 1;
    }
    return 0;
}

// ---- New, Modify, Cancel, Open

void w_cz_zldj::newClicked()
{
    if (wf_power_set(cb_1->tag()) == 0)
        return;
    if (!wf_need_save())
        return;
    dw_1->setRedraw(false);
    dw_2->setRedraw(false);
    setUpdatesEnabled(false);
    ib_need_save = true;
    dw_1->reset();
    dw_2->reset();
    dw_3->reset();
    dw_1->insertRow(0);
    dw_2->insertRow(0);
    dw_1->setRedraw(true);
    dw_2->setRedraw(true);
    setUpdatesEnabled(true);
    setEditable(true);
    dw_1->setItem(1, QStringLiteral("fds_zlhth"), wf_gethth(sqlca()));
    for (const char *c : {"fdd_htrq", "fdd_qdrq", "fdd_jzrq", "fdd_jfrq"})
        dw_1->setItem(1, QString::fromLatin1(c), f_getsysdate());
    dw_1->setItem(1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
    dw_1->setItem(1, QStringLiteral("fdb_scbs"), 0);
    dw_2->setItem(1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_2->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
    dw_2->setItem(1, QStringLiteral("fdb_scbs"), 0);
    applyTenantLabels();
    focusColumn(dw_1, QStringLiteral("fds_zlhth"));
    is_fds_zlbm_old.clear();
    is_fds_zlbm.clear();
}

void w_cz_zldj::modifyClicked()
{
    if (wf_power_set(cb_2->tag()) == 0)
        return;
    if (is_fds_zlbm.isEmpty())
        return;
    is_fds_zlbm_old.clear();
    setEditable(true);
    focusColumn(dw_1, QStringLiteral("fds_zlhth"));
}

void w_cz_zldj::cancelClicked()
{
    if (dw_1->acceptText() != 1 || dw_2->acceptText() != 1)
        return;
    if (is_fds_zlbm.isEmpty() && !ib_need_save)
        return;
    is_fds_zlbm_old.clear();
    if (!is_fds_zlbm.isEmpty()) {
        f_setwhere(dw_1, QStringLiteral("tb_zl_zljlb.fds_zlbm = ?"), {is_fds_zlbm});
        if (dw_1->rowCount() > 0)
            f_setwhere(dw_2, QStringLiteral("fds_khbm = ?"), {dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed()});
        applyTenantLabels();
        return;
    }
    dw_3->reset();
    emptyForms();
    ib_need_save = false;
    setEditable(false);
}

void w_cz_zldj::openClicked()
{
    if (wf_power_set(cb_6->tag()) == 0)
        return;
    if (!wf_need_save())
        return;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_cz_zlhtxz"), QVariant(), this);
    const QString chosen = message().StringParm.trimmed();
    if (chosen.isEmpty())
        return;
    dw_1->setRedraw(false);
    dw_2->setRedraw(false);
    setUpdatesEnabled(false);
    f_setwhere(dw_1, QStringLiteral("tb_zl_zljlb.fds_zlbm = ?"), {chosen});
    const QString tenant = dw_1->rowCount() > 0 ? dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed() : QString();
    f_setwhere(dw_2, QStringLiteral("fds_khbm = ?"), {tenant});
    if (dw_2->rowCount() < 1)
        dw_2->insertRow(0);
    f_setwhere(dw_3, QStringLiteral("tb_cz_fksjb.fds_zlbm = ?"), {chosen});
    dw_1->setRedraw(true);
    dw_2->setRedraw(true);
    setUpdatesEnabled(true);
    applyTenantLabels();
    const QString room = dw_1->rowCount() > 0 ? dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed() : QString();
    const QString status =
        sqlca().selectValue(QStringLiteral("select fds_fczt from tb_zl_fczlb where fds_fcbm = ?"), {room}).toString().trimmed();
    const bool reserved = status == QLatin1String("2");
    zt_t->setText(reserved ? QStringLiteral("未入住！") : QStringLiteral("已入住！"));
    cb_11->setEnabled(reserved);
    cb_7->setEnabled(true);
}

void w_cz_zldj::exitClicked()
{
    if (!wf_need_save())
        return;
    m_exitAsked = true;
    close();
    m_exitAsked = false;
}

VQ_REGISTER_WINDOW(w_cz_zldj);

} // namespace vq
