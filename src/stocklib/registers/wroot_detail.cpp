#include "stocklib/registers/wroot_detail.h"

#include "main/kit/save_question.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "rentlib/common/f_zdwh.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "stocklib/common/f_childretrieve.h"

#include <QLineEdit>

namespace vq {

wroot_detail::wroot_detail(const QString &className, const QString &title, const QString &dataObject,
                           const QString &primary)
    : ui::wroot_sheet(className, ui::WindowType::Response), is_primary(primary)
{
    // A new record is the opener's 增加记录, a change its 修改数据; the close asks its own question.
    declareSave(this, {.store = [this] { return save(); },
                       .right = SaveRight::openerAddOrChange([this] { return is_bm.isEmpty(); })});
    setMenuClassName(QString());
    setTitle(title);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(dataObject);
    dw_1->setFrameStyle(QFrame::NoFrame);
    dw_1->setTransObject(&sqlca());
    pb_1 = new uo_cmd_pic(this, QStringLiteral("pb_1"), QStringLiteral("确定(&O)"), QStringLiteral(".\\bmp\\cmd\\ok.gif"));
    pb_2 = new uo_cmd_pic(this, QStringLiteral("pb_2"), QStringLiteral("退出(&E)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));

    on(QStringLiteral("open"), [this] {
        istru_cs = message().PowerObjectParm.value<gstru_cs>();
        is_bm = istru_cs.s.value(1);
        if (istru_cs.s.size() > 0 && is_bm.isEmpty())
            dw_1->setRow(dw_1->insertRow(0));
        else
            wf_setwhere();
    });
    on(QStringLiteral("ue_postopen"), [this] { dictionaries(); });
    replace(QStringLiteral("closequery"), [this] { return closeQuery(); });
    on(QStringLiteral("close"), [this] { ui::putIntoMessage(is_save); });

    dw_1->on(QStringLiteral("enter"), [this] {
        dw_1->pressKey(Qt::Key_Tab);
        return 1;
    });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        ib_need_save = true;
        const QString column = a.value(1).toString();
        // Only a dictionary column's add row starts a new entry; "000000" typed elsewhere is a value.
        if (a.value(2).toString() != QLatin1String("000000") || !isDictionaryColumn(column)) {
            return ue_itemchanged(a.value(0).toInt(), column, a.value(2).toString());
        }
        if (!f_zdwh(dw_1, column).isEmpty())
            ue_childretrieve(column);
        showStored(a.value(0).toInt(), column);
        return 1;
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    // A refused write is told once the save's transaction has ended.
    dw_1->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw_1->on(QStringLiteral("itemfocuschanged"), [this] {
        if (auto *e = qobject_cast<QLineEdit *>(dw_1->editor()))
            e->setSelection(0, 100);
    });
    pb_1->on(QStringLiteral("clicked"), [this] {
        if (save())
            close();
    });
    pb_2->on(QStringLiteral("clicked"), [this] { close(); });
}

bool wroot_detail::wf_save_check(Refusal &)
{
    return true;
}

std::optional<QString> wroot_detail::wf_getbm(CodesUsedUp &)
{
    return QString();
}

void wroot_detail::ue_setitem(const QString &as_bm)
{
    const int row = dw_1->getRow();
    dw_1->dataStore()->setItem(row, is_primary, as_bm);
    dw_1->dataStore()->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
}

std::optional<long long> wroot_detail::count(const QString &sql, const QVariantList &params)
{
    const QVariant n = sqlca().selectValue(sql, params);
    if (sqlca().SQLCode != 0)
        return std::nullopt;
    return Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong();
}

std::optional<long long> wroot_detail::liveDuplicates(const QString &table, const QString &column, const QString &text) const
{
    // The names are the register's own; the typed text and the key are bound.
    return count(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where fdb_scbs = 0 and ") + column
                     + QStringLiteral(" = ? and ") + is_primary + QStringLiteral(" <> ?"),
                 {text.trimmed(), is_bm});
}

void wroot_detail::wf_setwhere()
{
    f_setwhere(dw_1, is_primary + QStringLiteral(" = ?"), {is_bm});
}

void wroot_detail::refuse(const Refusal &r)
{
    ui::messageBox(gs_ts, r.message);
    if (r.column.isEmpty())
        return;
    dw_1->setFocus();
    dw_1->setColumn(r.column);
}

bool wroot_detail::save()
{
    if (dw_1->acceptText() != 1)
        return false;
    if (!ib_need_save || dw_1->getRow() < 1)
        return false;
    // Read at the write: OK and the Exit question's Yes alike.
    if (!saveRightHeld(this))
        return false;
    Refusal refusal;
    if (!wf_save_check(refusal)) {
        refuse(refusal.message.isEmpty() ? Refusal{QStringLiteral("保存失败！"), QString()} : refusal);
        return false;
    }
    const bool isNew = is_bm.isEmpty();
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow();
    CodesUsedUp usedUp;
    bool noCode = false;
    auto attempt = [&]() -> bool {
        refusal = Refusal{};
        // A run again starts without the code the refused one read.
        if (isNew)
            is_bm.clear();
        if (!wf_save_check(refusal))
            return false;
        if (isNew) {
            const std::optional<QString> code = wf_getbm(usedUp);
            if (!code)
                return false;
            if (code->isEmpty()) {
                noCode = true;
                return false;
            }
            is_bm = *code;
            ue_setitem(is_bm);
        }
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    if (rc != 0) {
        // The code goes back: the next OK reads a new one.
        if (isNew) {
            is_bm.clear();
            ds->setItem(row, is_primary, QVariant());
        }
        if (usedUp.tell())
            return false;
        if (noCode)
            ui::messageBox(gs_ts, QStringLiteral("编码产生错误！"));
        else if (!refusal.message.isEmpty())
            refuse(refusal);
        else
            ui::messageBox(gs_ts, QStringLiteral("保存失败！"));
        return false;
    }
    ds->resetUpdate();
    ib_need_save = false;
    is_save = is_bm;
    return true;
}

int wroot_detail::closeQuery()
{
    dw_1->acceptText();
    if (!ib_need_save)
        return 0;
    if (ui::messageBox(gs_ts, QStringLiteral("数据已经发生改变你要保存吗？"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return 0;
    return save() ? 0 : 1;
}

QList<DictionaryColumn> dictionaryColumns(ui::DwControl *dw)
{
    QList<DictionaryColumn> out;
    for (const QString &n : dw->describe(QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t'))) {
        if (!n.endsWith(QLatin1String("_t")))
            continue;
        const QString tag = dw->describe(n + QStringLiteral(".Tag"));
        bool number = false;
        tag.toLongLong(&number);
        dw::DataStore *child = nullptr;
        if (number && dw->dataStore()->getChild(n.chopped(2), child) == 1 && child)
            out.append({n, n.chopped(2), tag});
    }
    return out;
}

void wroot_detail::showStored(int row, const QString &column)
{
    if (dw_1->getRow() == row && dw_1->getColumnName() == column)
        dw_1->setText(dw_1->dataStore()->getItemString(row, column));
}

bool wroot_detail::isDictionaryColumn(const QString &column) const
{
    for (const DictionaryColumn &d : dictionaryColumns(dw_1))
        if (d.column == column)
            return true;
    return false;
}

bool wroot_detail::requiredAndUnique(Refusal &refusal, const QString &table, std::initializer_list<UniqueText> rules) const
{
    const int row = dw_1->getRow();
    for (const UniqueText &r : rules) {
        const QString column = QString::fromLatin1(r.column);
        const QString text = dw_1->dataStore()->getItemString(row, column).trimmed();
        if (text.isEmpty()) {
            refusal = {QString::fromUtf8(r.emptyMessage), column};
            return false;
        }
        const std::optional<long long> n = liveDuplicates(table, column, text);
        if (!n)
            return false;
        if (*n > 0) {
            refusal = {QString::fromUtf8(r.repeatedMessage), column};
            return false;
        }
    }
    return true;
}

int wroot_detail::ue_itemchanged(int, const QString &, const QString &)
{
    return 0;
}

void wroot_detail::ue_childretrieve(const QString &as_dwoname)
{
    if (istru_cs.dw.value(1))
        f_childretrieve(as_dwoname, istru_cs.dw.value(1));
}

void wroot_detail::dictionaries()
{
    fillDictionaries(dw_1, true);
}

void fillDictionaries(ui::DwControl *dw, bool withClear)
{
    for (const DictionaryColumn &d : dictionaryColumns(dw)) {
        dw::DataStore *child = nullptr;
        dw->dataStore()->getChild(d.column, child);
        child->setTransObject(&sqlca());
        const int row = dw->getRow();
        const QString current = row > 0 ? dw->dataStore()->getItemString(row, d.column) : QString();
        gf_setwhere(child, QStringLiteral("(fdb_scbs = 0 or fds_zdbm = ?) and fds_bm = ?"), {current, d.type});
        int added = child->insertRow(0);
        child->setItem(added, QStringLiteral("fds_zdbm"), QStringLiteral("000000"));
        child->setItem(added, QStringLiteral("fds_sjmc"), QStringLiteral("新增") + dw->describe(d.header + QStringLiteral(".Text")));
        if (!withClear)
            continue;
        added = child->insertRow(0);
        child->setItem(added, QStringLiteral("fds_zdbm"), QString());
        child->setItem(added, QStringLiteral("fds_sjmc"), QStringLiteral("取消选择"));
    }
}

} // namespace vq
