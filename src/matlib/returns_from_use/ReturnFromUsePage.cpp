// The return-from-use page: the requisition's choice, its lines with the quantities coming back,
// and the save that stores slip, return lines and their receipt together.
#include "matlib/returns_from_use/ReturnFromUsePage.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "matlib/receipts/receipt_posting.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"

#include <QHash>

#include <iterator>
#include <memory>

namespace vq {

namespace {

const QString kKey = QStringLiteral("fds_ltbm");
const QString kNumber = QStringLiteral("fds_ltdh");
const QString kThsl = QStringLiteral("thsl");
const QString kSl = QStringLiteral("fdn_sl");
const QString kDj = QStringLiteral("fdn_dj");
const QString kJe = QStringLiteral("fdn_je");
const QString kFull = QStringLiteral("单据编码已用完，不能再增加单据！");
const char *const kMaterial[] = {"fds_clbh", "fds_clmc", "fds_gg", "fds_xh", "fds_dw"};

DocumentRules returnRules()
{
    DocumentRules r;
    r.listObject = QStringLiteral("d_wl_tldj_grid");
    r.headerObject = QStringLiteral("d_wl_tldj");
    r.linesObject = QStringLiteral("d_wl_ltmx");
    r.headerTable = QStringLiteral("tb_wl_ltlzb");
    r.linesTable = QStringLiteral("tb_wl_ltlmxb");
    r.key = kKey;
    r.number = kNumber;
    r.date = QStringLiteral("fdd_ltrq");
    r.kind = QStringLiteral("T");
    r.kindColumn = QStringLiteral("fds_ltfl");
    r.numberPrefix = QStringLiteral("TL");
    r.headerTotals = false;
    return r;
}

} // namespace

ReturnFromUsePage::ReturnFromUsePage(w_wl_wlgl *sheet)
    : DocumentPage(sheet, sheet->dw_tl, sheet->dw_tlmx, sheet->dw_6, {}, nullptr, returnRules()),
      m_requisition(sheet->dw_7), m_returnLines(sheet->dw_8), m_receipt(sheet->dw_10)
{
    m_requisition->setDataObject(QStringLiteral("d_wl_tlll"));
    // The requisition is shown, never saved here: only its number is typed, to choose it, and nothing
    // typed there waits for a save.
    m_requisition->modify(QStringLiteral("DataWindow.Table.UpdateTable='' fds_jbr.Protect='1' fds_pzr.Protect='1' "
                                         "fds_ltlx.Protect='1' fds_llr.Protect='1'"));
    typedWorkOptOut(m_requisition, "the requisition number is typed to load the requisition it names, which nothing on "
                                   "this page ever saves: no command asks over it");
    m_returnLines->setDataObject(QStringLiteral("d_wl_tlmx_ll"));
    // The receipt's header until a save sets it up afresh.
    sheet->dw_10->setDataObject(QStringLiteral("d_wl_tlrkdj"));
    for (ui::DwControl *dw : {m_returnLines, sheet->dw_10})
        dw->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    m_requisition->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return a.value(0).toInt() == 0 ? 0 : requisitionTyped(a.value(2).toString());
    });
    m_requisition->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        if (a.value(0).toInt() != 0)
            pickRequisition();
        return 0;
    });
}

int ReturnFromUsePage::lineChanged(int, const QString &, const QString &)
{
    m_sheet->enable("m_operation_save", true);
    return 0;
}

void ReturnFromUsePage::requisitionNumberFree(bool free)
{
    const QString protect = QString::number(free ? 0 : 1);
    const QString color = QString::number(free ? 16777215L : gl_backcolor);
    // Asked again after every load: a layout already so is not rebuilt.
    if (m_requisition->describe(QStringLiteral("fds_ltdh.Protect")) == protect
        && m_requisition->describe(QStringLiteral("fds_ltdh.Background.Color")) == color)
        return;
    m_requisition->modify(QStringLiteral("fds_ltdh.Protect='%1' fds_ltdh.Background.Color='%2'").arg(protect, color));
}

