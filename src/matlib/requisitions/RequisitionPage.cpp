// The requisition's header type, its lines, the stock test of the save and the confirm's draw-down.
#include "matlib/requisitions/RequisitionPage.h"

#include "fun/transactions/f_getrownum.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "matlib/requisitions/batch_draw.h"
#include "matlib/requisitions/stock_view.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"

#include <algorithm>
#include <memory>

namespace vq {

namespace {

const QString kSl = QStringLiteral("fdn_sl");
const QString kDj = QStringLiteral("fdn_dj");
const QString kKey = QStringLiteral("fds_ltbm");
const QString kService = QStringLiteral("服务");
const char *const kServiceFields[] = {"fds_gzdh", "fds_khmc", "fds_fjh", "fds_lxdh"};

DocumentRules requisitionRules()
{
    DocumentRules r;
    r.listObject = QStringLiteral("d_wl_ltldj_grid");
    r.headerObject = QStringLiteral("d_wl_ltlgl");
    r.linesObject = QStringLiteral("d_wl_llmx");
    r.headerTable = QStringLiteral("tb_wl_ltlzb");
    r.linesTable = QStringLiteral("tb_wl_ltlmxb");
    r.key = kKey;
    r.number = QStringLiteral("fds_ltdh");
    r.date = QStringLiteral("fdd_ltrq");
    r.kind = QStringLiteral("L");
    r.kindColumn = QStringLiteral("fds_ltfl");
    r.numberPrefix = QStringLiteral("LL");
    r.noLines = QStringLiteral("请添加领料明细...!");
    r.noNumber = QStringLiteral("请输入领料单号");
    r.duplicateNumber = QStringLiteral("领料单号重复");
    r.confirmFailed = QStringLiteral("确定失败!");
    // A negative line would give its batch back what it never issued.
    r.noQuantity = QStringLiteral("IsNull(fdn_sl) OR fdn_sl <= 0");
    r.confirmKeptOnEditOff = true;
    r.headerTotals = false;
    return r;
}

} // namespace

RequisitionPage::RequisitionPage(w_wl_wlgl *sheet)
    : DocumentPage(sheet, sheet->dw_ll, sheet->dw_llmx, sheet->dw_5, {sheet->cb_7, sheet->cb_8, sheet->cb_9}, sheet->cb_ll,
                   requisitionRules())
{
    sheet->dw_9->setDataObject(QStringLiteral("d_wl_rkdj_grid"));
    sheet->dw_9->setTransObject(&sqlca());
    sheet->cb_7->on(QStringLiteral("clicked"), [this] { pick(false); });
    sheet->cb_8->on(QStringLiteral("clicked"), [this] { pick(true); });
    clickOnEnter(sheet->cb_8);
    sheet->cb_9->on(QStringLiteral("clicked"), [this] { deleteReturnedLine(); });
    m_header->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        if (a.value(1).toString() != QLatin1String("fds_ltlx"))
            return 0;
        const QString type = a.value(2).toString();
        ue_lx(type);
        // Leaving the service type empties its fields; coming back does not bring them back.
        const int row = a.value(0).toInt();
        if (row > 0 && !type.isEmpty() && type != kService)
            for (const char *f : kServiceFields)
                m_header->dataStore()->setItem(row, QString::fromLatin1(f), QString());
        return 0;
    });
}

void RequisitionPage::ue_lx(const QString &type)
{
    const bool service = type == kService;
    QStringList changes;
    for (const char *f : kServiceFields)
        changes << QStringLiteral("%1.Background.Color='%2'").arg(QLatin1String(f), service ? QStringLiteral("16777215") : QStringLiteral("12632256"));
    for (const char *f : kServiceFields)
        changes << QStringLiteral("%1.Protect='%2'").arg(QLatin1String(f), service ? QStringLiteral("0") : QStringLiteral("1"));
    m_header->modify(changes.join(QLatin1Char(' ')));
}

void RequisitionPage::shown()
{
    const int row = m_header->getRow();
    if (row > 0)
        ue_lx(m_header->dataStore()->getItemString(row, QStringLiteral("fds_ltlx")));
}

void RequisitionPage::started()
{
    // A new requisition starts as a service one: its fields open.
    ue_lx(kService);
}

void RequisitionPage::pick(bool addLine)
{
    const std::optional<gstru_cs> picked = pickOntoLine(QStringLiteral("ll"), addLine);
    if (!picked)
        return;
    fill(m_lines->getRow(), *picked, averageReceiptPrice(picked->s.value(1)));
    m_lines->setFocus();
    m_lines->setColumn(kSl);
}

