#include "reclib/movein/w_zl_rzgl_dj.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/rooms/f_getstring.h"
#include "reclib/customers/uo_khlx.h"
#include "runtime/ui/uo_dw.h"
#include "fun/amounts/lease_rent.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Format.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const QString kLease = QStringLiteral("d_zl_zldj");
const QString kMoveIn = QStringLiteral("d_zl_rzdj_dj");
const QDate kNoDate(1900, 1, 1);
const int kMnemonicWidth = 10;  // tb_zl_khdab.fds_zjm

// A typed amount or count as a number; no number counts as 0.
Decimal typedNumber(const QString &data)
{
    QString plain = data.trimmed();
    plain.remove(QLatin1Char(','));
    return Decimal::parse(plain).value_or(Decimal());
}

// A date later than 1900-01-01: an earlier or empty one counts as no date.
bool isDate(const QDateTime &d)
{
    return d.isValid() && d.date() > kNoDate;
}

QVariant orNull(const std::optional<Decimal> &d)
{
    return d ? QVariant::fromValue(*d) : QVariant();
}

} // namespace

w_zl_rzgl_dj::w_zl_rzgl_dj() : ui::wroot_response(QStringLiteral("w_zl_rzgl_dj"))
{
    // Sized to the two forms stacked on the page, the customer panel's 2213 x 700 and the
    // record's form, with the buttons beneath.
    setSize(2370, 1724);
    const QFont font(QStringLiteral("宋体"), 9);

    cb_9 = new ui::CommandButton(this, QStringLiteral("cb_9"), QStringLiteral("导入保存"));
    cb_9->setPosition(708, 1580, 402, 84);
    cb_9->setVisible(false);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("资料导入"));
    cb_3->setPosition(1118, 1580, 402, 84);
    cb_3->setVisible(false);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_1->setPosition(1528, 1580, 402, 84);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1938, 1580, 402, 84);
    for (ui::CommandButton *b : {cb_9, cb_3, cb_1, cb_2})
        b->setFont(font);

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 20, 2310, 1540);
    tab_1->setFont(font);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tab_1->openTab(tabpage_1);
    tab_1->selectTab(1);

    dw_1 = new uo_datawindow(tabpage_1, QStringLiteral("dw_1"));
    dw_1->setDataObject(kMoveIn);
    // As wide as the panel's forms and in line with them; what a form keeps beyond 2185 stays unseen.
    dw_1->setPosition(54, 40, 2185, 640);
    dw_1->setFrameShape(QFrame::NoFrame);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    uo_kh = new uo_khlx(tabpage_1);
    uo_kh->setObjectName(QStringLiteral("uo_kh"));
    uo_kh->setUnitPosition(40, 680);

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("resize"), [this] { f_center(this); });

    dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { retrieveEnd(a.value(0).toInt()); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return itemChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    // A value the column cannot take is refused without a word, the form's own telling included;
    // the field keeps it and the keyboard.
    dw_1->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this] { dw_1->acceptText(); });
    dw_1->on(QStringLiteral("losefocus"), [this] { dw_1->acceptText(); });
    dw_1->on(QStringLiteral("dberror"), [this] {
        // A save that another workstation's came first runs again; it tells its own failure.
        // Told once the save's transaction is undone: the box must not hold its locks.
        if (!(m_saving && refusedByConcurrentSave(sqlca())))
            sqlca().tellOutside([] { ui::messageBox(gs_ts, QStringLiteral("数据输入有误，请检查!"), ui::Icon::Information); });
        return 1;
    });
    dw_1->declare(QStringLiteral("ue_rz_save"));
    dw_1->on(QStringLiteral("ue_action_save"), [this] {
        if (is_lx == QLatin1String("rz"))
            dw_1->trigger(QStringLiteral("ue_rz_save"));
    });

    // The customer's save is told by the dialog's own failure text; a refusal that runs the save
    // again tells nothing.
    for (ui::DwControl *dw : {static_cast<ui::DwControl *>(uo_kh->dw_kh), static_cast<ui::DwControl *>(uo_kh->dw_jt),
                              static_cast<ui::DwControl *>(uo_kh->dw_gs)})
        dw->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    // The picker offers every customer.
    uo_kh->on(QStringLiteral("ue_xzkh"), [this] { uo_kh->is_cs.s[1] = QStringLiteral("all"); });

    // In move-in mode the customer's last fields lead on into the registration.
    uo_kh->on(QStringLiteral("ue_getcol"), [this](const QVariantList &a) {
        const QString column = a.value(0).toString();
        if (is_lx == QLatin1String("rz") && (column == QLatin1String("fds_yhzh") || column == QLatin1String("fds_bz")))
            dw_1->setFocus();
    });

    for (ui::CommandButton *b : {cb_1, cb_9}) {
        b->declare(QStringLiteral("ue_rz"));
        b->declare(QStringLiteral("ue_cz"));
        b->on(QStringLiteral("ue_rz"), [this, b] { ue_rz(b); });
        b->on(QStringLiteral("ue_cz"), [this] { ue_cz(); });
        b->on(QStringLiteral("clicked"), [this, b] {
            // 保存 reads the save's right first; the hidden import's own save is the import's.
            if (b == cb_1)
                runDeclaredSave(this);
            else
                saveClicked(b);
        });
    }
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    cb_3->on(QStringLiteral("clicked"), [this] { importOpeningData(); });
    // The close's question over typed rows saves through the window's own save.
    on(QStringLiteral("ue_action_save"), [this] { saveClicked(cb_1); });
    // A new record is the console's 增加记录, an existing one its 修改数据.
    declareSave(this, {.right = SaveRight::openerAddOrChange([this] { return is_cs.s.value(2).left(3) == QLatin1String("add"); })});
}