void ReturnFromUsePage::ue_ztjc()
{
    if (m_header->rowCount() == 0) {
        for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_list, m_requisition, m_returnLines, m_lines})
            dw->setTransObject(&sqlca());
        m_header->insertRow(0);
        m_requisition->insertRow(0);
        m_requisition->modify(QStringLiteral("fds_ltdh.Protect='1'"));
        for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_list, m_requisition, m_returnLines, m_lines})
            dw->setReadOnly(true);
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            m_sheet->enable(n, false);
        return;
    }
    finalState();
}

void ReturnFromUsePage::startNew()
{
    if (hasChanges() && !saveChangesFirst(m_header))
        return;
    for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_lines, m_requisition, m_returnLines})
        dw->reset();
    m_requisition->insertRow(0);
    requisitionNumberFree(true);
    const int row = m_header->insertRow(0);
    m_header->scrollToRow(row);
    m_header->setRow(row);
    m_requisition->setReadOnly(false);
    m_lines->setReadOnly(false);
    m_requisition->setFocus();
    m_requisition->setColumn(kNumber);
    m_sheet->enable("m_operation_modify", false);
    m_sheet->enable("m_operation_del", false);
}

void ReturnFromUsePage::editing(bool on)
{
    m_lines->setReadOnly(!on);
}

int ReturnFromUsePage::requisitionTyped(const QString &data)
{
    const QString text = data.trimmed();
    if (text.isEmpty()) {
        rejectRequisition();
        return 0;
    }
    // The text is a bound LIKE value: its % and _ match as wildcards, a quote only as itself.
    const QString like = QLatin1Char('%') + text + QLatin1Char('%');
    const QString confirmed = QStringLiteral("fds_ltdh like ? and fdb_sx = 1");
    const QVariant n = sqlca().selectValue(
        QStringLiteral("select count(*) from tb_wl_ltlzb where fds_ltfl = 'L' and ") + confirmed, {like});
    const Decimal count = Decimal::fromVariant(n).value_or(Decimal(0));
    if (count == Decimal(0)) {
        rejectRequisition();
        return 0;
    }
    if (count > Decimal(1))
        return 0;
    // Exactly the confirmed requisition counted, never an unconfirmed one containing the text.
    f_setwhere(m_requisition, confirmed, {like});
    loadRequisition();
    return 2;
}

void ReturnFromUsePage::rejectRequisition()
{
    m_header->setReadOnly(true);
    m_lines->reset();
    ui::beep();
}

void ReturnFromUsePage::pickRequisition()
{
    if (m_requisition->readOnly())
        return;
    gstru_cs parm;
    parm.s[1] = QStringLiteral("tl");
    parm.s[2] = QString();
    const std::optional<gstru_cs> picked = pickMaterial(parm);
    if (!picked)
        return;
    f_setwhere(m_requisition, QStringLiteral("fds_ltdh = ? and fdb_sx = 1"), {picked->s.value(1)});
    loadRequisition();
}

void ReturnFromUsePage::loadRequisition()
{
    if (m_requisition->rowCount() == 0) {
        rejectRequisition();
        return;
    }
    const int row = std::max(1, m_requisition->getRow());
    f_setwhere(m_lines, QStringLiteral("fds_ltbm = ?"), {m_requisition->dataStore()->getItemString(row, kKey)});
    m_returnLines->reset();
    m_header->setReadOnly(false);
    m_header->setFocus();
    m_header->setColumn(kNumber);
    // ue_qz: the month's next number and the server's date.
    const int at = std::max(1, m_header->getRow());
    m_header->dataStore()->setItem(at, kNumber, proposeNumber());
    m_header->dataStore()->setItem(at, QStringLiteral("fdd_ltrq"), f_getsysdate());
}