void RequisitionPage::fill(int row, const gstru_cs &picked, const Decimal &price)
{
    dw::DataStore *lines = m_lines->dataStore();
    setMaterial(row, picked);
    lines->setItem(row, kDj, price);
    // An amount never stands for another price.
    if (!lines->isItemNull(row, kSl))
        recompute(row);
}

void RequisitionPage::deleteReturnedLine()
{
    const int row = m_lines->getRow();
    if (row < 1)
        return;
    const QString line = m_lines->dataStore()->getItemString(row, QStringLiteral("fds_mxbm")).trimmed();
    if (!line.isEmpty()) {
        const std::optional<long long> returns =
            usageCount(sqlca(), QStringLiteral("select count(*) from tb_wl_ltlmxb where fds_ltfl = 'T' and trim(fds_tlmx) = trim(?)"), {line});
        // Returns that cannot be counted keep the line, as returns would.
        if (!returns) {
            ui::messageBox(gs_ts, QStringLiteral("删除失败!"));
            return;
        }
        if (*returns > 0) {
            ui::messageBox(gs_ts, QStringLiteral("该单有退料记录,不能删除!"));
            return;
        }
    }
    deleteLine();
}

int RequisitionPage::lineChanged(int row, const QString &column, const QString &data)
{
    m_sheet->enable("m_operation_save", true);
    if (row == 0)
        return 0;
    dw::DataStore *lines = m_lines->dataStore();
    if (column == QLatin1String("fds_clbh") || column == QLatin1String("fds_clmc")) {
        // The typed text is matched as a value; its % and _ match as they do in LIKE.
        const QString like = QLatin1Char('%') + data + QLatin1Char('%');
        const QString where = QStringLiteral(" from tb_wl_clsxb where %1 like ?").arg(column);
        const Decimal count = Decimal::fromVariant(sqlca().selectValue(QStringLiteral("select count(*)") + where, {like}))
                                  .value_or(Decimal(0));
        if (count == Decimal(0)) {
            ui::beep();
            lines->setItem(row, column, QString());
            return 1;
        }
        gstru_cs picked;
        Decimal price(0);
        if (count == Decimal(1)) {
            QVariantList found;
            sqlca().selectInto(QStringLiteral("select fds_clbm, fds_clmc, fds_gg, fds_xh, fds_dw, fdn_bzjj") + where, {like}, found);
            for (int i = 0; i < 5; ++i)
                picked.s[i + 1] = found.value(i).isNull() ? QString() : found.value(i).toString();
            price = Decimal::fromVariant(found.value(5)).value_or(Decimal(0));
        } else {
            gstru_cs parm;
            parm.s[1] = QStringLiteral("ll");
            parm.s[2] = column;
            parm.values = {data};
            const std::optional<gstru_cs> answer = pickMaterial(parm);
            if (!answer)
                return 0;
            picked = *answer;
            price = Decimal::fromDouble(picked.d.value(1), 2);
        }
        fill(row, picked, price);
        m_lines->setColumn(kSl);
        // What the lookup set stands, not the typed text.
        return 2;
    }
    if (column != kSl && column != kDj)
        return 0;
    lines->setItem(row, column, typedNumber(data));
    recompute(row);
    return 0;
}

QString RequisitionPage::refusedInSave()
{
    dw::DataStore *lines = m_lines->dataStore();
    // A dropped line is counted again under its lock: a return being saved now holds the line, so
    // of the two one runs again and sees the other.
    for (int r = 1; r <= lines->deletedCount(); ++r) {
        const QString line = lines->getItemString(r, QStringLiteral("fds_mxbm"), dw::Buffer::Delete).trimmed();
        if (line.isEmpty())
            continue;
        const long long returns =
            lockAndCount(sqlca(), ParentRow{QStringLiteral("tb_wl_ltlmxb"), QStringLiteral("fds_mxbm = ?"), {line}, false},
                         QStringLiteral("select count(*) from tb_wl_ltlmxb where fds_ltfl = 'T' and trim(fds_tlmx) = trim(?)"), {line});
        if (returns < 0)
            return QStringLiteral("删除失败!");
        if (returns > 0)
            return QStringLiteral("该单有退料记录,不能删除!");
    }
    // Each line against the whole stock of its material, as the view has it now.
    for (int r = 1; r <= lines->rowCount(); ++r) {
        const Decimal stock = stockOnHand(lines->getItemString(r, QStringLiteral("fds_clbh"))).value_or(Decimal(0));
        if (stock < lines->getItemNumber(r, kSl))
            return QStringLiteral("库存不足!1");
    }
    return QString();
}

