#include "w_dw_print_options.h"

#include "WindowHooks.h"

#include "Dialogs.h"
#include "DwControl.h"
#include "ProgramPrinter.h"
#include "runtime/core/Message.h"
#include "runtime/dw/LayoutSafety.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vq::ui {

w_dw_print_options::w_dw_print_options() : Window(QStringLiteral("w_dw_print_options"), WindowType::Response)
{
    setProperty(kQueryInput, QStringLiteral("the copies and range typed are this print's"));
    setTitle(QStringLiteral("打印设置"));
    setSize(1900, 1360);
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
    auto *gb_output = new GroupBox(this, QStringLiteral("gb_output"), QStringLiteral("输出到"));
    gb_output->setPosition(60, 690, 1560, 360);
    rb_printer = new RadioButton(gb_output, QStringLiteral("rb_printer"), QStringLiteral("打印机"));
    rb_printer->setPosition(100, 90, 500, 90);
    rb_printer->setChecked(true);
    rb_pdf = new RadioButton(gb_output, QStringLiteral("rb_pdf"), QStringLiteral("PDF 文件"));
    rb_pdf->setPosition(700, 90, 500, 90);
    sle_file = new SingleLineEdit(gb_output, QStringLiteral("sle_file"));
    sle_file->setPosition(100, 210, 1040, 100);
    sle_file->setEnabled(false);
    cb_file = new CommandButton(gb_output, QStringLiteral("cb_file"), QStringLiteral("浏览..."));
    cb_file->setPosition(1160, 205, 340, 110);
    cb_file->setEnabled(false);
    connect(rb_pdf, &QAbstractButton::toggled, this, [this](bool on) {
        sle_file->setEnabled(on);
        cb_file->setEnabled(on);
    });
    cb_printer = new CommandButton(this, QStringLiteral("cb_printer"), QStringLiteral("打印机(&P)..."));
    cb_printer->setPosition(60, 1120, 500, 120);
    cb_ok = new CommandButton(this, QStringLiteral("cb_ok"), QStringLiteral("确定(&O)"));
    cb_ok->setPosition(700, 1120, 400, 120);
    cb_ok->setDefaultButton(true);
    cb_cancel = new CommandButton(this, QStringLiteral("cb_cancel"), QStringLiteral("取消(&C)"));
    cb_cancel->setPosition(1200, 1120, 400, 120);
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
        const QString file = parm.dw1->describe(QStringLiteral("datawindow.print.filename")).trimmed();
        if (!file.isEmpty() && file != QLatin1String("!") && file != QLatin1String("?")) {
            rb_pdf->setChecked(true);
            sle_file->setText(file);
        }
    });
    cb_printer->on(QStringLiteral("clicked"), [] { printerSetup(); });
    cb_file->on(QStringLiteral("clicked"), [this] {
        FileRequest request{QStringLiteral("打印到PDF文件"), sle_file->text().trimmed(), QString(), QStringLiteral("pdf"),
                            QStringLiteral("PDF 文件 (*.pdf),*.pdf")};
        if (dialogs().fileSave(request) == 1) {
            sle_file->setText(request.path);
            // The save dialog has asked about replacing it already.
            m_replaceAsked = request.path;
        }
    });
    cb_ok->on(QStringLiteral("clicked"), [this] {
        const QString range = sle_range->text().trimmed();
        static const QRegularExpression valid(QStringLiteral("^(\\d+(-\\d+)?)(,\\d+(-\\d+)?)*$"));
        if (!range.isEmpty() && !valid.match(range).hasMatch()) {
            messageBox(title(), QStringLiteral("打印页码应如 1-3,5！"), Icon::Exclamation);
            return;
        }
        QString file;
        if (rb_pdf->isChecked()) {
            file = sle_file->text().trimmed();
            if (file.isEmpty()) {
                messageBox(title(), QStringLiteral("请输入PDF文件名！"), Icon::Exclamation);
                sle_file->setFocus();
                return;
            }
            if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
                file += QStringLiteral(".pdf");
            if (QFileInfo::exists(file) && file != m_replaceAsked
                && messageBox(title(), QStringLiteral("文件“%1”已存在，要替换它吗？").arg(QDir::toNativeSeparators(file)), Icon::Question,
                              Buttons::YesNo, 2)
                       != 1) {
                sle_file->setFocus();
                return;
            }
        }
        if (parm.dw1) {
            const QString error = parm.dw1->modify(
                QStringLiteral("datawindow.print.copies=%1 datawindow.print.page.range='%2' datawindow.print.orientation=%3 "
                               "datawindow.print.filename=%4")
                    .arg(em_copies->value())
                    .arg(range)
                    .arg(rb_landscape->isChecked() ? 1 : 2)
                    .arg(dw::modifyValue(file)));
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
