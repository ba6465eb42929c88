#include "syslib/salesimport/import_rows.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Text.h"
#include "runtime/db/CodeColumns.h"
#include "runtime/dw/DataStore.h"

namespace vq::salesimport {

Copy copyOf(const QString &baseType)
{
    static const QHash<QString, Copy> rule = {
        {QStringLiteral("char"), Copy::Text},         {QStringLiteral("varchar"), Copy::Text},
        {QStringLiteral("string"), Copy::Text},       {QStringLiteral("text"), Copy::Text},
        {QStringLiteral("integer"), Copy::Number},    {QStringLiteral("smallint"), Copy::Number},
        {QStringLiteral("numeric"), Copy::Number},    {QStringLiteral("decimal"), Copy::Number},
        {QStringLiteral("long"), Copy::Number},       {QStringLiteral("double"), Copy::Number},
        {QStringLiteral("datetime"), Copy::DateTime}, {QStringLiteral("date"), Copy::DateTime},
    };
    return rule.value(baseType, Copy::Nothing);
}

std::vector<Column> columnPlan(const QStringList &names, const QStringList &types, const dw::DataStore &source,
                               const dw::DataStore &target)
{
    std::vector<Column> plan;
    for (int i = 0; i < names.size(); ++i) {
        Column c;
        c.name = names[i];
        c.copy = copyOf(types.value(i));
        c.source = source.columnNumber(c.name);
        c.target = target.columnNumber(c.name);
        // A name found only inside a longer one of the target's SELECT has nowhere to go.
        if (c.target <= 0 || c.source <= 0)
            c.copy = Copy::Nothing;
        plan.push_back(c);
    }
    return plan;
}

int copyRow(const dw::DataStore &source, int row, dw::DataStore &target, const std::vector<Column> &plan,
            const TextConversion &convert, QString *refused)
{
    const int out = target.insertRow(0);
    auto refuse = [&](const Column &c, const QString &why) {
        target.rowsDiscard(out, out, dw::Buffer::Primary);
        if (refused)
            *refused = QStringLiteral("第%1行的“%2”%3").arg(row).arg(c.name, why);
        return -1;
    };
    // A text where a number belongs (SQLite keeps what it is given, a text column of the sales
    // database holds anything): a number of the column, or the refusal.
    auto copyNumber = [&](const Column &c, const QString &value) {
        if (text::trim(value).isEmpty())
            return true;   // no value: null, as a null is
        bool ok = false;
        const QVariant number = dw::DataStore::convert(text::trim(value), target.columnType(c.target), &ok);
        if (!ok) {
            refuse(c, QStringLiteral("的值“%1”不是有效的数值").arg(text::shortened(value)));
            return false;
        }
        target.setItem(out, c.target, number);
        return true;
    };
    for (const Column &c : plan) {
        if (c.copy == Copy::Nothing)
            continue;
        const QVariant v = source.getItem(row, c.source);
        if (v.isNull())
            continue;
        switch (c.copy) {
        case Copy::Text: {
            QString s = v.metaType().id() == QMetaType::QString ? v.toString() : source.getItemString(row, c.source);
            // A code of the sales database is matched and stored as this one stores codes.
            if (isCodeColumn(target.transObject(), target.layout().columns[size_t(c.target - 1)].value(u"dbname")))
                s = storedCode(s);
            if (convert && !convert(c, s, out)) {
                target.rowsDiscard(out, out, dw::Buffer::Primary);
                return 0;
            }
            // The column's length counts code-page-936 bytes, as the database's does; the blanks that
            // pad a char value are not part of it.
            const dw::ColumnType type = target.columnType(c.target);
            if (type.type == dw::ColType::Char && type.size > 0 && text::len(text::rightTrim(s)) > type.size)
                return refuse(c, QStringLiteral("长度超过%1个字节").arg(type.size));
            if (type.isNumeric()) {
                if (!copyNumber(c, s))
                    return -1;
                break;
            }
            target.setItem(out, c.target, s);
            break;
        }
        case Copy::Number:
            if (v.metaType() == QMetaType::fromType<Decimal>()) {
                target.setItem(out, c.target, v);
            } else if (v.metaType().id() == QMetaType::QString) {
                if (!copyNumber(c, v.toString()))
                    return -1;
            } else {
                target.setItem(out, c.target, source.getItemNumber(row, c.source));
            }
            break;
        case Copy::DateTime:
            if (v.metaType().id() == QMetaType::QDateTime)
                target.setItem(out, c.target, v);
            else
                target.setItem(out, c.target, source.getItemDateTime(row, c.name));
            break;
        case Copy::Nothing:
            break;
        }
    }
    return out;
}

Stamp::Stamp(const dw::DataStore &target)
    : m_czybm(target.columnNumber(QStringLiteral("fds_czybm"))), m_ywdbm(target.columnNumber(QStringLiteral("fds_ywdbm")))
{
}

void Stamp::operator()(dw::DataStore &target, int row) const
{
    target.setItem(row, m_czybm, gs_czybm);
    target.setItem(row, m_ywdbm, gs_ywdbm);
}

PairIndex::PairIndex(dw::DataStore &pairs, const char *oldColumn, const char *newColumn, const char *kindColumn)
    : m_pairs(pairs), m_old(QString::fromLatin1(oldColumn)), m_new(QString::fromLatin1(newColumn)), m_kind(QString::fromLatin1(kindColumn))
{
    for (int r = 1; r <= m_pairs.rowCount(); ++r) {
        const QString key = text::trim(m_pairs.getItemString(r, m_kind)) + QChar(0x1f) + text::trim(m_pairs.getItemString(r, m_old));
        if (!m_first.contains(key))
            m_first.insert(key, r);
    }
}

int PairIndex::find(const QString &oldCode, const QString &kind) const
{
    return m_first.value(kind + QChar(0x1f) + oldCode, 0);
}

QString PairIndex::newCode(const QString &oldCode, const QString &kind) const
{
    const int r = find(oldCode, kind);
    return r > 0 ? text::trim(m_pairs.getItemString(r, m_new)) : QString();
}

int PairIndex::add(const QString &oldCode, const QString &newCode, const QString &kind)
{
    const int r = m_pairs.insertRow(0);
    m_pairs.setItem(r, m_old, oldCode);
    m_pairs.setItem(r, m_new, newCode);
    m_pairs.setItem(r, m_kind, kind);
    const QString key = kind + QChar(0x1f) + oldCode;
    if (!m_first.contains(key))
        m_first.insert(key, r);
    return r;
}

bool PairIndex::isNew(int row) const
{
    const dw::ItemStatus s = m_pairs.getItemStatus(row, 0);
    return s == dw::ItemStatus::New || s == dw::ItemStatus::NewModified;
}

} // namespace vq::salesimport
