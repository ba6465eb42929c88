#include "stocklib/common/w_dwprint.h"

#include "main/kit/save_question.h"

#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/Units.h"

#include <QGuiApplication>
#include <QScreen>

namespace vq {

namespace {

template <class C>
C *placed(C *c, int x, int y, int w, int h)
{
    c->setPosition(x, y, w, h);
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    c->setFont(f);
    return c;
}

} // namespace

w_dwprint::w_dwprint() : ui::Window(QStringLiteral("w_dwprint"), ui::WindowType::Response)
{
    declareQueryInput(this, "the copies and range typed are this print's");
    setTitle(QStringLiteral("打印"));
    setSize(1960, 1200);   // wide enough for the check boxes' captions in the CJK face
    // Created in the tab order's reverse, as the form lists them.
    ddlb_range = placed(new ui::DropDownListBox(this, QStringLiteral("ddlb_range")), 640, 960, 720, 400);
    ddlb_range->setItems({QStringLiteral("全部"), QStringLiteral("奇数页"), QStringLiteral("偶数页")});
    st_4 = placed(new ui::StaticText(this, QStringLiteral("st_4"), QStringLiteral("(&P)打印参数选择：")), 60, 975, 560, 70);
    st_4->setEnabled(false);
    cb_printer = placed(new ui::CommandButton(this, QStringLiteral("cb_printer"), QStringLiteral("打印设置(&S)")), 1460, 460, 360, 100);
    cb_cancel = placed(new ui::CommandButton(this, QStringLiteral("cb_cancel"), QStringLiteral("取消")), 1460, 320, 360, 100);
    cb_cancel->setCancelButton(true);
    cbx_collate = placed(new ui::CheckBox(this, QStringLiteral("cbx_collate"), QStringLiteral("(&C)精细打印")), 1460, 720, 480, 80);
    cbx_collate->setChecked(true);
    cbx_print_to_file = placed(new ui::CheckBox(this, QStringLiteral("cbx_print_to_file"), QStringLiteral("(&L)打印到文件")), 1460, 620, 480, 80);
    gb_1 = placed(new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("页码范围")), 40, 340, 1360, 580);
    st_3 = placed(new ui::StaticText(gb_1, QStringLiteral("st_3"), QStringLiteral("输入页号或其范围，例如：2,5,8-10")), 60, 440, 1200, 70);
    st_3->setEnabled(false);
    sle_page_range = placed(new ui::SingleLineEdit(gb_1, QStringLiteral("sle_page_range")), 560, 320, 740, 84);
    sle_page_range->setEnabled(false);
    rb_pages = placed(new ui::RadioButton(gb_1, QStringLiteral("rb_pages"), QStringLiteral("选择页数(&S)：")), 60, 330, 480, 70);
    rb_current_page = placed(new ui::RadioButton(gb_1, QStringLiteral("rb_current_page"), QStringLiteral("当前页(&E)")), 60, 220, 480, 70);
    rb_all = placed(new ui::RadioButton(gb_1, QStringLiteral("rb_all"), QStringLiteral("全部(&A)")), 60, 110, 480, 70);
    rb_all->setChecked(true);
    em_copies = placed(new ui::EditMask(this, QStringLiteral("em_copies"), QStringLiteral("#####")), 400, 200, 300, 84);
    em_copies->setText(QStringLiteral("1"));
    st_2 = placed(new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("打印份数:")), 60, 210, 320, 70);
    st_2->setEnabled(false);
    sle_printer = placed(new ui::SingleLineEdit(this, QStringLiteral("sle_printer")), 400, 60, 1000, 84);
    sle_printer->setDisplayOnly(true);
    st_1 = placed(new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("当前打印机:")), 60, 70, 320, 70);
    st_1->setEnabled(false);
    cb_ok = placed(new ui::CommandButton(this, QStringLiteral("cb_ok"), QStringLiteral("确定")), 1460, 180, 360, 100);
    cb_ok->setDefaultButton(true);
    setTabOrder(em_copies, rb_all);
    setTabOrder(rb_all, rb_current_page);
    setTabOrder(rb_current_page, rb_pages);
    setTabOrder(rb_pages, sle_page_range);
    setTabOrder(sle_page_range, cbx_print_to_file);
    setTabOrder(cbx_print_to_file, cbx_collate);
    setTabOrder(cbx_collate, cb_ok);
    setTabOrder(cb_ok, cb_cancel);
    setTabOrder(cb_cancel, ddlb_range);

    for (ui::RadioButton *rb : {rb_all, rb_current_page, rb_pages})
        rb->on(QStringLiteral("clicked"), [this, rb] { wf_page_range(rb); });
    cb_printer->on(QStringLiteral("clicked"), [this] {
        ui::printerSetup();
        showPrinter();
    });
    cb_cancel->on(QStringLiteral("clicked"), [this] { closeWithReturn(-1); });
    cb_ok->on(QStringLiteral("clicked"), [this] { ok(); });
    on(QStringLiteral("open"), [this] {
        wf_center();
        if (message().PowerObjectParm.canConvert<dw::DataStore *>())
            idw_dw = message().PowerObjectParm.value<dw::DataStore *>();
        showPrinter();
        ddlb_range->selectItem(1);
        is_page_range = QStringLiteral("a");
    });
}