void ReturnFromUsePage::headerLoaded(int rows)
{
    m_header->setReadOnly(true);
    m_lines->setReadOnly(true);
    for (const char *n : {"m_operation_save", "m_operation_modify", "m_operation_del"})
        m_sheet->enable(n, false);
    if (rows > 0) {
        dw::DataStore *header = m_header->dataStore();
        const int row = std::max(1, m_header->getRow());
        const QString requisition = header->getItemString(row, QStringLiteral("fds_llbm"));
        const QString key = header->getItemString(row, kKey);
        // Just stored from this page: its return lines are the rows written, and a confirmed
        // requisition is final, so only the header and the lines' quantities returned are read anew.
        const bool justStored = !m_justStored.isEmpty() && key.trimmed() == m_justStored;
        m_justStored.clear();
        dw::DataStore *shown = m_requisition->dataStore();
        if (!justStored || shown->rowCount() != 1 || shown->modifiedCount() != 0 || shown->getItemString(1, kKey) != requisition)
            f_setwhere(m_requisition, QStringLiteral("fds_ltbm = ?"), {requisition});
        m_lines->setRedraw(false);
        f_setwhere(m_lines, QStringLiteral("fds_ltbm = ?"), {requisition});
        if (!justStored)
            f_setwhere(m_returnLines, QStringLiteral("fds_ltbm = ?"), {key});
        // Each quantity on the requisition line it returns.
        dw::DataStore *lines = m_lines->dataStore();
        dw::DataStore *returned = m_returnLines->dataStore();
        const int lineKey = lines->columnNumber(QStringLiteral("fds_mxbm"));
        const int thsl = lines->columnNumber(kThsl);
        QHash<QString, int> lineOf;
        for (int r = lines->rowCount(); r >= 1; --r)
            lineOf.insert(lines->getItemString(r, lineKey), r);
        const int returns = returned->columnNumber(QStringLiteral("fds_tlmx"));
        const int quantity = returned->columnNumber(kSl);
        for (int i = 1; i <= returned->rowCount(); ++i) {
            if (const int r = lineOf.value(returned->getItemString(i, returns)); r > 0)
                lines->setItem(r, thsl, returned->getItemNumber(i, quantity));
        }
        lines->resetUpdate();
        m_lines->setRedraw(true);
    }
    requisitionNumberFree(false);
    m_requisition->setReadOnly(true);
}

