#include "w_dw_print_options.h"

#include "Dialogs.h"
#include "DwControl.h"
#include "ProgramPrinter.h"
#include "runtime/core/Message.h"

#include <QRegularExpression>

namespace vq::ui {

w_dw_print_options::w_dw_print_options() : Window(QStringLiteral("w_dw_print_options"), WindowType::Response)
{
    setTitle(QStringLiteral("打印设置"));
    setSize(1900, 1000);
    new StaticText(this, QStringLiteral("st_copies"), QStringLiteral("打印份数："));
    findChild<QWidget *>(QStringLiteral("st_copies"))->setGeometry(units::toPixels(60, 80, 450, 90));
    em_copies = new QSpinBox(this);
    em_copies->setObjectName(QStringLiteral("em_copies"));
    em_copies->setRange(1, 99);
    em_copies->setGeometry(units::toPixels(520, 60, 400, 110));
    auto *st_range = new StaticText(this, QStringLiteral("st_range"), QStringLiteral("打印页码："));
    st_range->setPosition(60, 260, 450, 90);
    sle_range = new SingleLineEdit(this, QStringLiteral("sle_range"));
    sle_range->setPosition(520, 240, 1100, 110);
    sle_range->setPlaceholderText(QStringLiteral("全部，或如 1-3,5"));
    auto *gb = new GroupBox(this, QStringLiteral("gb_orientation"), QStringLiteral("方向"));
    gb->setPosition(60, 400, 1560, 250);
    rb_portrait = new RadioButton(gb, QStringLiteral("rb_portrait"), QStringLiteral("纵向"));
    rb_portrait->setPosition(100, 100, 500, 90);
    rb_landscape = new RadioButton(gb, QStringLiteral("rb_landscape"), QStringLiteral("横向"));
    rb_landscape->setPosition(700, 100, 500, 90);
    cb_printer = new CommandButton(this, QStringLiteral("cb_printer"), QStringLiteral("打印机(&P)..."));
    cb_printer->setPosition(60, 760, 500, 120);
    cb_ok = new CommandButton(this, QStringLiteral("cb_ok"), QStringLiteral("确定(&O)"));
    cb_ok->setPosition(700, 760, 400, 120);
    cb_ok->setDefaultButton(true);
    cb_cancel = new CommandButton(this, QStringLiteral("cb_cancel"), QStringLiteral("取消(&C)"));
    cb_cancel->setPosition(1200, 760, 400, 120);
    cb_cancel->setCancelButton(true);

    on(QStringLiteral("open"), [this] {
        parm = message().PowerObjectParm.value<stru_cw_sksj>();
        if (!parm.dw1)
            return;
        const int copies = parm.dw1->describe(QStringLiteral("datawindow.print.copies")).toInt();
        em_copies->setValue(copies > 0 ? copies : 1);
        const QString range = parm.dw1->describe(QStringLiteral("datawindow.print.page.range"));
        sle_range->setText(range == QLatin1String("!") || range == QLatin1String("?") ? QString() : range);
        const bool landscape = parm.dw1->describe(QStringLiteral("datawindow.print.orientation")) == QLatin1String("1");
        (landscape ? rb_landscape : rb_portrait)->setChecked(true);
    });
    cb_printer->on(QStringLiteral("clicked"), [] { printerSetup(); });
    cb_ok->on(QStringLiteral("clicked"), [this] {
        const QString range = sle_range->text().trimmed();
        static const QRegularExpression valid(QStringLiteral("^(\\d+(-\\d+)?)(,\\d+(-\\d+)?)*$"));
        if (!range.isEmpty() && !valid.match(range).hasMatch()) {
            messageBox(title(), QStringLiteral("打印页码应如 1-3,5！"), Icon::Exclamation);
            return;
        }
        if (parm.dw1) {
            const QString error = parm.dw1->modify(
                QStringLiteral("datawindow.print.copies=%1 datawindow.print.page.range='%2' datawindow.print.orientation=%3")
                    .arg(em_copies->value())
                    .arg(range)
                    .arg(rb_landscape->isChecked() ? 1 : 2));
            if (!error.isEmpty()) {
                messageBox(title(), error, Icon::Exclamation);
                return;
            }
        }
        closeWithReturn(1);
    });
    cb_cancel->on(QStringLiteral("clicked"), [this] { closeWithReturn(0); });
}

} // namespace vq::ui
