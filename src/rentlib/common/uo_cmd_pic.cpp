#include "rentlib/common/uo_cmd_pic.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Paths.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/CommandGate.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Units.h"

#include <QFile>
#include <QIcon>

namespace vq {

QString uo_cmd_pic_path(const QString &workPath, const QString &designed)
{
    const qsizetype slash = designed.lastIndexOf(QLatin1Char('\\'));
    const QString file = slash < 0 ? designed : designed.mid(slash + 1);
    // A name that ends in "\" is appended whole.
    const QString tail = file.isEmpty() ? designed : file;
    QString base = workPath;
    if (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))
        base.chop(1);
    return base + QStringLiteral("\\bmp\\cmd\\") + tail;
}

uo_cmd_pic::uo_cmd_pic(QWidget *parent, const QString &name, const QString &text, const QString &picture)
    : ui::CommandButton(parent, name, text)
{
    resize(ui::units::toPixels(QSize(325, 88)));
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    setFont(f);
    // The right check stands between the operator's click and the "clicked" script, inside the
    // button's command: the focused text is taken first, and a click without the right does nothing.
    disconnect(this, &QPushButton::clicked, this, nullptr);
    connect(this, &QPushButton::clicked, this, [this] {
        ui::runButtonCommand(
            ui::windowOf(this),
            [this] {
                if (rightCheck())
                    trigger(QStringLiteral("clicked"));
            },
            this);
    });
    if (!picture.isEmpty())
        setPictureName(picture);
}

void uo_cmd_pic::setPictureName(const QString &designed)
{
    m_picture = uo_cmd_pic_path(gs_workpath, designed);
    const QString file = workPath(QString(), m_picture);
    // A missing file leaves the button without a picture.
    setIcon(QFile::exists(file) ? QIcon(file) : QIcon());
}

bool uo_cmd_pic::rightCheck()
{
    const QString right = tag();
    if (right.isEmpty() || gs_czybm == QLatin1String("00000000"))
        return true;
    const QVariant n = sqlca().selectValue(
        QStringLiteral("select count(*) from user_power where user_id = ? and gn_mk_id = ?"), {gs_czybm, right});
    // A count that fails refuses, as no right would.
    if (sqlca().SQLCode == 0 && Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong() > 0)
        return true;
    ui::messageBox(gs_ts, QStringLiteral("你没有此项操作权限，请与系统管理员联系！"), ui::Icon::Information);
    ib_czyqx = false;
    return false;
}

} // namespace vq
