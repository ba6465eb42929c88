#include "stocklib/common/w_rck_wlmlcz.h"

#include "main/kit/save_question.h"

#include "stocklib/common/search_box_keys.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/text/f_stringreplace.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "syslib/settings/gstru_cs.h"

#include <QKeyEvent>

#include <cmath>

namespace vq {

namespace {

const QString kCatalogue = QStringLiteral("d_zl_wlbmb_sheet");
const QString kStock = QStringLiteral("d_kcgl_kcb");

uo_cmd_pic *button(QWidget *parent, const char *name, const QString &caption, const char *picture, int x, int y)
{
    auto *b = new uo_cmd_pic(parent, QString::fromLatin1(name), caption, QString::fromLatin1(picture));
    b->setPosition(x, y, 300, 110);
    return b;
}

} // namespace

w_rck_wlmlcz::w_rck_wlmlcz() : w_rck_wlmlcz(QStringLiteral("w_rck_wlmlcz"), QStringLiteral("[配件检索")) {}

w_rck_wlmlcz::w_rck_wlmlcz(const QString &className, const QString &title) : ui::wroot_sheet(className, ui::WindowType::Response)
{
    declarePicker(this, "the part found is handed back to the opener");
    setMenuClassName(QString());
    setTitle(title);
    setSize(3200, 1500);
    setFixedSize(size());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(kCatalogue);
    dw_1->setPosition(20, 140, 2780, 1260);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setUpperCase(true);
    sle_1->setPosition(300, 30, 900, 80);
    pb_3 = button(this, "pb_3", QStringLiteral("新增(&N)"), ".\\bmp\\cmd\\new.gif", 2840, 1000);
    pb_1 = button(this, "pb_1", QStringLiteral("确定(&O)"), ".\\bmp\\cmd\\ok.gif", 2840, 1140);
    pb_5 = button(this, "pb_5", QStringLiteral("退出(&E)"), ".\\bmp\\cmd\\exit.gif", 2840, 1280);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("查找(F5)："));
    st_1->setPosition(20, 40, 270, 60);
    pb_2 = button(this, "pb_2", QStringLiteral("查找(&F)"), ".\\bmp\\cmd\\find.gif", 1230, 20);
    dw_1->setReadOnly(true);
    sle_1->installEventFilter(this);

    pb_1->on(QStringLiteral("clicked"), [this] { choose(); });
    pb_5->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    pb_2->on(QStringLiteral("clicked"), [this] { wf_setwhere(sle_1->text().trimmed()); });
    pb_3->on(QStringLiteral("clicked"), [this] { addPart(); });
    sle_1->on(QStringLiteral("modified"), [this] { pb_2->click(); });
    ui::markSearchField(sle_1);
    dw_1->on(QStringLiteral("enter"), [this] { return dw_1->trigger(QStringLiteral("ue_enter")).toInt() == 1 ? 1 : 0; });
    dw_1->on(QStringLiteral("ue_enter"), [this] {
        choose();
        return 1;
    });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            choose();
        return 0;
    });
    // A click makes the row current and leaves the focus in the search box.
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 1;
    });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            pb_5->click();
        return 0;
    });
    on(QStringLiteral("close"), [this] {
        if (message().StringParm.isNull())
            message().StringParm = QString();
    });
    on(QStringLiteral("open"), [this] { opened(); });
}

bool w_rck_wlmlcz::stockList() const
{
    return dw_1->dataObject() == kStock;
}

QString w_rck_wlmlcz::keyColumn() const
{
    return stockList() ? QStringLiteral("tb_kcgl_kcb_fds_wlbm") : QStringLiteral("fds_wlbm");
}

void w_rck_wlmlcz::opened()
{
    gstru_cs parm;
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        parm = message().PowerObjectParm.value<gstru_cs>();
    is_fds_ckbm = parm.s.value(1);
    is_fds_rcklx = parm.s.value(3);
    // The mode number read as text: two characters or more (10 and above, negatives, fractions)
    // mean a repair order.
    const double mode = parm.d.value(1);
    const QString modeText = Decimal::fromDouble(mode).toString();
    if (modeText.size() >= 2) {
        dw_1->setDataObject(kCatalogue);
        dw_1->setTransObject(&sqlca());
        const QString order = QStringLiteral("%1").arg(qlonglong(std::llround(mode)), 8, 10, QLatin1Char('0'));
        f_setwhere(dw_1, QStringLiteral("fdb_scbs = 0 and fds_wlbm in (select fds_wlbm from tb_wx_wxclb where fds_gzbm = ?)"), {order});
        return;
    }
    if (mode == 0) {
        dw_1->setDataObject(kCatalogue);
    } else {
        pb_3->setVisible(is_fds_rcklx == QLatin1String("06"));
        // The stock list comes with the inventory library; without it nothing is listed.
        if (dw::hasLayout(kStock))
            dw_1->setDataObject(kStock);
        else
            dw_1->reset();
    }
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    wf_setwhere(parm.s.value(2));
    sle_1->setFocus();
}

