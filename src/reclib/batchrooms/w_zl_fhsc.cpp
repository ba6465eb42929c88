#include "reclib/batchrooms/w_zl_fhsc.h"

#include "main/kit/save_question.h"

#include "runtime/ui/Units.h"

#include <algorithm>

#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "reclib/batchrooms/room_generation.h"
#include "reclib/common/save_numbered.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const QString kChooseRule = QStringLiteral("请确定房号生成规则类别！");

void stop(const QString &text)
{
    ui::beep();
    ui::messageBox(gs_ts, text, ui::Icon::StopSign);
}

QVariant textOrNull(ui::DwControl *dw, int row, const char *column)
{
    const QString c = QString::fromLatin1(column);
    return dw->isItemNull(row, c) ? QVariant() : QVariant(dw->getItemString(row, c));
}

// The rooms as rows of the room grid.
void putRooms(ui::DwControl *dw, const QVector<GeneratedRoom> &rooms)
{
    for (const GeneratedRoom &r : rooms) {
        const int row = dw->insertRow(0);
        dw->setItem(row, QStringLiteral("fds_dyhm"), r.unit);
        dw->setItem(row, QStringLiteral("fds_fclc"), r.floor);
        dw->setItem(row, QStringLiteral("fds_fchm"), r.room);
        dw->setItem(row, QStringLiteral("xh"), r.xh);
        dw->setItem(row, QStringLiteral("jg"), r.separator);
    }
}

} // namespace

w_zl_fhsc::w_zl_fhsc() : ui::wroot_sheet(QStringLiteral("w_zl_fhsc"), ui::WindowType::Response)
{
    // The room register's 房号生成 right guards the rule lines' save, whoever starts it.
    declareSave(this, {.store = [this] { return saveLines(false); }, .right = SaveRight::id(QStringLiteral("01_02_08"))});
    setMenuClassName(QString());
    setTitle(QStringLiteral("房号生成"));
    buildControls();

    on(QStringLiteral("open"), [this] {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        is_dlbm = message().StringParm;
        // The opener refreshes on what is left here: only a generation leaves the type.
        message().StringParm.clear();
        dw_1->retrieve();
    });
    ddlb_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { chooseType(a.value(0).toInt()); });
    dw_1->on(QStringLiteral("retrieveend"), [this] { rulesRetrieved(); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        ruleClicked(a.value(2).toInt());
        return 1;
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        dw_1->selectRow(0, false);
        dw_1->selectRow(a.value(0).toInt(), true);
        return 0;
    });
    // While a save may run again, a refused attempt is not reported; the last one's error is.
    dw_3->on(QStringLiteral("dberror"), [this](const QVariantList &a) {
        if (!m_saving)
            return 0;
        m_dbError = a.value(1).toString();
        return 1;
    });
    dw_3->on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() != Qt::Key_Escape)
            return 0;
        close();
        return 1;
    });
    cb_2->on(QStringLiteral("clicked"), [this] { addRule(); });
    cb_4->on(QStringLiteral("clicked"), [this] { addLine(); });
    cb_5->on(QStringLiteral("clicked"), [this] { deleteLine(); });
    cb_1->on(QStringLiteral("clicked"), [this] {
        if (saveRightHeld(this))
            saveLines(true);
    });
    cb_7->on(QStringLiteral("clicked"), [this] { generate(); });
    cb_6->on(QStringLiteral("clicked"), [this] { close(); });
}

