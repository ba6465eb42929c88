#include "finlib/fees/w_gscustom.h"

#include "main/kit/save_question.h"

#include "finlib/fees/uo_command.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/dw/DataStore.h"

#include <QFrame>
#include <QPainter>
#include <QTabBar>

namespace vq {

namespace {

// The last whole character ("" for an empty text); a character outside the basic plane is one.
QString lastChar(const QString &s)
{
    if (s.isEmpty())
        return QString();
    if (s.size() > 1 && s.back().isLowSurrogate() && s.at(s.size() - 2).isHighSurrogate())
        return s.right(2);
    return s.right(1);
}

bool oneOf(const QString &c, const QString &set)
{
    return c.size() == 1 && set.contains(c);
}

const QString kDigits = QStringLiteral("0123456789");
// The characters undo removes one by one, and one of which must stand before a variable it removes.
const QString kTokens = QStringLiteral("+-*/()>=<.1234567890|");
const QStringList kKeywords = {QStringLiteral("如果"), QStringLiteral("并且"), QStringLiteral("或者"), QStringLiteral("金额")};

bool endsWithKeyword(const QString &f)
{
    for (const QString &k : kKeywords)
        if (f.endsWith(k))
            return true;
    return false;
}

ui::CommandButton *key(QWidget *parent, const char *name, const QString &caption, int x, int y, int width = 105)
{
    auto *b = new ui::CommandButton(parent, QString::fromLatin1(name), caption);
    b->setPosition(x, y, width, 76);
    b->setFont(QFont(QStringLiteral("宋体"), 9));
    return b;
}

ui::ListBox *list(QWidget *parent, const char *name, const QStringList &items)
{
    auto *l = new ui::ListBox(parent, QString::fromLatin1(name));
    l->setFont(QFont(QStringLiteral("宋体"), 9));
    for (const QString &i : items)
        l->addItem(i);
    return l;
}

} // namespace

w_gscustom::w_gscustom() : ui::wroot_response(QStringLiteral("w_gscustom"))
{
    declarePicker(this, "the formula is handed back to the opener");
    setSize(2400, 1268);
    setFixedSize(size());
    setFont(QFont(QStringLiteral("宋体"), 9));
    createControls();
    fillLists();

    on(QStringLiteral("open"), [this] { setUp(); });
    on(QStringLiteral("resize"), [this] { f_center(this); });
    for (ui::CommandButton *d : {cb_7, cb_8, cb_9, cb_10, cb_11, cb_12, cb_13, cb_15, cb_16, cb_17})
        d->on(QStringLiteral("clicked"), [this, d] { digit(d); });
    cb_14->on(QStringLiteral("clicked"), [this] { point(); });
    for (ui::CommandButton *s : {cb_1, cb_2, cb_3, cb_4})
        s->on(QStringLiteral("clicked"), [this, s] { sign(s); });
    cb_5->on(QStringLiteral("clicked"), [this] { openBracket(); });
    cb_6->on(QStringLiteral("clicked"), [this] { closeBracket(); });
    cb_25->on(QStringLiteral("clicked"), [this] { comparison(cb_25, QStringLiteral("+-*/(")); });
    cb_24->on(QStringLiteral("clicked"), [this] { comparison(cb_24, QStringLiteral("+-*/(<")); });
    cb_23->on(QStringLiteral("clicked"), [this] { comparison(cb_23, QStringLiteral("+-*/(=")); });
    cb_18->on(QStringLiteral("clicked"), [this] { undo(); });
    lb_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { variableChosen(a.value(0).toInt()); });
    lb_2->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { keywordChosen(a.value(0).toInt()); });
    cb_19->on(QStringLiteral("clicked"), [this] { check(); });
    cb_20->on(QStringLiteral("clicked"), [this] { mle_gs->setText(QString()); });
    cb_21->on(QStringLiteral("clicked"), [this] { save(); });
    cb_22->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
}