ui::DwControl *w_zl_rzgl_dj::idw_kh() const
{
    return uo_kh->idw_kh;
}

void w_zl_rzgl_dj::focusColumn(ui::DwControl *dw, const QString &column)
{
    dw->setColumn(column);
    dw->setFocus();
}

QString w_zl_rzgl_dj::roomKey(const QString &as_fcbm)
{
    QVariantList row;
    if (sqlca().selectInto(QStringLiteral("select x.fds_xmdm, d.fds_dldm, f.fds_fchm from tb_zl_fczlb f "
                                          "join tb_zl_dlb d on trim(d.fds_dlbm) = trim(f.fds_dlbm) "
                                          "join tb_zl_xmb x on x.fds_xmbm = f.fds_xmbm where f.fds_fcbm = ?"),
                           {as_fcbm}, row)
            != 0
        || row.size() < 3)
        return QString();
    const QString key = text::rightTrim(row.value(0).toString()) + text::rightTrim(row.value(1).toString())
                        + text::rightTrim(f_getstring(row.value(2).toString(), 3));
    // The mnemonic's column holds 10 bytes; a longer key would fail the customer's save.
    return text::left(key, kMnemonicWidth);
}

void w_zl_rzgl_dj::opened()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    const QDateTime today = f_getsysdate();
    is_lx = is_cs.s.value(1);
    const bool movingIn = is_lx == QLatin1String("rz");
    const QString key = is_cs.s.value(2);
    const bool fresh = key.left(3) == QLatin1String("add");
    ui::DwControl *kh = idw_kh();

    QString caption;
    if (movingIn) {
        dw_1->setDataObject(kMoveIn);
        caption = QStringLiteral("入住登记");
        // The customer stands above the registration; each keeps its own left edge.
        const int top = dw_1->y();
        dw_1->move(dw_1->x(), top + uo_kh->height());
        uo_kh->move(uo_kh->x(), top);
    } else {
        dw_1->setDataObject(kLease);
        caption = QStringLiteral("出租管理");
    }
    tabpage_1->setText(caption);
    dw_1->setTransObject(&sqlca());
    f_dddwretrieve(dw_1, QStringLiteral("fds_fcbm"));
    if (fresh && kh && kh->rowCount() > 0)
        kh->setItem(1, QStringLiteral("fds_zjm"), roomKey(key.mid(3)));
    setTitle(caption);

    QString room;
    if (!fresh) {
        // The record's customer stays its own: no picker.
        if (kh) {
            kh->modify(QStringLiteral("b_khmc.visible = 0"));
            kh->modify(QStringLiteral("fds_khmc.width = 974"));
        }
        if (movingIn) {
            f_setwhere(dw_1, QStringLiteral("fds_djbh = ?"), {key});
        } else {
            f_setwhere(dw_1, QStringLiteral("fds_zlbm = ?"), {key});
            room = dw_1->getItemString(1, QStringLiteral("fds_fcbm"));
            const QString tenant =
                sqlca().selectValue(QStringLiteral("select fds_khbm from tb_zl_rzdjb where fds_zlbm = ?"), {key}).toString();
            if (tenant.trimmed().isEmpty())
                dw_1->modify(QStringLiteral("fdb_zhbs.visible = 0"));
        }
    } else {
        room = key.mid(3);
        dw_1->reset();
        const int row = dw_1->insertRow(0);
        dw_1->setRow(row);
        dw_1->setItem(row, QStringLiteral("fds_fcbm"), room);
        dw_1->setItem(row, QStringLiteral("fdb_scbs"), 0);
        if (movingIn) {
            dw_1->setItem(row, QStringLiteral("fdd_rzrq"), today);
            dw_1->setItem(row, QStringLiteral("fds_jdr"), gs_czyxm);
            dw_1->setItem(row, QStringLiteral("fdb_zhbs"), 1);
        } else {
            dw_1->setItem(row, QStringLiteral("fdb_zhbs"), 0);
            dw_1->modify(QStringLiteral("fdb_zhbs.visible = 0"));
            for (const char *c : {"fdd_htrq", "fdd_qdrq", "fdd_jzrq"})
                dw_1->setItem(row, QString::fromLatin1(c), today);
            dw_1->setItem(row, QStringLiteral("fds_jbr"), gs_czyxm);
        }
    }
    if (is_cs.s.value(1) == QLatin1String("cz"))
        wf_fczl(room, dw_1);

    if (movingIn && kh) {
        kh->setFocus();
        kh->setColumn(1);
    } else {
        dw_1->setFocus();
        dw_1->setColumn(1);
    }
    f_center(this);
}