void w_zl_fhsc::buildControls()
{
    setSize(3900, 1760);
    setFixedSize(size());
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_fhgzlb"));
    dw_1->setPosition(30, 30, 720, 1440);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setMaxLength(16);
    sle_1->setPosition(30, 1500, 720, 80);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("增加规则"));
    cb_2->setPosition(30, 1620, 340, 88);

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("物业类型"));
    st_1->setPosition(800, 48, 240, 64);
    ddlb_1 = new ui::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setPosition(1050, 36, 700, 80);
    cb_7 = new ui::CommandButton(this, QStringLiteral("cb_7"), QStringLiteral("房号生成"));
    cb_7->setPosition(1800, 32, 340, 88);

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(780, 150, 3090, 1440);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("生成规则"));
    tab_1->openTab(tabpage_1);
    dw_3 = new ui::DwControl(tabpage_1);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->setDataObject(QStringLiteral("d_zl_fhgzlr"));
    dw_3->setPosition(20, 20, 3030, 620);
    dw_3->setEnterMovesAsTab(true);
    io_dst = dw_3;
    const QStringList help = {
        QStringLiteral("说明：1、房号的格式为：大楼号码-单元号-楼层号 间隔符 房号；"),
        QStringLiteral("      2、单元/楼层/房号规则输入时，如果为连续值则可以“起点-终点”格式输入,如“1-18”；如果不是连续的，则可以逗号分开，如“1-3，6”；"),
        QStringLiteral("      3、间隔符号是楼层与房号之间分开的符号，如输入0则房号为301，如输入-则房号为3-1，如果不输入则为31；"),
        QStringLiteral("      4、选中“房号在每层重新编号”时，生成的房号为101、102、201、202…，否则生成的房号为101、102、203、204…")};
    ui::StaticText **lines[] = {&st_2, &st_3, &st_4, &st_5};
    // A line that wraps takes the height of its lines, and the next one stands below it.
    int top = ui::units::toPixelsY(650);
    for (int i = 0; i < 4; ++i) {
        ui::StaticText *line = *lines[i] = new ui::StaticText(tabpage_1, QStringLiteral("st_%1").arg(i + 2), help[i]);
        line->setPosition(20, 650, 3030, 64);
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->setGeometry(line->x(), top, line->width(), std::max(line->height(), line->heightForWidth(line->width())));
        top = line->geometry().bottom() + 3;
    }
    cb_4 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_4"), QStringLiteral("新增(&A)"));
    cb_4->setPosition(1940, 1210, 340, 88);
    cb_5 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_5"), QStringLiteral("删除(&D)"));
    cb_5->setPosition(2320, 1210, 340, 88);
    cb_1 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_1->setPosition(2700, 1210, 340, 88);
    cb_6 = new ui::CommandButton(this, QStringLiteral("cb_6"), QStringLiteral("关闭(&C)"));
    cb_6->setPosition(3530, 1620, 340, 88);
    cb_6->setCancelButton(true);

    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_zl_scfh"));
    dw_2->setVisible(false);

    setTabOrder(dw_1, tab_1);
    setTabOrder(tab_1, cb_7);
    setTabOrder(cb_7, ddlb_1);
    setTabOrder(ddlb_1, cb_6);
    setTabOrder(cb_6, sle_1);
    setTabOrder(sle_1, cb_2);
    setTabOrder(dw_3, cb_4);
    setTabOrder(cb_4, cb_5);
    setTabOrder(cb_5, cb_1);

    for (ui::DwControl *dw : {dw_1, dw_2, dw_3})
        dw->setTransObject(&sqlca());
    dw::DataStore types(QStringLiteral("d_zl_wylxwh"));
    types.setTransObject(&sqlca());
    types.retrieve();
    for (int r = 1; r <= types.rowCount(); ++r)
        ddlb_1->addItem(types.getItemString(r, QStringLiteral("fds_lxmc")).trimmed());
    if (ddlb_1->count() > 0) {
        ddlb_1->selectItem(1);
        chooseType(1);
    }
}

void w_zl_fhsc::chooseType(int index)
{
    if (index < 1)
        return;
    // Exactly one live type of the name: a name found twice, or no longer found, leaves no type,
    // so the rooms of a type other than the one shown are never replaced.
    auto c = sqlca().open(QStringLiteral("select fds_lxbm from tb_zl_wylxb where fdb_scbs = 0 and fds_lxmc = ?"), {ddlb_1->text()});
    QStringList codes;
    while (c->fetch() == 0 && codes.size() < 2)
        codes << c->value(0).toString().trimmed();
    is_wylx = codes.size() == 1 ? codes.first() : QString();
}

void w_zl_fhsc::rulesRetrieved()
{
    // A retrieval makes the first rule current.
    int row = dw_1->getRow();
    if (row < 1 && dw_1->rowCount() > 0)
        dw_1->setRow(row = 1);
    if (row < 1)
        return;
    is_gzmc = dw_1->getItemString(row, QStringLiteral("fds_gzmc")).trimmed();
    dw_3->retrieve({is_gzmc});
}

void w_zl_fhsc::ruleClicked(int row)
{
    if (row < 1 || row > dw_1->rowCount())
        return;
    dw_1->setRow(row);
    rulesRetrieved();
}

