#include "finlib/designer/w_jktzd_xz.h"

#include "main/kit/save_question.h"

#include "finlib/fees/wf_createjkd.h"

#include "fun/forms/f_center.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/SyntaxFromSql.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QSet>

#include <algorithm>

namespace vq {

namespace {

const QString kView = QStringLiteral("SELECT * from v_cw_jkqd");

// Names compare without regard to case: SQLite keeps a view column's case, PostgreSQL folds it.
QString key(const QString &name)
{
    return name.trimmed().toLower();
}

// The columns of the canvas's data source.
QSet<QString> sourceColumns(const ui::DwControl *canvas)
{
    QSet<QString> out;
    if (!canvas)
        return out;
    const int n = canvas->describe(QStringLiteral("datawindow.column.count")).toInt();
    for (int i = 1; i <= n; ++i)
        out.insert(key(canvas->describe(QStringLiteral("#%1.name").arg(i))));
    return out;
}

QStringList objectNames(const ui::DwControl *canvas)
{
    return canvas ? canvas->describe(QStringLiteral("datawindow.objects")).split(u'\t', Qt::SkipEmptyParts) : QStringList();
}

// The fields shown on the canvas: the column of every column control.
QSet<QString> placedFields(const ui::DwControl *canvas)
{
    QSet<QString> out;
    for (const QString &o : objectNames(canvas)) {
        if (canvas->describe(o + QStringLiteral(".type")) != u"column")
            continue;
        out.insert(key(o));
        bool ok = false;
        const int id = canvas->describe(o + QStringLiteral(".id")).toInt(&ok);
        if (ok && id > 0)
            out.insert(key(canvas->describe(QStringLiteral("#%1.name").arg(id))));
    }
    return out;
}

// The word a fee-item column's kind letter adds to the item's name.
QString kindWord(QChar kind)
{
    switch (kind.toUpper().unicode()) {
    case 'A': return QStringLiteral("金额");
    case 'B': return QStringLiteral("起始读数");
    case 'C': return QStringLiteral("终止读数");
    case 'D': return QStringLiteral("用量");
    case 'F': return QStringLiteral("单价");
    case 'G': return QStringLiteral("公摊量");
    case 'H': return QStringLiteral("抄表日期");
    default: return QString();
    }
}

bool digitsOnly(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

w_jktzd_xz::w_jktzd_xz() : ui::wroot_response(QStringLiteral("w_jktzd_xz"))
{
    declarePicker(this, "the fields chosen are handed back to the designer");
    setTitle(QStringLiteral("显示字段选择"));
    setSize(1400, 1560);
    setFixedSize(size());
    const QFont face(QStringLiteral("宋体"), 9);
    setFont(face);

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setPosition(27, 8, 1340, 1040);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(55, 60, 1285, 960);
    dw_1->setDataObject(QStringLiteral("d_cw_jktzd_zdxz"));
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cbx_1 = new ui::CheckBox(this, QStringLiteral("cbx_1"), QStringLiteral("空白字段"));
    cbx_1->setPosition(55, 1080, 380, 72);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("长度"));
    st_1->setPosition(530, 1088, 150, 60);
    st_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    em_1 = new ui::EditMask(this, QStringLiteral("em_1"), QStringLiteral("###0"));
    em_1->setPosition(700, 1076, 250, 84);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("表达意义："));
    st_2->setPosition(55, 1196, 300, 60);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(370, 1184, 970, 84);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&Y)"));
    cb_1->setPosition(580, 1320, 360, 104);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(&C)"));
    cb_2->setPosition(980, 1320, 360, 104);
    for (QWidget *w : std::initializer_list<QWidget *>{gb_1, dw_1, cbx_1, st_1, em_1, st_2, sle_1, cb_1, cb_2})
        w->setFont(face);
    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, cb_2);

    on(QStringLiteral("open"), [this] { opening(); });
    // Any close but the two buttons' is a cancel; their return replaces this after the event.
    on(QStringLiteral("close"), [] { message().StringParm.clear(); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0)
            dw_1->setRow(row);
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        dw_1->selectRow(0, false);
        dw_1->selectRow(a.value(0).toInt(), true);
    });
    cb_1->on(QStringLiteral("clicked"), [this] { confirm(); });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
}

w_jktzd_xz::~w_jktzd_xz() = default;

void w_jktzd_xz::opening()
{
    const QVariant parm = message().PowerObjectParm;
    if (parm.canConvert<gstru_cs>())
        is_cs = parm.value<gstru_cs>();
    dw_1->setTransObject(&sqlca());
    f_setwhere(dw_1, QStringLiteral("fdb_csbs = 1"));
    wf_addcol();
    wf_delcol(is_cs.dw.value(1));
    if (dw_1->rowCount() > 0) {
        dw_1->setRow(1);
        dw_1->selectRow(1, true);
    }
    f_center(this);
}