QString w_rck_wlmlcz::textCondition(const QString &as_text, bool stock, QVariantList &values)
{
    const bool number = f_isnumber(as_text);
    QString column;
    QString pattern;
    if (f_ischinese(as_text)) {
        column = stock ? QStringLiteral("v_tb_zl_wlml.fds_wlmc") : QStringLiteral("fds_wlmc");
        pattern = as_text + QLatin1Char('%');
    } else if (number) {
        column = stock ? QStringLiteral("v_tb_zl_wlml.fds_wlbh") : QStringLiteral("fds_wlbh");
        pattern = QLatin1Char('%') + as_text + QLatin1Char('%');
    } else {
        column = stock ? QStringLiteral("v_tb_zl_wlml.fds_zjm") : QStringLiteral("fds_zjm");
        pattern = as_text + QLatin1Char('%');
    }
    values << pattern;
    return column + QStringLiteral(" like ?");
}

void w_rck_wlmlcz::wf_setwhere(const QString &as_text)
{
    if (as_text.isEmpty())
        return;
    const bool stock = stockList();
    if (!stock && dw_1->dataObject() != kCatalogue)
        return;
    QVariantList values;
    QString condition = textCondition(as_text, stock, values);
    if (!stock) {
        condition += QStringLiteral(" and fdb_tybs = 0 and fdb_scbs = 0");
    } else if (is_fds_rcklx == QLatin1String("13")) {
        condition += QStringLiteral(" and v_tb_zl_wlml.fdb_zzbs = 1");
    } else {
        condition += QStringLiteral(" and v_tb_kcgl_kcbjb.fds_ckbm = ? and v_tb_kcgl_kcbjb.fdn_kcsl > 0");
        values << is_fds_ckbm;
    }
    f_setwhere(dw_1, condition, values);
}

void w_rck_wlmlcz::choose()
{
    const int row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount())
        return;
    closeWithReturn(dw_1->getItemString(row, keyColumn()).trimmed());
}

void w_rck_wlmlcz::addPart()
{
    QString key;
    message().StringParm.clear();
    if (stockList()) {
        ui::openWindow(QStringLiteral("w_rck_lkc"), is_fds_ckbm, this);
        key = message().StringParm;
    } else {
        key = newPart();
    }
    if (key.isEmpty())
        return;
    dw_1->setRedraw(false);
    ue_rowcopy(key);
    dw_1->setRedraw(true);
}

QString w_rck_wlmlcz::newPart()
{
    message().StringParm.clear();
    gstru_cs parm;
    parm.s[1] = QString();
    parm.s[2] = QString();
    parm.s[3] = QString();
    parm.dw[1] = dw_1;
    ui::openWindow(QStringLiteral("w_zl_wlmllr"), QVariant::fromValue(parm), this);
    return message().StringParm;
}

void w_rck_wlmlcz::ue_rowcopy(const QString &as_bm)
{
    dw::DataStore found(dw_1->dataObject());
    found.setTransObject(&sqlca());
    gf_setwhere(&found, stockList() ? QStringLiteral("v_tb_kcgl_kcbjb.fds_kcbm = ?") : QStringLiteral("fds_wlbm = ?"), {as_bm});
    if (found.rowCount() < 1)
        return;
    const int at = dw_1->rowCount() + 1;
    found.rowsCopy(1, 1, dw::Buffer::Primary, dw_1->dataStore(), at, dw::Buffer::Primary);
    dw_1->setRow(at);
    dw_1->scrollToRow(at);
}

bool w_rck_wlmlcz::eventFilter(QObject *watched, QEvent *event)
{
    return searchBoxArrow(watched, event, sle_1, dw_1) || ui::wroot_sheet::eventFilter(watched, event);
}

VQ_REGISTER_WINDOW(w_rck_wlmlcz);

} // namespace vq