void w_zl_rzgl_dj::retrieveEnd(int rowcount)
{
    m_exactRent.reset();
    m_rentAsStored = rowcount > 0;
    if (rowcount > 0) {
        uo_kh->trigger(QStringLiteral("ue_retrieve"), {dw_1->getItemString(1, QStringLiteral("fds_khbm"))});
        return;
    }
    dw_1->setRow(dw_1->insertRow(0));
    uo_kh->trigger(QStringLiteral("ue_retrieve"), {QStringLiteral("khbm")});
}

void w_zl_rzgl_dj::wf_fczl(const QString &as_fcbm, ui::DwControl *adw_1)
{
    QVariantList row;
    sqlca().selectInto(QStringLiteral("select fds_fjh, fdn_jzmj, fdn_tnmj, fdn_symj from v_tb_zl_fczlb where fds_fcbm = ?"),
                       {as_fcbm}, row);
    const QString areaFormat = QStringLiteral("#######0.00");
    adw_1->setObjectProperty(QStringLiteral("t_fjh"), QStringLiteral("text"), text::rightTrim(row.value(0).toString()));
    const char *texts[] = {"t_jzmj", "t_tnmj", "t_symj"};
    for (int i = 0; i < 3; ++i) {
        const Decimal area = Decimal::fromVariant(row.value(i + 1)).value_or(Decimal());
        adw_1->setObjectProperty(QString::fromLatin1(texts[i]), QStringLiteral("text"),
                                 dw::formatValue(QVariant::fromValue(area), areaFormat));
    }
}

Decimal w_zl_rzgl_dj::rentArea() const
{
    // The basis is read at every edit: a changed one counts from the next edit on.
    const char *const texts[] = {"t_jzmj", "t_tnmj", "t_symj"};
    Decimal areas[3];
    for (int i = 0; i < 3; ++i)
        areas[i] = typedNumber(dw_1->objectProperty(QString::fromLatin1(texts[i]), QStringLiteral("text")));
    return rent_area(rent_basis().value_or(-1), areas[0], areas[1], areas[2]);
}

std::optional<Decimal> w_zl_rzgl_dj::storedPriceRent(int row) const
{
    const dw::DataStore *ds = dw_1->dataStore();
    std::optional<Decimal> stored[4];
    const char *const columns[] = {"fdn_czdj", "fdn_fzje", "fdn_fczq", "fdn_htzj"};
    for (int i = 0; i < 4; ++i) {
        const QVariant v = ds->getItem(row, QString::fromLatin1(columns[i]), dw::Buffer::Primary, true);
        stored[i] = v.isNull() ? std::nullopt : Decimal::fromVariant(v);
        if (!stored[i])
            return std::nullopt;
    }
    const auto &[price, rent, period, total] = stored;
    const Decimal exact = rent_from_price(*price, rentArea());
    // A rent typed over the price's, or a total typed, was stored as it was worked out then.
    if (exact.round(2) != rent->round(2) || contract_total(exact, *period) != total->round(2))
        return std::nullopt;
    return exact;
}

int w_zl_rzgl_dj::refusePeriod()
{
    ui::messageBox(gs_ts, QStringLiteral("租期不能小于等于零!"), ui::Icon::Information);
    focusColumn(dw_1, QStringLiteral("fdn_fczq"));
    return 1;
}