void ReturnFromUsePage::save()
{
    const int row = finalSaveRow(QString());
    if (row == 0)
        return;
    dw::DataStore *header = m_header->dataStore();
    dw::DataStore *lines = m_lines->dataStore();
    const QString number = header->getItemString(row, kNumber).trimmed();
    if (number.isEmpty())
        return refuse(QStringLiteral("请输入退料单号"), m_header, 0, kNumber);
    const int thsl = lines->columnNumber(kThsl), ytsl = lines->columnNumber(QStringLiteral("ytsl")), sl = lines->columnNumber(kSl);
    bool any = false;
    for (int r = 1; r <= lines->rowCount(); ++r) {
        const Decimal now = numberOr0(lines, r, thsl);
        // A negative quantity would book a negative receipt.
        if (now < Decimal(0))
            return refuse(QStringLiteral("请输入退还数量！"), m_lines, r, kThsl);
        any = any || now > Decimal(0);
    }
    if (!any)
        return refuse(QStringLiteral("请输入退还数量！"), m_lines, 0, kThsl);
    for (int r = 1; r <= lines->rowCount(); ++r) {
        if (numberOr0(lines, r, thsl) + numberOr0(lines, r, ytsl) > numberOr0(lines, r, sl)) {
            ui::messageBox(gs_ts, QStringLiteral("退还总量不能大于领料数量!"));
            m_lines->scrollToRow(r);
            m_lines->setRow(r);
            m_lines->setFocus();
            return setSaveResult(3);
        }
    }

    const int reqRow = std::max(1, m_requisition->getRow());
    const QString requisition = m_requisition->dataStore()->getItemString(reqRow, kKey);
    const QString requisitionNumber = m_requisition->dataStore()->getItemString(reqRow, kNumber);
    dw::DataStore *returned = m_returnLines->dataStore();
    // The cells the return lines are built from and into, by number.
    struct From {
        int thsl, mxbm, dj, material[std::size(kMaterial)];
    } from{};
    struct To {
        int key, tlmx, llbm, sl, dj, je, czybm, ywdbm, sx, mxbm, material[std::size(kMaterial)];
    } to{};
    from.thsl = thsl;
    from.mxbm = lines->columnNumber(QStringLiteral("fds_mxbm"));
    from.dj = lines->columnNumber(kDj);
    to = {returned->columnNumber(kKey), returned->columnNumber(QStringLiteral("fds_tlmx")),
          returned->columnNumber(QStringLiteral("fds_llbm")), returned->columnNumber(kSl), returned->columnNumber(kDj),
          returned->columnNumber(kJe), returned->columnNumber(QStringLiteral("fds_czybm")),
          returned->columnNumber(QStringLiteral("fds_ywdbm")), returned->columnNumber(QStringLiteral("fdb_sx")),
          returned->columnNumber(QStringLiteral("fds_mxbm")), {}};
    for (size_t c = 0; c < std::size(kMaterial); ++c) {
        from.material[c] = lines->columnNumber(QString::fromLatin1(kMaterial[c]));
        to.material[c] = returned->columnNumber(QString::fromLatin1(kMaterial[c]));
    }
    QString refusal;
    bool duplicate = false;
    int beyondIssued = 0;  // the line whose returns would pass what it issued
    CodesUsedUp usedUp;
    auto attempt = [&]() -> bool {
        refusal.clear();
        duplicate = false;
        beyondIssued = 0;
        // The requisition lines returned to are held against their delete; one deleted meanwhile
        // has issued nothing below.
        QStringList returnedTo;
        for (int r = 1; r <= lines->rowCount(); ++r)
            if (numberOr0(lines, r, from.thsl) != Decimal(0))
                returnedTo << lines->getItemString(r, from.mxbm);
        if (holdEach(sqlca(), QStringLiteral("tb_wl_ltlmxb"), QStringLiteral("fds_mxbm"), returnedTo, false) == Parent::Failed)
            return false;
        // What each line issued and has had back, as stored now: another workstation may have
        // returned some of it since the requisition was read. One read for all the lines; a line
        // no longer stored issued nothing.
        struct Stored {
            Decimal issued, back;
        };
        QHash<QString, Stored> stored;
        if (!returnedTo.isEmpty()) {
            QVariantList keys;
            for (const QString &k : std::as_const(returnedTo))
                keys << k;
            std::unique_ptr<Cursor> c = sqlca().open(
                QStringLiteral("select l.fds_mxbm, l.fdn_sl, (select sum(t.fdn_sl) from tb_wl_ltlmxb t where t.fds_ltfl = 'T' and trim(t.fds_tlmx) = trim(l.fds_mxbm)) "
                               "from tb_wl_ltlmxb l where l.fds_mxbm in (%1) and l.fds_ltfl = 'L'")
                    .arg(QStringList(returnedTo.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                keys);
            int fetched = 0;
            while ((fetched = c->fetch()) == 0)
                stored.insert(c->value(0).toString().trimmed(), {Decimal::fromVariant(c->value(1)).value_or(Decimal(0)),
                                                       Decimal::fromVariant(c->value(2)).value_or(Decimal(0))});
            if (fetched != 100)
                return false;
        }
        for (int r = 1; r <= lines->rowCount(); ++r) {
            const Decimal now = numberOr0(lines, r, from.thsl);
            if (now == Decimal(0))
                continue;
            const Stored got = stored.value(lines->getItemString(r, from.mxbm).trimmed(), {Decimal(0), Decimal(0)});
            if (now + got.back > got.issued) {
                beyondIssued = r;
                return false;
            }
        }
        // The number is tested in the transaction that stores it.
        const QVariant n = sqlca().selectValue(
            QStringLiteral("select count(fds_ltbm) from tb_wl_ltlzb where fds_ltdh = ? and fds_ltfl = 'T'"), {number});
        if (sqlca().SQLCode != 0)
            return false;
        if (Decimal::fromVariant(n).value_or(Decimal(0)) > Decimal(0)) {
            duplicate = true;
            return false;
        }
        const QString key = nextCode(sqlca(), prefixedSequence(QStringLiteral("tb_wl_ltlzb"), kKey, QStringLiteral("T") + gs_ywdbm, 5, kFull), usedUp);
        if (key.isNull())
            return false;
        header->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        header->setItem(row, kKey, key);
        header->setItem(row, QStringLiteral("fds_lldh"), requisitionNumber);
        header->setItem(row, QStringLiteral("fds_llbm"), requisition);
        header->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);

        // One return line per requisition line with a quantity, numbered in their order.
        returned->reset();
        for (int r = 1; r <= lines->rowCount(); ++r) {
            const Decimal now = numberOr0(lines, r, from.thsl);
            if (now == Decimal(0))
                continue;
            const int at = returned->insertRow(0);
            for (size_t c = 0; c < std::size(kMaterial); ++c)
                returned->setItem(at, to.material[c], lines->getItem(r, from.material[c]));
            returned->setItem(at, to.key, key);
            returned->setItem(at, to.tlmx, lines->getItemString(r, from.mxbm));
            returned->setItem(at, to.llbm, requisition);
            returned->setItem(at, to.sl, now);
            const QVariant dj = lines->getItem(r, from.dj);
            returned->setItem(at, to.dj, dj);
            if (dj.isValid() && !dj.isNull()) {
                // Rounded here, so the receipt's total is the sum of its lines.
                const Decimal je = (now * lines->getItemNumber(r, from.dj)).round(2);
                returned->setItem(at, to.je, je);
            }
            returned->setItem(at, to.czybm, gs_czybm);
            returned->setItem(at, to.ywdbm, gs_ywdbm);
            returned->setItem(at, to.sx, 1);
            returned->setItem(at, to.mxbm, key + zeroPadded(QString::number(at), 3));
        }

        // The receipt "退料入库", in effect at once.
        if (!m_receipt.start(usedUp))
            return false;
        for (int i = 1; i <= returned->rowCount(); ++i)
            m_receipt.addLine(returned, i, i, kSl, kJe);
        m_receipt.setHeader(header->getItem(row, QStringLiteral("fdd_ltrq")), header->getItem(row, QStringLiteral("fds_jbr")),
                            QStringLiteral("退料入库"));
        if (header->update(true, false) != 1 || returned->update(true, false) != 1) {
            refusal = QStringLiteral("保存数据失败");
            return false;
        }
        if (!m_receipt.writeHeader()) {
            refusal = QStringLiteral("保存数据失败3");
            return false;
        }
        if (!m_receipt.writeLines()) {
            refusal = QStringLiteral("保存数据失败4");
            return false;
        }
        return true;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    if (rc != 0) {
        // Never stored: the next save draws its keys again.
        header->setItem(row, kKey, QVariant());
        returned->reset();
        m_receipt.drop();
        if (duplicate)
            return refuse(QStringLiteral("退料单号重复"), m_header, 0, kNumber);
        if (beyondIssued > 0) {
            ui::messageBox(gs_ts, QStringLiteral("退还总量不能大于领料数量!"));
            m_lines->scrollToRow(beyondIssued);
            m_lines->setRow(beyondIssued);
            m_lines->setFocus();
            return setSaveResult(3);
        }
        if (!usedUp.tell())
            ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("保存数据失败") : refusal);
        return setSaveResult(3);
    }
    returned->resetUpdate();
    m_receipt.stored();
    // The requisition's number and the page's read-only state change together: laid out once.
    m_requisition->setRedraw(false);
    requisitionNumberFree(false);
    m_justStored = header->getItemString(row, kKey).trimmed();
    storedFinal(row);
    m_justStored.clear();
    m_requisition->setRedraw(true);
}

} // namespace vq