void w_gscustom::createControls()
{
    // Created in the window's control order: the comparison keys come first.
    const int row[] = {782, 878, 974, 1070};
    cb_25 = key(this, "cb_25", QStringLiteral("="), 182, row[3], 100);
    cb_24 = key(this, "cb_24", QStringLiteral("<"), 294, row[3], 100);
    cb_23 = key(this, "cb_23", QStringLiteral(">"), 70, row[3], 100);
    lb_2 = list(this, "lb_2", {QStringLiteral("如果"), QStringLiteral("并且"), QStringLiteral("或者"), QStringLiteral("|"),
                               QStringLiteral("金额"), QStringLiteral("空格"), QStringLiteral("")});
    lb_2->setPosition(1110, 712, 330, 500);
    cb_22 = new uo_command(this, QStringLiteral("cb_22"), QStringLiteral("返回(&C)"));
    cb_21 = new uo_command(this, QStringLiteral("cb_21"), QStringLiteral("确定(&Y)"));
    cb_20 = new uo_command(this, QStringLiteral("cb_20"), QStringLiteral("清空(&R)"));
    cb_19 = new uo_command(this, QStringLiteral("cb_19"), QStringLiteral("公式检测(&E)"));
    int y = 736;
    for (uo_command *c : {cb_19, cb_20, cb_21, cb_22}) {
        c->setPosition(2026, y, 300, 92);
        y += 116;
    }
    const int col[] = {1526, 1651, 1776};
    cb_18 = key(this, "cb_18", QStringLiteral("撤消"), col[2], row[3], 165);
    cb_17 = key(this, "cb_17", QStringLiteral("3"), col[2], row[2]);
    cb_16 = key(this, "cb_16", QStringLiteral("6"), col[2], row[1]);
    cb_15 = key(this, "cb_15", QStringLiteral("9"), col[2], row[0]);
    cb_14 = key(this, "cb_14", QStringLiteral("."), col[1], row[3]);
    cb_13 = key(this, "cb_13", QStringLiteral("2"), col[1], row[2]);
    cb_12 = key(this, "cb_12", QStringLiteral("5"), col[1], row[1]);
    cb_11 = key(this, "cb_11", QStringLiteral("8"), col[1], row[0]);
    cb_10 = key(this, "cb_10", QStringLiteral("0"), col[0], row[3]);
    cb_9 = key(this, "cb_9", QStringLiteral("1"), col[0], row[2]);
    cb_8 = key(this, "cb_8", QStringLiteral("4"), col[0], row[1]);
    cb_7 = key(this, "cb_7", QStringLiteral("7"), col[0], row[0]);
    lb_1 = list(this, "lb_1", {});
    lb_1->setPosition(486, 712, 604, 500);
    lb_1->setScrollBars(true, true);
    cb_6 = key(this, "cb_6", QStringLiteral(")"), 250, row[2], 150);
    cb_5 = key(this, "cb_5", QStringLiteral("("), 80, row[2], 150);
    cb_4 = key(this, "cb_4", QStringLiteral("/"), 250, row[1], 150);
    cb_3 = key(this, "cb_3", QStringLiteral("*"), 80, row[1], 150);
    cb_2 = key(this, "cb_2", QStringLiteral("-"), 250, row[0], 150);
    cb_1 = key(this, "cb_1", QStringLiteral("+"), 80, row[0], 150);
    for (ui::CommandButton *b : {cb_1, cb_2, cb_3, cb_4, cb_5, cb_6})
        b->setCursor(Qt::PointingHandCursor);

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(18, 12, 2364, 640);
    tab_1->setFont(QFont(QStringLiteral("宋体"), 9));
    // Ragged-right tabs that take the focus when pressed.
    tab_1->tabBar()->setExpanding(false);
    tab_1->tabBar()->setFocusPolicy(Qt::StrongFocus);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("收费项目公式"));
    mle_1 = new ui::MultiLineEdit(tabpage_1, QStringLiteral("mle_1"));
    mle_1->setFont(QFont(QStringLiteral("宋体"), 9));
    mle_1->setPosition(50, 56, 2230, 440);
    gb_6 = new ui::GroupBox(tabpage_1, QStringLiteral("gb_6"));
    gb_6->setPosition(20, 8, 2290, 516);
    gb_6->lower();
    tab_1->openTab(tabpage_1);
    tab_1->selectTab(1);

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setPosition(40, 686, 400, 540);
    gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"));
    gb_2->setPosition(1486, 686, 490, 540);
    gb_3 = new ui::GroupBox(this, QStringLiteral("gb_3"));
    gb_3->setPosition(460, 686, 1006, 540);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setFrameShape(QFrame::Box);
    st_1->setPosition(18, 666, 2364, 580);
    gb_4 = new ui::GroupBox(this, QStringLiteral("gb_4"));
    gb_4->setPosition(1996, 686, 366, 540);
    // The frames and the panel lie behind the keys and lists they frame.
    for (QWidget *behind : {static_cast<QWidget *>(gb_4), static_cast<QWidget *>(gb_3), static_cast<QWidget *>(gb_2),
                            static_cast<QWidget *>(gb_1), static_cast<QWidget *>(st_1)})
        behind->lower();
}