int w_zl_rzgl_dj::itemChanged(int row, const QString &column, const QString &data)
{
    static const QStringList terms = {QStringLiteral("fdn_czdj"), QStringLiteral("fdn_fzje"), QStringLiteral("fdn_fczq"),
                                      QStringLiteral("fdd_jzrq"), QStringLiteral("fdn_htzj")};
    if (dw_1->dataObject() != kLease || !terms.contains(column))
        return 0;
    dw::DataStore *ds = dw_1->dataStore();
    const auto period = [&]() -> std::optional<Decimal> {
        if (ds->isItemNull(row, QStringLiteral("fdn_fczq")))
            return std::nullopt;
        return ds->getItemNumber(row, QStringLiteral("fdn_fczq"));
    };
    const Decimal typed = typedNumber(data);

    // A refused value never reaches the row.
    if (column == QLatin1String("fdn_fczq") && typed.round(0) < Decimal(1))
        return refusePeriod();
    if (column == QLatin1String("fdd_jzrq") && period() && period()->round(0) < Decimal(1))
        return refusePeriod();
    if (column == QLatin1String("fdn_htzj") && period() && *period() <= Decimal())
        return refusePeriod();

    QString plain = data.trimmed();
    if (column != QLatin1String("fdd_jzrq"))
        plain.remove(QLatin1Char(','));
    ds->setItem(row, column, plain.isEmpty() ? QVariant() : QVariant(plain));
    const Decimal area = rentArea();

    if (column != QLatin1String("fdn_fczq") && column != QLatin1String("fdd_jzrq"))
        m_rentAsStored = false;
    if (column == QLatin1String("fdn_czdj")) {
        m_exactRent = rent_from_price(typed, area);
        ds->setItem(row, QStringLiteral("fdn_fzje"), QVariant::fromValue(*m_exactRent));
        ue_edit(row);
    } else if (column == QLatin1String("fdn_fzje")) {
        m_exactRent.reset();   // a rent typed is the rent
        if (const std::optional<Decimal> price = price_from_rent(typed, area))
            ds->setItem(row, QStringLiteral("fdn_czdj"), QVariant::fromValue(*price));
        ue_edit(row);
    } else if (column == QLatin1String("fdn_fczq")) {
        ue_edit(row);
        const QDateTime start = ds->getItemDateTime(row, QStringLiteral("fdd_jzrq"));
        if (isDate(start))
            ue_zzrq(start, QVariant::fromValue(typed.round(0)));
    } else if (column == QLatin1String("fdd_jzrq")) {
        const QDateTime start = ds->getItemDateTime(row, QStringLiteral("fdd_jzrq"));
        if (isDate(start))
            ue_zzrq(start, orNull(period()));
    } else if (column == QLatin1String("fdn_htzj")) {
        m_exactRent.reset();
        const Decimal q = period().value_or(Decimal());
        if (const std::optional<Decimal> rent = rent_from_total(typed, q))
            ds->setItem(row, QStringLiteral("fdn_fzje"), QVariant::fromValue(*rent));
        ds->setItem(row, QStringLiteral("fdn_czdj"), QVariant::fromValue(price_from_total(typed, q, area)));
    }
    return 0;
}

void w_zl_rzgl_dj::ue_edit(int row)
{
    dw::DataStore *ds = dw_1->dataStore();
    std::optional<Decimal> monthly;
    if (!ds->isItemNull(row, QStringLiteral("fdn_fzje")))
        monthly = ds->getItemNumber(row, QStringLiteral("fdn_fzje"));
    if (m_rentAsStored) {
        m_rentAsStored = false;
        m_exactRent = storedPriceRent(row);
    }
    // The rent from the unit price counts unrounded for as long as the form shows it.
    if (monthly && m_exactRent && m_exactRent->round(2) == monthly->round(2))
        monthly = m_exactRent;
    if (!monthly || ds->isItemNull(row, QStringLiteral("fdn_fczq"))) {
        ds->setItem(row, QStringLiteral("fdn_htzj"), QVariant());
        return;
    }
    const Decimal months = ds->getItemNumber(row, QStringLiteral("fdn_fczq"));
    ds->setItem(row, QStringLiteral("fdn_htzj"), QVariant::fromValue(contract_total(*monthly, months)));
}

void w_zl_rzgl_dj::ue_zzrq(const QDateTime &adt_rq, const QVariant &ai_zq)
{
    const std::optional<Decimal> months = ai_zq.isNull() ? std::nullopt : Decimal::fromVariant(ai_zq);
    if (!adt_rq.isValid() || !months) {
        dw_1->setItem(1, QStringLiteral("fdd_zzrq"), QVariant());
        return;
    }
    // A day the target month lacks becomes its last day; the lease ends the day before.
    const QDate end = adt_rq.date().addMonths(int(months->round(0).toLongLong())).addDays(-1);
    dw_1->setItem(1, QStringLiteral("fdd_zzrq"), QDateTime(end, QTime(0, 0)));
}

VQ_REGISTER_WINDOW(w_zl_rzgl_dj);

} // namespace vq