std::unique_ptr<dw::DataStore> w_jktzd_xz::viewShape()
{
    QString error;
    const QString syntax = dw::syntaxFromSql(sqlca(), kView, QStringLiteral("style(type=grid)"), &error);
    if (syntax.isEmpty()) {
        ui::tellDatabaseError(QStringLiteral("读取缴款通知单视图失败！"), error, kView, QStringLiteral("s"));
        return nullptr;
    }
    auto shape = std::make_unique<dw::DataStore>();
    if (shape->create(syntax, &error) != 1) {
        ui::messageBox(QStringLiteral("d"), error);
        return nullptr;
    }
    return shape;
}

void w_jktzd_xz::wf_addcol()
{
    const std::unique_ptr<dw::DataStore> shape = viewShape();
    if (!shape)
        return;
    const QSet<QString> placed = placedFields(is_cs.dw.value(1));
    for (int i = 1; i <= shape->columnCount(); ++i) {
        const QString name = shape->columnName(i).trimmed();
        if (placed.contains(key(name)) || !cw::isJkdFeeColumn(name))
            continue;
        QString item, reading, kind;
        QVariantList got;
        if (sqlca().selectInto(QStringLiteral("select fds_ejfymc, fds_cbmc, fds_fylx from tb_zl_ejfyb where fds_ejfybm = ?"),
                               {name.mid(1)}, got) == 0) {
            // A name the catalogue holds as null counts as empty: the label is then the word alone.
            item = got.value(0).toString().trimmed();
            reading = got.value(1).toString().trimmed();
            kind = got.value(2).toString().trimmed();
        }
        const QString label = (kind == u"走表类" ? reading : item) + kindWord(name.at(0));
        const int row = dw_1->insertRow(0);
        dw_1->setItem(row, QStringLiteral("fds_zde"), name);
        dw_1->setItem(row, QStringLiteral("fds_zdc"), label);
        dw_1->setItem(row, QStringLiteral("fdb_csbs"), 0);
    }
}

int w_jktzd_xz::wf_delcol(ui::DwControl *adw)
{
    const QSet<QString> placed = placedFields(adw);
    for (int r = dw_1->rowCount(); r >= 1; --r)
        if (placed.contains(key(dw_1->getItemString(r, QStringLiteral("fds_zde")))))
            dw_1->deleteRow(r);
    return 1;
}

void w_jktzd_xz::confirm()
{
    if (cbx_1->isChecked()) {
        confirmBlank();
        return;
    }
    const int row = dw_1->getRow();
    if (row < 1 || dw_1->rowCount() < 1)
        return;
    const QString name = dw_1->getItemString(row, QStringLiteral("fds_zde"));
    const std::unique_ptr<dw::DataStore> shape = viewShape();
    if (!shape)
        return;
    QString type = cw::jkdColumnType(name);
    if (type.isEmpty())
        type = shape->describe(name.trimmed() + QStringLiteral(".coltype"));
    const QString caption = dw_1->getItemString(row, QStringLiteral("fds_zdc"));
    // A column the canvas's data source holds already gets only its control.
    const bool inSource = sourceColumns(is_cs.dw.value(1)).contains(key(name));
    closeWithReturn(name + u'|' + type + u'|' + caption + (inSource ? QStringLiteral("!") : QString()));
}

void w_jktzd_xz::confirmBlank()
{
    const QString length = em_1->text().trimmed();
    if (!digitsOnly(length) || length.toInt() < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请输入长度"));
        em_1->setFocus();
        return;
    }
    const QString meaning = sle_1->text().trimmed();
    if (meaning.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入表达意义"));
        sle_1->setFocus();
        return;
    }
    // The designer splits the text at "|", takes a final "!" as its flag and "&" as a tag entry.
    for (QChar c : {u'|', u'!', u'&'})
        if (meaning.contains(c)) {
            ui::messageBox(gs_ts, QStringLiteral("表达意义中不能含有字符‘%1’!").arg(c));
            sle_1->setFocus();
            return;
        }
    // Whole names: "sm1" is free beside "sm10"; a column without its control is taken too.
    const ui::DwControl *canvas = is_cs.dw.value(1);
    QSet<QString> taken = sourceColumns(canvas);
    for (const QString &o : objectNames(canvas))
        taken.insert(key(o));
    for (int n = 1; n <= 300; ++n) {
        const QString name = QStringLiteral("sm%1").arg(n);
        if (!taken.contains(name)) {
            closeWithReturn(name + QStringLiteral("?char(") + QString::number(length.toInt()) + QStringLiteral(")?") + meaning);
            return;
        }
    }
    ui::messageBox(gs_ts, QStringLiteral("空白字段已有300个,不能再增加!"));
}

VQ_REGISTER_WINDOW(w_jktzd_xz);

} // namespace vq