void RequisitionPage::confirm()
{
    m_header->acceptText();
    m_lines->acceptText();
    dw::DataStore *lines = m_lines->dataStore();
    if (lines->modifiedCount() > 0 || lines->deletedCount() > 0) {
        ui::messageBox(gs_ts, QStringLiteral("请先保存数据!"));
        return;
    }
    const QString key = shownKey();
    if (key.isEmpty())
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("确定后将不能再修改数据，你确认吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    struct Line {
        QString code, material;
        Decimal quantity;
        bool operator==(const Line &) const = default;
    };
    QList<Line> shown;
    for (int r = 1; r <= lines->rowCount(); ++r)
        shown.append({lines->getItemString(r, QStringLiteral("fds_mxbm")).trimmed(), lines->getItemString(r, QStringLiteral("fds_clbh")).trimmed(),
                      lines->getItemNumber(r, kSl)});
    std::sort(shown.begin(), shown.end(), [](const Line &a, const Line &b) { return a.code < b.code; });
    bool changedElsewhere = false;

    QString refusal;
    const int rc = saveRetrying(sqlca(), [&]() -> bool {
        refusal.clear();
        changedElsewhere = false;
        // A requisition confirmed or deleted elsewhere meanwhile is not drawn again.
        const QVariant state = sqlca().selectValue(QStringLiteral("select fdb_sx from tb_wl_ltlzb where fds_ltbm = ?"), {key});
        if (sqlca().SQLCode == 100) {
            refusal = QStringLiteral("确定失败!");
            return false;
        }
        if (sqlca().SQLCode != 0)
            return false;
        if (Decimal::fromVariant(state).value_or(Decimal(0)) == Decimal(1)) {
            refusal = QStringLiteral("单据已确定！");
            return false;
        }
        // What is drawn and confirmed is what is stored, and that must be what the operator confirms.
        QList<Line> storedLines;
        std::unique_ptr<Cursor> c = sqlca().open(
            QStringLiteral("select fds_mxbm, fds_clbh, fdn_sl from tb_wl_ltlmxb where fds_ltbm = ? and fds_ltfl = 'L' order by fds_mxbm"), {key});
        int fetched = 0;
        while ((fetched = c->fetch()) == 0) {
            storedLines.append({c->value(0).toString().trimmed(), c->value(1).toString().trimmed(),
                                Decimal::fromVariant(c->value(2)).value_or(Decimal(0))});
        }
        if (fetched != 100)
            return false;
        if (storedLines != shown) {
            changedElsewhere = true;
            refusal = QStringLiteral("领料单已被其他操作员修改，已重新读取，请核对后再确定！");
            return false;
        }
        // The open batches of this requisition's materials, oldest receipt first.
        BatchDraw pool(m_sheet->dw_9, QStringLiteral("select l.fds_clbh from tb_wl_ltlmxb l where l.fds_ltbm = ?"), {key});
        if (!pool.read())
            return false;
        for (const Line &l : storedLines) {
            switch (pool.draw(l.material, l.quantity)) {
            case BatchDraw::Drawn:
                continue;
            case BatchDraw::NoBatch:
                refusal = QStringLiteral("库存不足!1");
                return false;
            case BatchDraw::UsedUpAtLast:
                refusal = QStringLiteral("库存不足!3");
                return false;
            case BatchDraw::NoFurther:
                refusal = QStringLiteral("库存不足!4");
                return false;
            }
        }
        if (sqlca().execute(QStringLiteral("update tb_wl_ltlzb set fdb_sx = 1 where fds_ltbm = ?"), {key}) != 0)
            return false;
        if (sqlca().execute(QStringLiteral("update tb_wl_ltlmxb set fdb_sx = 1 where fds_ltbm = ?"), {key}) != 0)
            return false;
        // A batch is written only where its issued quantity is still the one read.
        bool changed = false;
        if (!pool.write(&changed)) {
            if (changed)
                refusal = QStringLiteral("保存数据失败");
            return false;
        }
        return true;
    });
    m_sheet->dw_9->reset();
    if (rc != 0) {
        ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("确定失败!") : refusal);
        // Shown as stored now, so what is confirmed next is what the operator has seen.
        if (changedElsewhere)
            load(key);
        return;
    }
    // The requisition as stored now; the state follows it.
    load(key);
    if (m_list->getRow() > 0)
        m_list->reselectRow(m_list->getRow());
    ui::beep();
}

} // namespace vq
