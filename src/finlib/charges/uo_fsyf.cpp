#include "finlib/charges/uo_fsyf.h"

#include <QDate>
#include <QEvent>

namespace vq {

namespace {

// The edit's text as the month, or empty while it holds no whole valid month ("-", "2004-1").
QString monthOf(const QString &text)
{
    return QDate::fromString(text.trimmed() + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid() ? text : QString();
}

} // namespace

uo_fsyf::uo_fsyf(QWidget *parent) : ui::UserObject(parent, QStringLiteral("uo_fsyf"))
{
    setObjectName(QStringLiteral("uo_fsyf"));
    resize(ui::units::toPixelsX(626), ui::units::toPixelsY(84));
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("发生月份："));
    st_1->setPosition(5, 16, 274, 56);
    em_1 = new ui::EditMask(this, QStringLiteral("em_1"), QStringLiteral("yyyy-mm"));
    em_1->setPosition(283, 4, 334, 76);
    em_1->setSpin(true, 1, QStringLiteral("1949~3000"));
    declare(QStringLiteral("ue_editchanged"));
    em_1->installEventFilter(this);
    em_1->on(QStringLiteral("losefocus"), [this] { is_rq = monthOf(em_1->text()); });
}

void uo_fsyf::setMonth(const QString &as_rq)
{
    em_1->setText(as_rq);
    is_rq = as_rq;
}

bool uo_fsyf::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == em_1 && event->type() == QEvent::KeyPress)
        ue_keydown();
    return ui::UserObject::eventFilter(watched, event);
}

void uo_fsyf::ue_keydown()
{
    const QString text = monthOf(em_1->text().trimmed());
    if (is_rq == text)
        return;
    is_rq = text;
    trigger(QStringLiteral("ue_editchanged"), {text});
}

namespace {
const bool registered =
    ui::registerUserObject(QStringLiteral("uo_fsyf"), [](QWidget *parent) { return new uo_fsyf(parent); });
} // namespace

} // namespace vq