void w_zl_fhsc::addRule()
{
    const QString name = sle_1->text().trimmed();
    if (name.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入规则名称！"), ui::Icon::Information);
        return;
    }
    for (int r = 1; r <= dw_1->rowCount(); ++r)
        if (dw_1->getItemString(r, QStringLiteral("fds_gzmc")).trimmed() == name) {
            stop(QStringLiteral("输入的规则名称已经存在!"));
            sle_1->setFocus();
            sle_1->selectAll();
            return;
        }
    const int row = dw_1->insertRow(0);
    dw_1->setItem(row, QStringLiteral("fds_gzmc"), sle_1->text());
    is_gzmc = name;
}

void w_zl_fhsc::addLine()
{
    if (dw_1->getRow() < 1) {
        stop(kChooseRule);
        return;
    }
    dw_3->setFocus();
    dw_3->setColumn(QStringLiteral("fds_fcdy"));
    const int row = dw_3->insertRow(0);
    dw_3->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    dw_3->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_3->setItem(row, QStringLiteral("fds_gzmc"), is_gzmc);
    for (const char *c : {"fds_fcdy", "fds_fclc", "fds_fcfh"})
        dw_3->setItem(row, QString::fromLatin1(c), QString());
    dw_3->setItem(row, QStringLiteral("fdb_scbs"), 0);
    dw_3->scrollToRow(row);
    dw_3->setRow(row);
}

void w_zl_fhsc::deleteLine()
{
    if (is_gzmc.isEmpty()) {
        stop(kChooseRule);
        return;
    }
    if (dw_3->getRow() >= 1)
        dw_3->deleteRow(dw_3->getRow());
}

bool w_zl_fhsc::saveLines(bool tell)
{
    dw_3->acceptText();
    if (is_gzmc.isEmpty()) {
        stop(kChooseRule);
        return false;
    }
    if (!f_check_required(dw_3) || !wf_gzjy())
        return false;
    // Line numbers are drawn inside the save's transaction; one refused because another
    // workstation took them first is saved again with fresh ones.
    CodeSequence seq;
    seq.table = QStringLiteral("tb_zl_fhgzb");
    seq.column = QStringLiteral("fds_gzxh");
    seq.where = QStringLiteral("fds_gzmc = ?");
    seq.args = {is_gzmc};
    seq.prefix = QStringLiteral("");   // the number alone
    seq.width = 3;
    seq.fullMessage = QStringLiteral("规则明细的序号已超过3位，不能再增加！");
    QVector<int> fresh;
    for (int r = 1; r <= dw_3->rowCount(); ++r)
        if (dw_3->getItemStatus(r, QString()) == dw::ItemStatus::NewModified)
            fresh << r;
    m_saving = true;
    m_dbError.clear();
    const int rc = save_numbered(dw_3, QStringLiteral("fds_gzxh"), seq);
    m_saving = false;
    if (rc != 0) {
        // The numbers go back with the failed save: the next save draws them afresh.
        for (int r : fresh)
            dw_3->setItem(r, QStringLiteral("fds_gzxh"), QVariant());
        if (!m_dbError.isEmpty())
            ui::tellDatabaseError(QStringLiteral("保存数据失败！"), m_dbError, QString(), gs_ts);
        return false;
    }
    // The close's Yes closes the window: its outcome is told by nothing more.
    if (tell)
        ui::messageBox(gs_ts, QStringLiteral("保存成功!"), ui::Icon::Information);
    return true;
}

QVector<RoomRuleLine> w_zl_fhsc::gridLines(ui::DwControl *dw) const
{
    QVector<RoomRuleLine> lines;
    for (int r = 1; r <= dw->rowCount(); ++r)
        lines.append({textOrNull(dw, r, "fds_fcdy"), textOrNull(dw, r, "fds_fclc"), textOrNull(dw, r, "fds_fcfh"),
                      textOrNull(dw, r, "fds_fcjg"),
                      dw->isItemNull(r, QStringLiteral("fdb_pxbs")) ? QVariant()
                                                                    : QVariant(int(dw->getItemNumber(r, QStringLiteral("fdb_pxbs")).toLongLong()))});
    return lines;
}

int w_zl_fhsc::wf_jxsub(QStringList &as_gz, const QString &as_char)
{
    QString why;
    if (expandRuleItem(as_gz, as_char, &why) < 0) {
        ui::messageBox(gs_ts, why, ui::Icon::Information);
        return -1;
    }
    return 1;
}

