// The global functions of fun as DataWindow expressions call them by name
// ("打印日期：" + String(f_getsysdate(), 'yyyy-mm-dd'), f_xxzdx(fdn_hjje), ...).
#include "fun/text/f_getfirstletter.h"
#include "fun/text/f_getmonthdays.h"
#include "fun/transactions/f_getrownum.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/amounts/f_midje.h"
#include "fun/rights/f_power_set.h"
#include "fun/amounts/f_round.h"
#include "fun/text/f_stringreplace.h"
#include "fun/amounts/f_xxzdx.h"
#include "runtime/core/DateTime.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/Expression.h"

namespace vq {

namespace {

std::optional<Decimal> number(const QVariantList &a, int i)
{
    return Decimal::fromVariant(a.value(i));
}

int integer(const QVariantList &a, int i)
{
    const std::optional<Decimal> d = number(a, i);
    return d ? int(d->toLongLong()) : 0;
}

QString text(const QVariantList &a, int i)
{
    const QVariant v = a.value(i);
    return v.isNull() ? QString() : v.toString();
}

QDateTime dateTime(const QVariantList &a, int i)
{
    const QVariant v = a.value(i);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return parseDateTime(v.toString()).value_or(QDateTime());
}

QVariant value(const std::optional<Decimal> &d)
{
    return d ? d->toVariant() : QVariant();
}

QVariant value(const QDateTime &t)
{
    return t.isValid() ? QVariant(t) : QVariant();
}

bool registerAll()
{
    using dw::registerFunction;
    registerFunction(QStringLiteral("get_datetime"), [](const QVariantList &) { return value(get_datetime()); });
    registerFunction(QStringLiteral("f_getsysdate"), [](const QVariantList &) { return value(f_getsysdate()); });
    registerFunction(QStringLiteral("getsysdate"), [](const QVariantList &) { return value(getsysdate()); });
    registerFunction(QStringLiteral("f_getmonthdays"),
                     [](const QVariantList &a) { return Decimal(f_getmonthdays(dateTime(a, 0))).toVariant(); });
    registerFunction(QStringLiteral("f_age"), [](const QVariantList &a) {
        const std::optional<int> age = f_age(dateTime(a, 0).date());
        return age ? Decimal(*age).toVariant() : QVariant();
    });
    registerFunction(QStringLiteral("f_round"), [](const QVariantList &a) { return value(f_round(number(a, 0))); });
    registerFunction(QStringLiteral("f_round_mj"), [](const QVariantList &a) { return value(f_round_mj(number(a, 0))); });
    registerFunction(QStringLiteral("f_round_zj"), [](const QVariantList &a) { return value(f_round_zj(number(a, 0))); });
    registerFunction(QStringLiteral("f_qz"), [](const QVariantList &a) { return value(f_qz(text(a, 0), number(a, 1))); });
    registerFunction(QStringLiteral("f_xxzdx"), [](const QVariantList &a) { return QVariant(f_xxzdx(number(a, 0))); });
    registerFunction(QStringLiteral("f_mtrans"),
                     [](const QVariantList &a) { return QVariant(f_mtrans(number(a, 0), integer(a, 1))); });
    registerFunction(QStringLiteral("f_midje"), [](const QVariantList &a) {
        return QVariant(f_midje(number(a, 0), integer(a, 1), integer(a, 2)));
    });
    registerFunction(QStringLiteral("f_getje_print"),
                     [](const QVariantList &a) { return QVariant(f_getje_print(number(a, 0), integer(a, 1))); });
    registerFunction(QStringLiteral("f_getqtysmc"), [](const QVariantList &a) { return QVariant(f_getqtysmc(integer(a, 0))); });
    registerFunction(QStringLiteral("f_getywdmc"), [](const QVariantList &) { return QVariant(f_getywdmc()); });
    registerFunction(QStringLiteral("f_getfirstletter"),
                     [](const QVariantList &a) { return QVariant(f_getfirstletter(text(a, 0))); });
    registerFunction(QStringLiteral("f_ischinese"), [](const QVariantList &a) { return QVariant(f_ischinese(text(a, 0))); });
    registerFunction(QStringLiteral("f_stringreplace"), [](const QVariantList &a) {
        return QVariant(f_stringreplace(text(a, 0), text(a, 1), text(a, 2)));
    });
    registerFunction(QStringLiteral("f_getnum"),
                     [](const QVariantList &a) { return Decimal(f_getnum(text(a, 0), text(a, 1))).toVariant(); });
    registerFunction(QStringLiteral("f_power_cb"), [](const QVariantList &a) { return QVariant(f_power_cb(text(a, 0))); });
    return true;
}

const bool registered = registerAll();

} // namespace

} // namespace vq
