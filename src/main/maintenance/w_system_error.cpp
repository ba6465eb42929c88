// The system error window: logs the error of the global error object in tb_gy_errmsg, shows it,
// and lets the operator print it, go on, or end the program.
//
// The log row is written and committed on a connection of its own: the script that failed may
// have left work open on sqlca, which must be neither committed nor rolled back here.
#include "fun/forms/f_center.h"
#include "main/maintenance/error_log.h"
#include "fun/globals.h"
#include "main/start/halt.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/wroot_sheet.h"

#include <QDateTime>
#include <QPainter>
#include <QDebug>

namespace vq {

namespace {

// The six items as the window shows and prints them.
struct ErrorItems {
    QString number, message, where, object, event, line;
};

ErrorItems itemsOf(const ErrorObject &e)
{
    // Without a script line the field stays empty.
    return {QString::number(e.Number), e.Text, e.WindowMenu, e.Object, e.ObjectEvent, e.Line > 0 ? QString::number(e.Line) : QString()};
}

void logError(const ErrorItems &items)
{
    logSystemError({items.number, items.message, items.where, items.object, items.event, items.line});
}

} // namespace

class w_system_error : public ui::wroot_response {
    Q_OBJECT
public:
    w_system_error() : ui::wroot_response(QStringLiteral("w_system_error"))
    {
        setTitle(QStringLiteral("系统出错提示"));
        setSize(2200, 1080);
        setFont(QFont(QStringLiteral("宋体"), 9));
        // The six items on a form of their own, display only.
        dw_error = new ui::DwControl(this);
        dw_error->setObjectName(QStringLiteral("dw_error"));
        dw_error->setDataObject(QStringLiteral("d_system_error"));
        dw_error->setPosition(20, 20, 2160, 780);
        dw_error->setFrameShape(QFrame::NoFrame);
        dw_error->setEnabled(false);
        auto *cb_exit = new ui::CommandButton(this, QStringLiteral("cb_exit"), QStringLiteral("&X.退出"));
        cb_exit->setPosition(520, 840, 360, 100);
        auto *cb_continue = new ui::CommandButton(this, QStringLiteral("cb_continue"), QStringLiteral("&C.继续"));
        cb_continue->setPosition(920, 840, 360, 100);
        auto *cb_print = new ui::CommandButton(this, QStringLiteral("cb_print"), QStringLiteral("&P.打印"));
        cb_print->setPosition(1320, 840, 360, 100);
        setTabOrder(cb_print, dw_error);
        setTabOrder(dw_error, cb_exit);
        setTabOrder(cb_exit, cb_continue);

        cb_exit->on(QStringLiteral("clicked"), [] { halt(); });
        cb_continue->on(QStringLiteral("clicked"), [this] { close(); });
        cb_print->on(QStringLiteral("clicked"), [this] { print(); });

        on(QStringLiteral("open"), [this, cb_print] {
            setIcon(QStringLiteral("bmp\\vq2.ico"));
            f_center(this);
            const ErrorItems items = itemsOf(error());
            logError(items);
            const QString values[] = {items.number, items.message, items.where, items.object, items.event, items.line};
            const int row = dw_error->insertRow(0);
            for (int i = 0; i < 6; ++i)
                dw_error->setItem(row, i + 1, values[i]);
            cb_print->setFocus();
        });
    }

private:
    void print()
    {
        // The heading tells when the report was printed, on the workstation's own clock.
        const QDateTime now = clock::now();
        const QStringList labels = {QStringLiteral("Error Number  : "), QStringLiteral("Error Message : "),
                                    QStringLiteral("Window/Menu   : "), QStringLiteral("Object        : "),
                                    QStringLiteral("Event         : "), QStringLiteral("Line Number   : ")};
        QStringList lines = {QStringLiteral("System error message - %1 - %2")
                                 .arg(QLocale().toString(now.date(), QLocale::ShortFormat), now.toString(QStringLiteral("HH:mm:ss"))),
                             QStringLiteral(" ")};
        // The values as the form holds them, by column position.
        for (int i = 0; i < 6; ++i)
            lines << labels[i] + (dw_error->rowCount() > 0 ? dw_error->dataStore()->getItemString(1, i + 1) : QString());
        if (!ui::programPrinterReady(title(), QStringLiteral("出错信息")))
            return;
        ui::PrintTarget target(QStringLiteral("System Error"), ui::PrintResolution::Screen);
        QPainter p;
        if (!target.begin(p))
            return;
        QFont mono(QStringLiteral("Monospace"), 10);
        mono.setStyleHint(QFont::TypeWriter);
        p.setFont(mono);
        const int step = p.fontMetrics().lineSpacing();
        int y = step;
        for (const QString &l : lines) {
            p.drawText(0, y, l);
            y += step;
        }
        target.end(p);
    }

    ui::DwControl *dw_error = nullptr;
};

VQ_REGISTER_WINDOW(w_system_error);

} // namespace vq

#include "w_system_error.moc"
