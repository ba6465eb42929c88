#include "finlib/fees/w_cw_edit.h"

#include "main/kit/save_question.h"

#include "finlib/fees/w_cw_edit_functions.h"
#include "finlib/fees/room_fee_price.h"
#include "finlib/fees/w_cw_sfxm.h"
#include "finlib/fees/wf_createjkd.h"
#include "fun/forms/f_center.h"
#include "fun/amounts/f_round.h"
#include "fun/forms/f_check_required.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "fun/amounts/uo_cwcal.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const QString kMetered = QStringLiteral("走表类");
const QString kItemGone = QStringLiteral("该收费项目已被其他操作员删除（或修改），不能保存！");

QString monthsFrom(int first)
{
    QString table = first == 0 ? QStringLiteral("当月\t0/") : QString();
    for (int m = 1; m <= 12; ++m)
        table += QStringLiteral("%1月\t%1/").arg(m);
    return table;
}

} // namespace

w_cw_edit::w_cw_edit() : ui::wroot_response(QStringLiteral("w_cw_edit"))
{
    // Its opener's new record or change of one, under that right; a stored record closes it with 9.
    declareSave(this, {.store = [this] { return store(); },
                       .right = SaveRight::openerAddOrChange([this] { return adding(); }),
                       .answer = 9});
    setTitle(QStringLiteral("收费项目设置"));
    setSize(2002, 1752);
    auto hidden = [this](const char *name, const char *object) {
        auto *c = new ui::DwControl(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setDataObject(QString::fromLatin1(object));
        c->hide();
        return c;
    };
    dw_4 = hidden("dw_4", "d_cw_bzjs1");
    dw_3 = hidden("dw_3", "d_cw_sfbz");
    dw_2 = hidden("dw_2", "d_cw_gsdy_xzzd");
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(27, 24, 1906, 1448);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setPictureName(QStringLiteral("Custom041!"));
    tab_1->openTab(tabpage_1);
    tab_1->selectTab(1);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_dw_sfxm_free"));
    dw_1->setGeometry(ui::units::toPixels(50, 148, 1815, 1284));
    dw_1->raise();
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_1->setPosition(1102, 1508, 402, 84);
    cb_1->setEnabled(false);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1504, 1508, 402, 84);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    cb_1->setFont(font);
    cb_2->setFont(font);

    on(QStringLiteral("open"), [this] { setUp(); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        int result = 0;
        itemChanged(a.value(1).toString(), a.value(2).toString(), result);
        return result;
    });
    dw_1->on(QStringLiteral("editchanged"), [this] {
        cb_1->setEnabled(true);
        return 0;
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 3; });
    dw_1->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        buttonClicked(a.value(2).toString());
        return 0;
    });
    dw_1->on(QStringLiteral("retrieveend"), [this] {
        if (dw_1->rowCount() > 0 && is_cs.s.value(2) == QLatin1String("d_dw_sfxm_free"))
            meterNameRequired(dw_1->dataStore()->getItemString(dw_1->getRow() > 0 ? dw_1->getRow() : 1,
                                                               QStringLiteral("fds_fylx")));
        return 0;
    });
    cb_1->on(QStringLiteral("clicked"), [this] { save(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    replace(QStringLiteral("closequery"), [this] { return closeQuery(); });
}

bool w_cw_edit::adding() const
{
    return is_cs.s.value(1).startsWith(QLatin1String("add"));
}

bool w_cw_edit::itemEditor() const
{
    return is_cs.d.value(2) == 99;
}

void w_cw_edit::setUp()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    idw_cz = is_cs.dw.value(1);
    dw_1->setDataObject(is_cs.s.value(2));
    dw_1->setTransObject(&sqlca());
    dw::DataStore *child = nullptr;
    for (const char *c : {"fds_yjfybm", "fds_ejfybm"})
        if (dw_1->dataStore()->getChild(QString::fromLatin1(c), child) == 1 && child) {
            child->setTransObject(&sqlca());
            child->retrieve();
        }
    const QString key = is_cs.s.value(1);
    if (key.left(3) == QLatin1String("add")) {
        const int row = dw_1->insertRow(0);
        dw_1->setRow(row);
        dw_1->setFocus();
        // The item the sheet gives counts as a change: closed untouched, the new standard asks.
        if (key.size() > 3)
            dw_1->dataStore()->setItem(row, is_cs.s.value(5), key.mid(3));
    } else {
        f_setwhere(dw_1, is_cs.s.value(3) + QStringLiteral(" = ?"), {key});
    }
    setTitle(is_cs.s.value(6));
    tabpage_1->setText(is_cs.s.value(6));
    if (itemEditor()) {
        dw_2->setTransObject(&sqlca());
        dw_3->setTransObject(&sqlca());
        readVariablesAndFormulas();
        dw_4->setTransObject(&sqlca());
    } else if (dw_1->rowCount() > 0) {
        // Set at open, so a charge standard closed untouched still asks.
        dw_1->dataStore()->setItem(1, QStringLiteral("fdb_ymql"), 0);
    }
    f_center(this);
}

void w_cw_edit::readVariablesAndFormulas()
{
    f_setwhere(dw_2, QStringLiteral("fds_zdlx = '2'"));
    f_setwhere(dw_3, QStringLiteral("fds_qfgs <> '' and fds_qfgs is not null"));
}

void w_cw_edit::meterNameRequired(const QString &type)
{
    dw_1->modify(type.trimmed() == kMetered ? QStringLiteral("fds_cbmc.tag = '&'") : QStringLiteral("fds_cbmc.tag = ''"));
}

void w_cw_edit::cycleRule(int months)
{
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
    const bool one = months == 1;
    dw_1->modify(QStringLiteral("fdn_sfkqy.values = '%1'").arg(monthsFrom(one ? 0 : 1)));
    ds->setItem(row, QStringLiteral("fdn_sfkqy"), one ? 0 : 1);
    dw_1->modify(one ? QStringLiteral("fdn_sfkqy.protect = 1 fdn_sfkqy.background.color = '12632256'")
                     : QStringLiteral("fdn_sfkqy.protect = 0 fdn_sfkqy.background.color = '16777215'"));
}

void w_cw_edit::itemChanged(const QString &column, const QString &data, int &result)
{
    cb_1->setEnabled(true);
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
    if (column == QLatin1String("fds_fylx")) {
        if (data.trimmed() != kMetered)
            ds->setItem(row, QStringLiteral("fds_cbmc"), QStringLiteral(""));
        meterNameRequired(data);
    } else if (column == QLatin1String("fdn_sfzq")) {
        const int n = data.trimmed().isEmpty() ? 2 : data.trimmed().toInt();
        if (n == 0) {
            ui::messageBox(gs_ts, QStringLiteral("收费周期不能为零"));
            ds->setItem(row, QStringLiteral("fdn_sfzq"), 1);
            cycleRule(1);
            result = 1;
            return;
        }
        cycleRule(n);
    } else if (column == QLatin1String("fdb_sffs")) {
        if (!data.trimmed().isEmpty() && data.trimmed().toInt() == 0)
            ds->setItem(row, QStringLiteral("fds_qfgs"), QStringLiteral(""));
        else
            ds->setItem(row, QStringLiteral("fdn_qfje"), 0);
    }
}

void w_cw_edit::buttonClicked(const QString &name)
{
    if (name == QLatin1String("b_yjfy")) {
        ui::openWindow(QStringLiteral("w_xs_yjfywh"), QVariant(), this);
        // The editor's categories and those of the open sheet's item grid, read again.
        auto refresh = [](ui::DwControl *dw) {
            dw::DataStore *child = nullptr;
            if (dw && dw->dataStore()->getChild(QStringLiteral("fds_yjfybm"), child) == 1 && child) {
                child->setTransObject(&sqlca());
                child->retrieve();
            }
        };
        refresh(dw_1);
        if (auto *sheet = dynamic_cast<w_cw_sfxm *>(ui::findOpenWindow(QStringLiteral("w_cw_sfxm"))))
            refresh(sheet->dw_1);
    } else if (name == QLatin1String("b_gs") && ui::isWindowRegistered(QStringLiteral("w_gscustom"))) {
        gstru_cs cs;
        const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
        cs.s[1] = dw_1->dataStore()->getItemString(row, QStringLiteral("fds_qfgs"));
        cs.s[2] = dw_1->dataStore()->getItemString(row, QStringLiteral("fds_fybzbm"));
        cs.s[3] = QStringLiteral("fds_qfgs");
        cs.s[4] = QStringLiteral("1");
        cs.dw[1] = dw_1;
        ui::openWindow(QStringLiteral("w_gscustom"), QVariant::fromValue(cs), this);
        dw_1->acceptText();
        if (dw_1->dataStore()->modifiedCount() > 0)
            cb_1->setEnabled(true);
    }
}

// ---- window functions --------------------------------------------------------------------------

QString w_cw_edit::wf_replace(const QString &as_string, const QString &as_child, const QString &as_rep)
{
    return cw::wf_replace(as_string, as_child, as_rep);
}

QString w_cw_edit::wf_getxh(const QString &as_xh)
{
    return cw::wf_getxh(as_xh).value_or(QString());
}

QString w_cw_edit::wf_getbm()
{
    return cw::wf_getbm(is_cs.s.value(5), dw_1->dataStore()->getItemString(1, is_cs.s.value(5)));
}

void w_cw_edit::wf_createjkd()
{
    cw::wf_createjkd();
}

void w_cw_edit::wf_gscl()
{
    dw::DataStore *form = dw_1->dataStore();
    const QString type = form->getItemString(1, QStringLiteral("fds_fylx")).trimmed();
    if (!type.isEmpty() && type != kMetered)
        return;
    const bool isNew = form->getItemStatus(1, 0) == dw::ItemStatus::NewModified;
    const QString code = form->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed();
    const QString now = form->getItemString(1, QStringLiteral("fds_cbmc")).trimmed();
    const QString before =
        sqlca().selectValue(QStringLiteral("select fds_cbmc from tb_zl_ejfyb where fds_ejfybm = ?"), {code}).toString().trimmed();
    dw::DataStore *vars = dw_2->dataStore();
    for (const QString &suffix : {QStringLiteral("用量"), QStringLiteral("金额")}) {
        QString old = (isNew ? now : before) + suffix;
        old.remove(QLatin1Char(' '));
        int found = 0;
        for (int r = 1; r <= vars->rowCount() && !found; ++r)
            if (vars->getItemString(r, QStringLiteral("fds_zdc")).trimmed() == old
                && vars->getItemString(r, QStringLiteral("fds_zde")).trimmed() == code)
                found = r;
        if (found) {
            vars->setItem(found, QStringLiteral("fds_zdc"), now + suffix);
        } else {
            const int r = vars->insertRow(0);
            vars->setItem(r, QStringLiteral("fds_zde"), code);
            vars->setItem(r, QStringLiteral("fds_zdc"), now + suffix);
            vars->setItem(r, QStringLiteral("fds_table"), QStringLiteral("tb_cw_ysmxb"));
            vars->setItem(r, QStringLiteral("fds_zdlx"), QStringLiteral("2"));
            vars->setItem(r, QStringLiteral("fdb_csbs"), 0);
            vars->setItem(r, QStringLiteral("fdb_sybs"), 1);
        }
    }
    if (isNew || before.isEmpty() || now.isEmpty() || before == now)
        return;
    dw::DataStore *formulas = dw_3->dataStore();
    for (int r = 1; r <= formulas->rowCount(); ++r) {
        const QString g = formulas->getItemString(r, QStringLiteral("fds_qfgs"));
        if (g.contains(before))
            formulas->setItem(r, QStringLiteral("fds_qfgs"), cw::wf_replace(g, before, now));
    }
}

void w_cw_edit::wf_jejs(const QString &as_fybm, const QString &as_gs, dw::DataStore *ads)
{
    if (as_gs.contains(QStringLiteral("用量")) || as_gs.contains(QStringLiteral("金额"))) {
        for (int r = 1; r <= ads->rowCount(); ++r)
            ads->setItem(r, QStringLiteral("fdn_je"), 0);
        return;
    }
    auto calc = uo_cwcal::create();
    calc->is_fybm = as_fybm;
    for (int r = 1; r <= ads->rowCount(); ++r) {
        const Decimal amount = calc->wf_cal(as_gs, QString(), Decimal(1),
                                            ads->getItemString(r, QStringLiteral("fds_fcbm")).trimmed() + QStringLiteral("&&1"));
        ads->setItem(r, QStringLiteral("fdn_je"), amount.toVariant());
    }
}

void w_cw_edit::wf_qz(const QString &as_fybm)
{
    const QString stored =
        sqlca().selectValue(QStringLiteral("select fds_fylx from tb_zl_ejfyb where fds_ejfybm = ?"), {as_fybm}).toString().trimmed();
    if (stored == kMetered)
        return;
    if (f_setwhere(dw_4, QStringLiteral("fds_ejfybm = ?"), {as_fybm}) <= 0)
        return;
    auto calc = uo_cwcal::create();
    calc->is_fybm = as_fybm;
    // An item without a rounding rule keeps its amounts as computed.
    std::optional<int> q;
    if (!dw_1->dataStore()->isItemNull(1, QStringLiteral("fdn_qz")))
        q = int(dw_1->dataStore()->getItemNumber(1, QStringLiteral("fdn_qz")).toLongLong());
    dw::DataStore *rooms = dw_4->dataStore();
    for (int r = 1; r <= rooms->rowCount(); ++r)
        rooms->setItem(r, QStringLiteral("fdn_je"),
                       roomFeePrice(sqlca(), *calc, as_fybm, rooms->getItemString(r, QStringLiteral("fds_fybzbm")).trimmed(),
                                    rooms->getItemString(r, QStringLiteral("fds_fcbm")).trimmed(),
                                    rooms->getItemString(r, QStringLiteral("fds_zhbm")).trimmed(), q)
                           .toVariant());
}

// ---- checks and save ---------------------------------------------------------------------------

int w_cw_edit::ue_savecheck()
{
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
    for (int i = 1; i <= dw_1->describe(QStringLiteral("DataWindow.Column.Count")).toInt(); ++i) {
        const QString name = dw_1->describe(QStringLiteral("#%1.Name").arg(i));
        if (dw_1->describe(name + QStringLiteral(".tag")) != QLatin1String("&"))
            continue;
        if (name == QLatin1String("fds_qfgs") && ds->getItemNumber(row, QStringLiteral("fdb_sffs")) == Decimal(0))
            continue;
        if (!ds->getItemString(row, name).trimmed().isEmpty())
            continue;
        ui::messageBox(gs_ts, dw_1->describe(name + QStringLiteral("_t.text")) + QStringLiteral("不能为空...!"));
        return -1;
    }
    return 1;
}

void w_cw_edit::refused()
{
    message().DoubleParm = 1;
}

void w_cw_edit::save()
{
    message().DoubleParm = 0;
    dw_1->acceptText();
    if (dw_1->dataStore()->modifiedCount() < 1)
        return;
    // The right read at the write; stored, the window closes with 9.
    if (!runDeclaredSave(this))
        refused();
}

bool w_cw_edit::store()
{
    dw::DataStore *ds = dw_1->dataStore();
    dw_1->acceptText();
    if (ds->modifiedCount() < 1)
        return false;
    if (!f_check_required(dw_1) || ue_savecheck() == -1) {
        refused();
        return false;
    }
    // A formula is checked by the evaluator that will compute it.
    if (!itemEditor() && ds->getItemNumber(1, QStringLiteral("fdb_sffs")) != Decimal(0)) {
        QString why;
        if (!uo_cwcal::uf_checkgs(ds->getItemString(1, QStringLiteral("fds_qfgs")), &why)) {
            ui::messageBox(gs_ts, QStringLiteral("金额公式有误...!\n") + why);
            refused();
            return false;
        }
    }
    const dw::ItemStatus status = ds->getItemStatus(1, 0);
    const bool isNew = status == dw::ItemStatus::NewModified || status == dw::ItemStatus::New;
    if (isNew) {
        const QString code = wf_getbm();
        if (code.isEmpty()) {
            refused();
            return false;
        }
        ds->setItem(1, is_cs.s.value(3), code);
        ds->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
        ds->setItem(1, QStringLiteral("fdb_scbs"), 0);
        ds->setItem(1, QStringLiteral("fdb_csbs"), 0);
    }
    if (!(itemEditor() ? saveItem() : saveStandard())) {
        refused();
        return false;
    }
    ui::beep();
    if (idw_cz) {
        if (isNew) {
            ds->rowsCopy(1, ds->rowCount(), dw::Buffer::Primary, idw_cz->dataStore(), 0, dw::Buffer::Primary);
            const int last = idw_cz->rowCount();
            idw_cz->scrollToRow(last);
            idw_cz->setRow(last);
            idw_cz->dataStore()->resetUpdate();
        } else if (idw_cz->getRow() > 0) {
            idw_cz->dataStore()->reselectRow(idw_cz->getRow());
        }
    }
    return true;
}

bool w_cw_edit::saveItem()
{
    dw::DataStore *ds = dw_1->dataStore();
    wf_gscl();
    if (ds->getItemStatus(1, QStringLiteral("fdn_qz")) != dw::ItemStatus::NotModified)
        wf_qz(ds->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed());
    struct Step { ui::DwControl *dw; const char *failure; };
    const Step steps[] = {{dw_1, "保存数据失败...!3"}, {dw_2, "保存数据失败...!2"},
                          {dw_3, "保存数据失败...!1"}, {dw_4, "保存数据失败...!1"}};
    // The item's category still there, held against its delete; a stored item too, as its
    // variables are written under it.
    const QStringList category = parentsWritten(*ds, QStringLiteral("fds_yjfybm"));
    const QStringList stored = ds->getItemStatus(1, 0) == dw::ItemStatus::NewModified
                                   ? QStringList()
                                   : QStringList{ds->getItemString(1, QStringLiteral("fds_ejfybm"))};
    const char *failure = "保存数据失败...!3";
    bool categoryGone = false, itemGone = false;
    // The four updates stand or fall together: without a transaction of its own each would
    // commit by itself and a later failure would leave the item saved without its variables.
    const int rc = saveRetrying(sqlca(), [&] {
        failure = "保存数据失败...!3";
        const Parent held = holdEach(sqlca(), QStringLiteral("tb_zl_yjfyb"), QStringLiteral("fds_yjfybm"), category);
        categoryGone = held == Parent::Gone;
        if (held != Parent::Live)
            return false;
        const Parent item = holdEach(sqlca(), QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"), stored);
        itemGone = item == Parent::Gone;
        if (item != Parent::Live)
            return false;
        for (const Step &s : steps) {
            failure = s.failure;
            if (s.dw->update(true, false) != 1)
                return false;
        }
        failure = "保存数据失败...!";
        return true;
    });
    if (rc != 0) {
        // The variables and formulas this save prepared went with its rollback: the next save
        // prepares them afresh from the form as it then stands.
        readVariablesAndFormulas();
        ui::messageBox(gs_ts, categoryGone ? QStringLiteral("该费用类别已被其他操作员删除（或修改），不能保存！")
                              : itemGone   ? kItemGone
                                           : QString::fromUtf8(failure));
        return false;
    }
    for (const Step &s : steps)
        s.dw->dataStore()->resetUpdate();
    // After the commit: whatever the rebuild reports, the save stands.
    wf_createjkd();
    return true;
}

bool w_cw_edit::saveStandard()
{
    dw::DataStore *ds = dw_1->dataStore();
    const QString item = ds->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed();
    QString formula = ds->getItemString(1, QStringLiteral("fds_qfgs"));
    auto calc = uo_cwcal::create();
    calc->is_fybm = item;
    const QString type =
        sqlca().selectValue(QStringLiteral("select fds_fylx from tb_zl_ejfyb where fds_ejfybm = ?"), {item}).toString().trimmed();
    const bool byFormula = ds->getItemNumber(1, QStringLiteral("fdb_sffs")) == Decimal(1);
    std::unique_ptr<dw::DataStore> rooms;
    if (type == kMetered) {
        if (byFormula) {
            formula = uo_cwcal::uf_midgs(formula, Decimal(1));
            ds->setItem(1, QStringLiteral("fdn_qfje"), calc->wf_cal(formula, QStringLiteral("用量"), Decimal(1), QString()).toVariant());
        }
    } else if (ds->getItemStatus(1, 0) == dw::ItemStatus::DataModified) {
        rooms = std::make_unique<dw::DataStore>();
        rooms->setDataObject(QStringLiteral("d_cw_bzjs"));
        rooms->setTransObject(&sqlca());
        rooms->retrieve(ds->getItemString(1, QStringLiteral("fds_fybzbm")).trimmed());
        if (byFormula) {
            wf_jejs(item, uo_cwcal::uf_midgs(formula, Decimal(1)), rooms.get());
        } else {
            for (int r = 1; r <= rooms->rowCount(); ++r)
                rooms->setItem(r, QStringLiteral("fdn_je"), ds->getItemNumber(1, QStringLiteral("fdn_qfje")).toVariant());
        }
    }
    // The standard and what its rooms pay in one transaction, under its item held against its delete.
    bool itemGone = false;
    if (saveRetrying(sqlca(), [&] {
            const Parent held = holdEach(sqlca(), QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"), {item});
            itemGone = held == Parent::Gone;
            return held == Parent::Live && dw_1->update(true, false) == 1 && (!rooms || rooms->update(true, false) == 1);
        })
        != 0) {
        ui::messageBox(gs_ts, itemGone ? kItemGone : QStringLiteral("保存数据失败...!"));
        return false;
    }
    ds->resetUpdate();
    return true;
}

int w_cw_edit::closeQuery()
{
    dw_1->acceptText();
    if (dw_1->dataStore()->modifiedCount() < 1)
        return 0;
    switch (ui::messageBox(gs_ts, QStringLiteral("数据已更改,是否保存?"), ui::Icon::Question, ui::Buttons::YesNoCancel)) {
    case 1:
        save();
        return message().DoubleParm == 1 ? 1 : 0;
    case 2:
        return 0;
    default:
        return 1;
    }
}

VQ_REGISTER_WINDOW(w_cw_edit);

} // namespace vq