void w_gscustom::fillLists()
{
    lb_4 = list(this, "lb_4", {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                               QStringLiteral(">"), QStringLiteral("="), QStringLiteral("<"), QStringLiteral("("),
                               QStringLiteral(")"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                               QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("."),
                               QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<>"), QStringLiteral("金额")});
    QStringList digits;
    for (QChar d : kDigits)
        digits << QString(d);
    lb_5 = list(this, "lb_5", digits << QStringLiteral("") << QStringLiteral(""));
    // Two operators in a row, a sign after "(", and full-width signs typed by mistake. Items 4 and
    // 23, and 49 and 50, repeat one another; those holding spaces never match a space-free text.
    lb_3 = list(this, "lb_3",
                {QStringLiteral("++"), QStringLiteral("--"), QStringLiteral("__"), QStringLiteral("_"), QStringLiteral("**"),
                 QStringLiteral("//"), QStringLiteral("\\"), QStringLiteral("><"), QStringLiteral("=<"), QStringLiteral("=>"),
                 QStringLiteral("<<"), QStringLiteral(">>"), QStringLiteral("（"), QStringLiteral("）"), QStringLiteral("=="),
                 QStringLiteral("《"), QStringLiteral("》"),
                 QStringLiteral("+-"), QStringLiteral("+*"), QStringLiteral("+\\"), QStringLiteral("+/"), QStringLiteral("+_"),
                 QStringLiteral("_"), QStringLiteral("+>"), QStringLiteral("+<"), QStringLiteral("+="), QStringLiteral("-+"),
                 QStringLiteral("-*"), QStringLiteral("-\\"), QStringLiteral("-/"), QStringLiteral("-_"), QStringLiteral("-<"),
                 QStringLiteral("->"), QStringLiteral("-="),
                 QStringLiteral("*+"), QStringLiteral("*-"), QStringLiteral("*_"), QStringLiteral("*\\"), QStringLiteral("*/"),
                 QStringLiteral("*<"), QStringLiteral("*>"), QStringLiteral("*="), QStringLiteral(".."), QStringLiteral("*."),
                 QStringLiteral("+."), QStringLiteral("-."), QStringLiteral("_."), QStringLiteral("/+"), QStringLiteral("/_"),
                 QStringLiteral("/_"), QStringLiteral("/*"), QStringLiteral("/<"), QStringLiteral("/>"), QStringLiteral("/."),
                 QStringLiteral(">+"), QStringLiteral(">-"), QStringLiteral(">_"), QStringLiteral(">/"), QStringLiteral(">\\"),
                 QStringLiteral(">*"), QStringLiteral(">."), QStringLiteral("<+"), QStringLiteral("<-"), QStringLiteral("<_"),
                 QStringLiteral("</"), QStringLiteral("<."), QStringLiteral(".+"), QStringLiteral("._"), QStringLiteral(".-"),
                 QStringLiteral(".*"), QStringLiteral("./"), QStringLiteral(".>"), QStringLiteral(".<"),
                 QStringLiteral("。"), QStringLiteral("，"), QStringLiteral("< ="), QStringLiteral("> ="), QStringLiteral("< >"),
                 QStringLiteral(">  ="), QStringLiteral("<  ="), QStringLiteral("<  >"), QStringLiteral("(>"), QStringLiteral("(<"),
                 QStringLiteral("(="), QStringLiteral("(-"), QStringLiteral("(+"), QStringLiteral("(*"), QStringLiteral("(\\"),
                 QStringLiteral("(/")});
    for (ui::ListBox *hidden : {lb_4, lb_5, lb_3})
        hidden->hide();
}

void w_gscustom::setUp()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    mle_1->setText(is_cs.s.value(1));
    mle_gs = mle_1;
    readVariables();
}

void w_gscustom::readVariables()
{
    lb_1->resetItems();
    // Kind '2' (a metered item's usage and amount) is listed whatever its in-use flag.
    auto zd_cur = sqlca().open(
        QStringLiteral("select fds_zdc from tb_zl_gszdb where (fdb_sybs = 1 and fds_zdlx = '1') or fds_zdlx = '2'"));
    while (zd_cur->fetch() == 0)
        lb_1->addItem(blankTrimmed(zd_cur->value(0).toString()));
}

void w_gscustom::setFormula(const QString &text)
{
    mle_gs->setText(text);
    // Typing goes on where the keys left off.
    mle_gs->moveCursor(QTextCursor::End);
}

QString w_gscustom::blankTrimmed(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

void w_gscustom::paintEvent(QPaintEvent *event)
{
    ui::wroot_response::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- keys and lists ----------------------------------------------------------------------------

void w_gscustom::digit(ui::CommandButton *key)
{
    const QString t = blankTrimmed(mle_gs->text());
    if (t.isEmpty())
        setFormula(key->text());
    else if (oneOf(lastChar(t), QStringLiteral("+-*/(0123456789.<=>")))
        setFormula(mle_gs->text() + key->text());
    else
        return ui::beep();
    mle_gs->setFocus();
}

void w_gscustom::point()
{
    const QString t = blankTrimmed(mle_gs->text());
    if (t.isEmpty()) {
        ui::beep();
        mle_gs->setFocus();
        return;
    }
    if (!oneOf(lastChar(t), kDigits))
        return ui::beep();
    setFormula(mle_gs->text() + cb_14->text());
    mle_gs->setFocus();
}

void w_gscustom::sign(ui::CommandButton *key)
{
    const QString t = blankTrimmed(mle_gs->text());
    if (t.isEmpty() || oneOf(lastChar(t), QStringLiteral("+-*/(")))
        return ui::beep();
    setFormula(mle_gs->text() + key->text());
    mle_gs->setFocus();
}

void w_gscustom::openBracket()
{
    const QString t = blankTrimmed(mle_gs->text());
    if (t.isEmpty())
        setFormula(cb_5->text());
    else if (lastChar(t) == QLatin1String(")"))
        return ui::beep();
    else
        setFormula(mle_gs->text() + cb_5->text());
    mle_gs->setFocus();
}

void w_gscustom::closeBracket()
{
    const QString t = blankTrimmed(mle_gs->text());
    if (t.isEmpty() || lastChar(t) == QLatin1String("("))
        return ui::beep();
    setFormula(mle_gs->text() + cb_6->text());
    mle_gs->setFocus();
}

void w_gscustom::comparison(ui::CommandButton *key, const QString &refused)
{
    const QString t = blankTrimmed(mle_gs->text());
    if (t.isEmpty() || oneOf(lastChar(t), refused))
        return ui::beep();
    setFormula(mle_gs->text() + key->text());
    mle_gs->setFocus();
}

void w_gscustom::undo()
{
    const QString t = blankTrimmed(mle_gs->text());
    if (t.isEmpty())
        return;
    if (oneOf(lastChar(t), kTokens)) {
        setFormula(blankTrimmed(t.chopped(1)));
        return;
    }
    // A variable goes whole only after a sign, a digit, a bracket or "|": so of two names one
    // ending the other, the longer is the one removed.
    const QStringList variables = entries(lb_1);
    for (const QString &v : variables) {
        if (t.size() > v.size() && t.endsWith(v) && oneOf(lastChar(t.chopped(v.size())), kTokens)) {
            setFormula(blankTrimmed(t.chopped(v.size())));
            return;
        }
    }
    for (const QString &k : entries(lb_2)) {
        if (t.endsWith(k)) {
            setFormula(blankTrimmed(t.chopped(k.size())));
            return;
        }
    }
    mle_gs->setFocus();
}

void w_gscustom::variableChosen(int index)
{
    const QString compact = wf_delchar(blankTrimmed(mle_gs->text()), QStringLiteral(" "));
    const QString name = lb_1->text(index);
    if (compact.isEmpty()) {
        setFormula(name);
        return;
    }
    if (!oneOf(lastChar(compact), QStringLiteral("+-*/>=<(")) && !compact.endsWith(QStringLiteral("如果"))
        && !compact.endsWith(QStringLiteral("并且")) && !compact.endsWith(QStringLiteral("或者")))
        return ui::beep();
    setFormula(compact + name + QLatin1Char(' '));
    mle_gs->setFocus();
}

void w_gscustom::keywordChosen(int index)
{
    const QString f = blankTrimmed(mle_gs->text());
    const QString k = blankTrimmed(lb_2->text(index));
    const bool space = k == u"空格";
    if (f.isEmpty() && (k == u"并且" || k == u"或者" || k == QLatin1String("|")))
        return ui::beep();
    if (endsWithKeyword(f)) {
        // After a keyword only a space may follow from the list.
        if (!space)
            return ui::beep();
    } else if (lastChar(f) == QLatin1String("|")) {
        // After a separator only "如果", and never on a separator alone.
        if (k != u"如果" || f.size() == 1)
            return ui::beep();
        setFormula(mle_gs->text() + k + QLatin1Char(' '));
        return;
    }
    setFormula(space ? f + QLatin1Char(' ') : f + k + QLatin1Char(' '));
    mle_gs->setFocus();
}

QStringList w_gscustom::entries(const ui::ListBox *list) const
{
    QStringList out;
    for (int i = 1; i <= list->totalItems(); ++i)
        if (const QString e = blankTrimmed(list->text(i)); !e.isEmpty())
            out << e;
    return out;
}

// ---- save --------------------------------------------------------------------------------------

void w_gscustom::save()
{
    cb_19->trigger(QStringLiteral("clicked"));
    if (ii_check == -1)
        return;
    const QString formula = mle_gs->text();
    if (is_cs.s.size() >= 4 && is_cs.s.value(4) == QLatin1String("1")) {
        // The opener saves its grid itself.
        if (ui::DwControl *grid = is_cs.dw.value(1)) {
            const int row = grid->getRow() > 0 ? grid->getRow() : 1;
            grid->dataStore()->setItem(row, is_cs.s.value(3), formula);
        }
    } else {
        Transaction &t = sqlca();
        t.execute(QStringLiteral("update tb_zl_fybzb set fds_qfgs = ? where fds_fybzbm = ?"), {formula, is_cs.s.value(2)});
        // A standard that is not there (any more) stores nothing: that is no save either.
        if (t.SQLCode != 0 || t.SQLNRows < 1) {
            t.rollback();
            ui::messageBox(gs_ts, QStringLiteral("保存公式失败...!"));
            return;
        }
        t.commit();
    }
    closeWithReturn(QStringLiteral("ok"));
}

VQ_REGISTER_WINDOW(w_gscustom);

} // namespace vq