void w_dwprint::showPrinter()
{
    // The copy names no printer of its own: it prints on the program's.
    QString name = idw_dw ? idw_dw->describe(QStringLiteral("datawindow.printer")) : QString();
    if (name.isEmpty() || name == QLatin1String("!") || name == QLatin1String("?"))
        name = ui::programPrinterName();
    sle_printer->setText(name);
}

void w_dwprint::wf_page_range(ui::RadioButton *rb)
{
    if (rb == rb_pages) {
        sle_page_range->setEnabled(true);
        is_page_range = QStringLiteral("p");
        return;
    }
    sle_page_range->setText(QString());
    sle_page_range->setEnabled(false);
    is_page_range = rb == rb_all ? QStringLiteral("a") : QStringLiteral("c");
}

int w_dwprint::wf_center()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return -1;
    const QSize s = screen->availableGeometry().size();
    if (s.width() < 1 || s.height() < 1)
        return -1;
    int x = 1;
    int y = 1;
    if (width() < s.width())
        x = int(s.width() * 0.5 - width() * 0.5);
    if (height() < s.height())
        y = int(s.height() * 0.5 - height() * 0.5);
    move(x, y);
    return 1;
}

QString w_dwprint::command(bool askFile)
{
    const QString shown = ddlb_range->text().trimmed();
    const QString parity = shown.startsWith(u'奇') ? QStringLiteral("1") : shown.startsWith(u'偶') ? QStringLiteral("2") : QStringLiteral("0");
    QString cmd = QStringLiteral("datawindow.print.page.rangeinclude = ") + parity;
    cmd += cbx_collate->isChecked() ? QStringLiteral(" datawindow.print.collate = yes") : QStringLiteral(" datawindow.print.collate = no");
    QString range;
    if (is_page_range == QLatin1String("c") && idw_dw)
        range = idw_dw->describe(QStringLiteral("evaluate('page()',%1)").arg(idw_dw->getRow()));
    else if (is_page_range == QLatin1String("p"))
        range = sle_page_range->text();
    if (!range.isEmpty())
        cmd += QStringLiteral(" datawindow.print.page.range = ") + dw::modifyValue(range);
    if (!em_copies->text().isEmpty())
        cmd += QStringLiteral(" datawindow.print.copies = ") + em_copies->text();
    if (cbx_print_to_file->isChecked()) {
        if (!askFile)
            return cmd;
        ui::FileRequest request{QStringLiteral("保存文件"), QString(), QString(), QStringLiteral("PRN"), QStringLiteral("Print (*.PRN),*.PRN,")};
        if (ui::dialogs().fileSave(request) != 1)
            return QString();
        cmd += QStringLiteral(" datawindow.print.filename = ") + dw::modifyValue(request.path);
    } else {
        cmd += QStringLiteral(" datawindow.print.filename =''");
    }
    return cmd;
}

void w_dwprint::ok()
{
    const QString printer = sle_printer->text();
    if (printer.isEmpty() || printer == QLatin1String("?")) {
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("没有安装打印机，请检查！"));
        return;
    }
    const QString cmd = command(true);
    if (cmd.isEmpty())
        return;
    const QString error = idw_dw ? idw_dw->modify(cmd) : QString();
    if (!error.isEmpty()) {
        ui::messageBox(QStringLiteral("Error Setting Print Options"),
                       QStringLiteral("Error message = ") + error + QStringLiteral("\r\nCommand = ") + cmd);
        return;
    }
    closeWithReturn(1);
}

VQ_REGISTER_WINDOW(w_dwprint);

} // namespace vq