int w_zl_fhsc::wf_gzdh(QStringList &as_gz)
{
    QString why;
    if (expandRuleText(as_gz, &why) < 0) {
        if (!why.isEmpty())
            ui::messageBox(gs_ts, why, ui::Icon::Information);
        return -1;
    }
    return 1;
}

int w_zl_fhsc::wf_scfh(ui::DwControl *adw_1)
{
    dw_2->reset();
    const RuleExpansion rooms = expandRuleLines(gridLines(adw_1), 999);
    if (!rooms.refusal.isEmpty()) {
        ui::messageBox(gs_ts, rooms.refusal, ui::Icon::Information);
        return -1;
    }
    putRooms(dw_2, rooms.rooms);
    return 1;
}

void w_zl_fhsc::wf_px(ui::DwControl *adw_1)
{
    QVector<GeneratedRoom> rooms;
    for (int r = 1; r <= adw_1->rowCount(); ++r)
        rooms.append({textOrNull(adw_1, r, "fds_dyhm"), textOrNull(adw_1, r, "fds_fclc"), adw_1->getItemString(r, QStringLiteral("fds_fchm")),
                      QString(), textOrNull(adw_1, r, "jg")});
    sortRooms(rooms, true);
    adw_1->reset();
    putRooms(adw_1, rooms);
}

bool w_zl_fhsc::wf_gzjy()
{
    const QString why = checkRuleLines(gridLines(dw_3));
    if (why.isEmpty())
        return true;
    ui::messageBox(gs_ts, why, ui::Icon::Information);
    return false;
}

void w_zl_fhsc::generate()
{
    // The type is found again by the name shown: one renamed meanwhile is no longer the one shown.
    chooseType(ddlb_1->currentIndex() + 1);
    if (is_wylx.isEmpty()) {
        stop(QStringLiteral("请先选择物业类型!"));
        ddlb_1->setFocus();
        return;
    }
    if (is_gzmc.isEmpty()) {
        stop(QStringLiteral("请先选择房号生成规则!"));
        dw_1->setFocus();
        return;
    }
    if (dw_3->modifiedCount() > 0 || dw_3->deletedCount() > 0) {
        stop(QStringLiteral("请先保存房号规则明细！"));
        return;
    }
    if (dw_3->rowCount() < 1) {
        stop(QStringLiteral("请先输入房号规则明细！"));
        return;
    }
    // The rooms are written under the same right as the rule lines.
    if (!saveRightHeld(this))
        return;
    if (!(gs_trigger == QLatin1String("T") ? generateOnServer() : generateHere()))
        return;
    message().StringParm = is_wylx;
    const QString type = is_wylx;
    closeWithReturn(type);
    ui::messageBox(gs_ts, QStringLiteral("房号生成成功! "), ui::Icon::Information);
}

bool w_zl_fhsc::generateOnServer()
{
    Transaction &t = sqlca();
    const QVariant number = t.selectValue(QStringLiteral("select fds_dldm from tb_zl_dlb where fds_dlbm = ?"), {is_dlbm});
    is_gzmc = is_gzmc.trimmed();
    t.callProcedure(QStringLiteral("usp_scfh"), {number, is_wylx, gs_czybm, gs_ywdbm, is_gzmc, is_dlbm});
    if (t.SQLCode != 0) {
        const QString why = t.SQLErrText;
        const bool refused = t.SQLDBCode == kGenerationRefused;
        t.rollback();
        if (refused)
            ui::messageBox(gs_ts, why, ui::Icon::Information);
        else
            ui::tellDatabaseError(QStringLiteral("房号生成失败！"), why, QString(), gs_ts);
        return false;
    }
    t.commit();
    return true;
}

bool w_zl_fhsc::generateHere()
{
    if (wf_scfh(dw_3) < 0)
        return false;
    Transaction &t = sqlca();
    const RoomGeneration g{is_dlbm, is_wylx, gs_czybm, gs_ywdbm, std::nullopt};
    const QVector<RoomRuleLine> lines = gridLines(dw_3);
    if (saveRetrying(t, [&] { return generate_rooms(t, g, lines); }) == 0)
        return true;
    if (t.SQLDBCode == kGenerationRefused)
        ui::messageBox(gs_ts, t.SQLErrText, ui::Icon::Information);
    else
        ui::tellDatabaseError(QStringLiteral("生成房号失败...!"), t.SQLErrText, QString(), gs_ts);
    return false;
}

VQ_REGISTER_WINDOW(w_zl_fhsc);

} // namespace vq
