// The main menu as an operator meets it after login: groups and items shown by the module rights
// of mk_power and captioned from cent_mk, the module bar listing and running the same modules,
// and every item whose window is not in the program yet saying so without an error row.

#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "main/kit/mainwindow.h"
#include "main/start/vqhome.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Units.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <functional>
#include <tuple>

using namespace vq;
using namespace vq::test;

namespace {

const QString kNotProvided = QStringLiteral("该功能暂未提供！");
const QStringList kProvidedItems = {QStringLiteral("m_用户权限"), QStringLiteral("m_欠款催收"), QStringLiteral("m_缴款通知单"),
                                    QStringLiteral("m_材料管理")};

// Every item below the menu that has no sub-items, in menu order.
void leaves(ui::MenuItem *item, QList<ui::MenuItem *> &out)
{
    for (ui::MenuItem *child : item->items()) {
        if (child->items().isEmpty())
            out << child;
        else
            leaves(child, out);
    }
}

} // namespace

class FramePowerDb : public SessionDb {
protected:
    ui::Frame *loginAsClerk()
    {
        addSuperUser(QStringLiteral("S1"));
        addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
        for (const char *mk : {"03_01", "05_01"})
            EXPECT_EQ(db().execute(QStringLiteral("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, ?, ?, 'T')"),
                                   {QStringLiteral("00000001"), QString::fromLatin1(mk), QString::fromLatin1(mk).left(2)}),
                      0)
                << db().SQLErrText.toStdString();
        // The caption comes from the catalogue, not from the menu's own text.
        EXPECT_EQ(db().execute(QStringLiteral("update cent_mk set mk_name = ? where mk_id = '05_01'"), {QStringLiteral("参数设置")}), 0);
        db().commit();
        return loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    }
    ui::MenuItem *item(ui::Frame *f, const char *name) { return f->menu()->find(QString::fromUtf8(name)); }
    ui::DwControl *bar(ui::Frame *f) { return qobject_cast<ui::DwControl *>(control(f, QStringLiteral("dw_1"))); }
    QStringList barModules(ui::Frame *f)
    {
        QStringList ids;
        ui::DwControl *dw = bar(f);
        for (int r = 1; dw && r <= dw->rowCount(); ++r)
            ids << dw->dataStore()->getItem(r, QStringLiteral("mk_id")).toString().trimmed();
        return ids;
    }
    // The operator's click on the bar's row.
    void clickBar(ui::Frame *f, int row)
    {
        ui::DwControl *dw = bar(f);
        ASSERT_TRUE(dw);
        const int h = ui::units::toPixelsY(88);
        const QPointF at(20, (row - 1) * h + h / 2);
        QWidget *v = dw->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, v->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, v->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &release);
        processEvents();
    }
    long errorRows()
    {
        return db().selectValue(QStringLiteral("select count(*) from tb_gy_errmsg")).toLongLong();
    }
};

TEST_F(FramePowerDb, AClerkSeesExactlyTheGroupsAndItemsOfItsModules)
{
    ui::Frame *frame = loginAsClerk();
    ASSERT_TRUE(frame);
    QStringList groups;
    const QList<ui::MenuItem *> entries = frame->menu()->items();
    for (int i = 3; i < entries.size(); ++i)
        if (entries[i]->visible())
            groups << entries[i]->text();
    EXPECT_EQ(groups, (QStringList{QStringLiteral("统计报表"), QStringLiteral("系统管理")}));
    EXPECT_TRUE(entries[0]->visible());   // the base menu's system and help stay as they are
    EXPECT_TRUE(entries[2]->visible());

    QStringList shown;
    for (ui::MenuItem *g : {item(frame, "m_统计报表"), item(frame, "m_系统管理")})
        for (ui::MenuItem *i : g->items())
            if (i->visible() && !i->isSeparator())
                shown << i->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("房产资料报表"), QStringLiteral("参数设置")}));
    // Untagged items keep their state; nothing changes an enabled state, a shortcut or a tag.
    EXPECT_TRUE(item(frame, "m_-t1")->visible());
    EXPECT_FALSE(item(frame, "m_操作日志")->visible());
    EXPECT_FALSE(item(frame, "m_售楼数据接口")->enabled());
    EXPECT_TRUE(item(frame, "m_系统字典维护")->enabled());
    EXPECT_EQ(item(frame, "m_系统参数")->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J));
    EXPECT_EQ(item(frame, "m_系统参数")->tag(), QStringLiteral("05_01"));

    // The module bar lists the same two modules and runs the item at their places.
    EXPECT_EQ(barModules(frame), (QStringList{QStringLiteral("03_01"), QStringLiteral("05_01")}));
    responder.onWindow(QStringLiteral("w_xtcsb"), [](ui::Window *w) { w->close(); });
    clickBar(frame, 2);
    EXPECT_EQ(gs_mk_id, QStringLiteral("05_01"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(errorRows(), 0);
}

TEST_F(FramePowerDb, TheSuperUserSeesEveryItemCaptionedFromTheCatalogue)
{
    addSuperUser(QStringLiteral("S1"));
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    const QList<ui::MenuItem *> entries = frame->menu()->items();
    ASSERT_EQ(entries.size(), 11);
    QStringList groups;
    for (int i = 3; i < entries.size(); ++i) {
        EXPECT_TRUE(entries[i]->visible()) << entries[i]->text().toStdString();
        groups << entries[i]->text();
    }
    EXPECT_EQ(groups, (QStringList{"资料管理", "日常工作", "财务管理", "行政办公", "租赁管理", "统计报表", "基础数据管理", "系统管理"}));
    EXPECT_FALSE(entries[1]->visible());   // the window drop-down is the base menu's

    QList<ui::MenuItem *> all;
    leaves(frame->menu(), all);
    for (ui::MenuItem *i : all)
        EXPECT_TRUE(i->visible()) << i->name().toStdString();
    for (const char *name : {"m_操作日志", "m_样张自定义", "m_售楼数据接口", "m_数据传输", "m_短信发送", "m_help_tutorial"})
        EXPECT_TRUE(item(frame, name)->visible()) << name;
    EXPECT_FALSE(item(frame, "m_数据传输")->enabled());
    EXPECT_EQ(item(frame, "m_fcbb")->text(), QStringLiteral("房产资料报表"));
    EXPECT_EQ(item(frame, "m_fcbb")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_G));
    // One item under another's module id keeps its own caption.
    EXPECT_EQ(item(frame, "m_物料管理")->text(), QStringLiteral("物料管理"));
    EXPECT_EQ(item(frame, "m_材料管理")->text(), QStringLiteral("材料管理"));

    // The bar holds the modules with a place in the menu; one opened from another window only
    // (the hand-in, from the desk) has none and is not on the bar.
    const long modules = db().selectValue(QStringLiteral("select count(*) from cent_mk where group_menu_num is not null")).toLongLong();
    EXPECT_EQ(barModules(frame).size(), modules);
    EXPECT_FALSE(barModules(frame).contains(QStringLiteral("02_08")));
    // Every catalogue place names a tagged item of the menu with that module id.
    auto c = db().open(QStringLiteral("select mk_id, group_menu_num, mk_menu_num from cent_mk where group_menu_num is not null"));
    while (c->fetch() == 0) {
        const QString id = c->value(0).toString().trimmed();
        const int g = c->value(1).toInt(), p = c->value(2).toInt();
        ASSERT_LE(g, entries.size()) << id.toStdString();
        ASSERT_LE(p, entries[g - 1]->items().size()) << id.toStdString();
        EXPECT_EQ(entries[g - 1]->items().at(p - 1)->tag(), id);
        EXPECT_EQ(entries[g - 1]->tag(), id.left(2));
    }
}

// The modules whose windows are built, by module id.
QHash<QString, QString> builtWindows()
{
    return {{QStringLiteral("04_01"), QStringLiteral("w_xtzdwh")}, {QStringLiteral("04_02"), QStringLiteral("w_zl_wylxwh")},
            {QStringLiteral("04_04"), QStringLiteral("w_czywh")}, {QStringLiteral("05_01"), QStringLiteral("w_xtcsb")},
            {QStringLiteral("05_03"), QStringLiteral("w_init")}, {QStringLiteral("05_04"), QStringLiteral("w_backup")},
            {QStringLiteral("05_05"), QStringLiteral("w_restore")}, {QStringLiteral("05_06"), QStringLiteral("w_errorwh")},
            {QStringLiteral("05_07"), QStringLiteral("w_loginwh")}, {QStringLiteral("05_10"), QStringLiteral("w_sltowy_interface")},
            {QStringLiteral("09_04"), QStringLiteral("w_tjbb")}, {QStringLiteral("03_01"), QStringLiteral("w_tjbb")},
            {QStringLiteral("03_02"), QStringLiteral("w_tjbb")}, {QStringLiteral("03_03"), QStringLiteral("w_tjbb")},
            {QStringLiteral("03_04"), QStringLiteral("w_tjbb")},
            {QStringLiteral("05_09"), QStringLiteral("w_tdsz")}, {QStringLiteral("09_02"), QStringLiteral("w_cz_zldj")},
            {QStringLiteral("06_07"), QStringLiteral("w_wlgl_main")}};
}

// Built windows that open as sheets of the frame.
QHash<QString, QString> builtSheets()
{
    return {{QStringLiteral("01_01"), QStringLiteral("w_zl_xmwh")}, {QStringLiteral("09_03"), QStringLiteral("w_xs_twzx")}, {QStringLiteral("09_01"), QStringLiteral("w_cz_zjdj")}, {QStringLiteral("01_03"), QStringLiteral("w_zl_rzgl")}, {QStringLiteral("01_04"), QStringLiteral("w_zl_fcfywh")},
            {QStringLiteral("04_03"), QStringLiteral("w_zl_bmwh")}, {QStringLiteral("04_05"), QStringLiteral("w_cw_bzwh")},
            {QStringLiteral("02_01"), QStringLiteral("w_cw_sfxm")}, {QStringLiteral("02_04"), QStringLiteral("w_cs_fylr")},
            {QStringLiteral("02_03"), QStringLiteral("w_cw_pjgl")}, {QStringLiteral("02_07"), QStringLiteral("w_cw_skgl")},
            {QStringLiteral("02_09"), QStringLiteral("w_cw_sjcx")},
            {QStringLiteral("02_11"), QStringLiteral("w_cw_yjcl")}, {QStringLiteral("06_10"), QStringLiteral("w_gz_eczx")},
            {QStringLiteral("06_01"), QStringLiteral("w_gz_sbwh")}, {QStringLiteral("06_02"), QStringLiteral("w_gz_bawh")},
            {QStringLiteral("06_08"), QStringLiteral("w_gz_ycfw")}, {QStringLiteral("06_15"), QStringLiteral("w_gz_ycfw")},
            {QStringLiteral("01_05"), QStringLiteral("w_gz_fcdzx")},
            {QStringLiteral("06_12"), QStringLiteral("w_gz_gdzc")}};
}

// Built windows of the frame's own kind, which open beside the frame.
QHash<QString, QString> builtFrames()
{
    return {{QStringLiteral("01_02"), QStringLiteral("w_zl_fcwh")}};
}

// Built main windows of their own, neither sheets nor frames, which open beside the frame.
QHash<QString, QString> builtMainWindows()
{
    return {{QStringLiteral("05_11"), QStringLiteral("w_xt_sjsc")}};
}

TEST_F(FramePowerDb, EveryItemWhoseWindowIsNotBuiltSaysSoAndWritesNoErrorRow)
{
    addSuperUser(QStringLiteral("S1"));
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    const QList<ui::MenuItem *> entries = frame->menu()->items();
    int items = 0;
    for (int i = 3; i < entries.size(); ++i) {
        for (ui::MenuItem *it : entries[i]->items()) {
            // Items whose window the program has now are driven by the tests of that window.
            if (it->tag().isEmpty() || kProvidedItems.contains(it->name()))
                continue;
            SCOPED_TRACE(it->name().toStdString());
            ++items;
            responder.clear();
            // The windows built so far open (and are closed); the others say they are not provided.
            const QString sheet = builtSheets().value(it->tag());
            const QString own = builtFrames().value(it->tag());
            const QString main = builtMainWindows().value(it->tag());
            const QString built = !sheet.isEmpty() ? sheet : !own.isEmpty() ? own : !main.isEmpty() ? main : builtWindows().value(it->tag());
            if (built.isEmpty())
                responder.answer(1, kNotProvided);
            else if (sheet.isEmpty() && own.isEmpty() && main.isEmpty())
                responder.onWindow(built, [](ui::Window *w) { w->close(); });
            gs_mk_id.clear();
            // Disabled ones are reached the way the module bar reaches them.
            if (it->isEffectivelyEnabled())
                EXPECT_TRUE(chooseMenu(frame, it->name()));
            else
                it->click();
            processEvents();
            EXPECT_EQ(gs_mk_id, it->tag());
            EXPECT_EQ(responder.messageTexts(), built.isEmpty() ? QStringList{kNotProvided} : QStringList());
            EXPECT_EQ(responder.pending(), 0);
            if (!sheet.isEmpty()) {
                ASSERT_EQ(frame->sheetCount(), 1);
                EXPECT_EQ(frame->activeSheet()->className(), sheet);
                frame->activeSheet()->close();
                processEvents();
            }
            if (!own.isEmpty()) {
                ui::Window *w = ui::findOpenWindow(own);
                ASSERT_TRUE(w);
                EXPECT_FALSE(w->isSheet());
                EXPECT_EQ(w->windowType(), ui::WindowType::Mdi);
                EXPECT_TRUE(w->close());
                processEvents();
            }
            if (!main.isEmpty()) {
                ui::Window *w = ui::findOpenWindow(main);
                ASSERT_TRUE(w);
                EXPECT_FALSE(w->isSheet());
                EXPECT_EQ(w->windowType(), ui::WindowType::Main);
                EXPECT_TRUE(w->close());
                processEvents();
            }
            EXPECT_EQ(frame->sheetCount(), 0);
        }
    }
    EXPECT_GE(items, 40);
    EXPECT_EQ(errorRows(), 0);
}

TEST_F(FramePowerDb, TheBaseMenusItemsDoWhatTheySay)
{
    addSuperUser(QStringLiteral("S1"));
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    responder.clear();

    responder.answerPrinter(0);
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));
    ASSERT_EQ(responder.calls().size(), 1);
    EXPECT_EQ(responder.calls()[0].kind, QStringLiteral("printer"));

    responder.clear();
    responder.answer(2, QStringLiteral("开始打印屏幕吗?"));
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printscreen")));
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].title, sappname);
    EXPECT_EQ(responder.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(responder.messages()[0].defaultButton, 1);

    responder.clear();
    responder.answer(1, kNotProvided);
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_system_barset")));
    EXPECT_EQ(responder.messageTexts(), QStringList{kNotProvided});

    // No tutorial is shipped: the operator is told so.
    responder.clear();
    responder.answer(1, QStringLiteral("tutorial.hlp"));
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_help_tutorial")));
    EXPECT_EQ(responder.messages().size(), 1);

    // 系统帮助 has no action of its own.
    responder.clear();
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_help_sys")));
    EXPECT_TRUE(responder.calls().isEmpty());
    EXPECT_EQ(errorRows(), 0);
}

namespace {

// Every item of the menu with what the operator sees of it: "name|visible|caption".
void shown(ui::MenuItem *item, QStringList &out)
{
    for (ui::MenuItem *child : item->items()) {
        out << QStringLiteral("%1|%2|%3").arg(child->name(), child->visible() ? QStringLiteral("1") : QStringLiteral("0"),
                                              child->text());
        shown(child, out);
    }
}

} // namespace

TEST_F(FramePowerDb, AReloginStartsTheNextOperatorsRightsFromTheMenuAsCreated)
{
    ui::Frame *frame = loginAsClerk();
    ASSERT_TRUE(frame);
    QStringList asClerk;
    shown(frame->menu(), asClerk);
    const auto relogin = [&](const QString &number, const QString &password) {
        responder.onWindow(QStringLiteral("w_relogin"), [=, this](ui::Window *w) { login(w, number, password); });
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
        processEvents();
    };
    relogin(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_EQ(gs_czybm, QStringLiteral("00000000"));
    EXPECT_TRUE(item(frame, "m_system_closesheet")->visible());
    EXPECT_TRUE(item(frame, "m_system_closeall")->visible());
    EXPECT_TRUE(item(frame, "m_操作日志")->visible());

    relogin(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_EQ(gs_czybm, QStringLiteral("00000001"));
    // What the super user's rights showed is gone: the clerk sees what his first login showed him.
    QStringList afterRelogin;
    shown(frame->menu(), afterRelogin);
    EXPECT_EQ(afterRelogin, asClerk);
    EXPECT_FALSE(item(frame, "m_system_closesheet")->visible());
    EXPECT_FALSE(item(frame, "m_system_closeall")->visible());
    EXPECT_FALSE(item(frame, "m_操作日志")->visible());
    EXPECT_EQ(item(frame, "m_系统参数")->text(), QStringLiteral("参数设置"));
}

TEST_F(FramePowerDb, ThePrinterChosenInPrinterSetupTakesTheLaterPrintsUntilTheProgramEnds)
{
    addSuperUser(QStringLiteral("S1"));
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    responder.clear();
    const QString chosen = workDir() + QStringLiteral("chosen.pdf");
    const auto printScreen = [&] {
        QFile::remove(chosen);
        responder.answer(1, QStringLiteral("开始打印屏幕吗?"));
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printscreen")));
        QFile f(chosen);
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
    };

    responder.answerPrinter(1, chosen);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));
    EXPECT_TRUE(printScreen());
    // The next set-up opens on that printer; cancelled, it leaves the choice as it was.
    responder.answerPrinter(0);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));
    EXPECT_EQ(responder.calls().last().text, chosen);
    EXPECT_TRUE(printScreen());
    EXPECT_EQ(responder.pending(), 0);
}

namespace {

// The tagged items of the main menu that carry a key, in menu order.
QList<ui::MenuItem *> keyedModules(ui::Frame *f)
{
    QList<ui::MenuItem *> all, keyed;
    leaves(f->menu(), all);
    for (ui::MenuItem *i : all)
        if (!i->tag().trimmed().isEmpty() && !i->shortcut().isEmpty())
            keyed << i;
    return keyed;
}

} // namespace

class FrameKeysDb : public FramePowerDb {
protected:
    void grant(const QString &user, const QString &mk)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, ?, ?, 'T')"),
                               {user, mk, mk.left(2)}),
                  0)
            << db().SQLErrText.toStdString();
        db().commit();
    }
    void relogin(ui::Frame *f, const QString &number, const QString &password)
    {
        responder.onWindow(QStringLiteral("w_relogin"), [=, this](ui::Window *w) { login(w, number, password); });
        ASSERT_TRUE(chooseMenu(f, QStringLiteral("m_l")));
        processEvents();
        ASSERT_EQ(gs_czybh, number);
    }
    // The class of the window the act opened, closed again (a response window, a sheet or one beside
    // the frame); empty when none came. Message boxes the act showed go to `boxes`.
    QString opened(const std::function<void()> &act, QStringList *boxes = nullptr)
    {
        responder.clear();
        for (const QString &c : ui::registeredWindows())
            responder.onWindow(c, [](ui::Window *w) { w->close(); });
        const QList<ui::Window *> before = vq::openWindows();
        act();
        processEvents();
        QString cls;
        for (const DialogCall &c : responder.calls())
            if (c.kind == QLatin1String("window"))
                cls = c.text;
        for (ui::Window *w : vq::openWindows())
            if (!before.contains(w)) {
                cls = w->className();
                w->close();
                processEvents();
            }
        if (boxes)
            *boxes = responder.messageTexts();
        responder.clear();
        return cls;
    }
};

// The keys of the menu's module items are the items' own: an operator without the module meets
// nothing, whichever operator sat before him; the module bar runs what it lists as before (the
// untagged keys: FrameDb.TheWindowKeysArrangeTheSheets).
TEST_F(FrameKeysDb, AModuleItemsKeyOpensItsWindowOnlyForItsHolder)
{
    addSuperUser(QStringLiteral("S1"));
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    addOperator(QStringLiteral("00000002"), QStringLiteral("A02"), QStringLiteral("李四"), QStringLiteral("PW2"));
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    const QList<ui::MenuItem *> keyed = keyedModules(frame);
    ASSERT_GE(keyed.size(), 5);
    // 张三 holds every keyed module, 04_04 among them; 李四 none of them, but a module without a key
    // and the import whose item is shown disabled.
    for (ui::MenuItem *i : keyed)
        grant(QStringLiteral("00000001"), i->tag());
    grant(QStringLiteral("00000002"), QStringLiteral("04_01"));
    grant(QStringLiteral("00000002"), QStringLiteral("05_10"));

    relogin(frame, QStringLiteral("A01"), QStringLiteral("pw1"));
    for (ui::MenuItem *i : keyed) {
        SCOPED_TRACE(i->name().toStdString());
        gs_mk_id.clear();
        const QString byClick = opened([&] { EXPECT_TRUE(chooseMenu(frame, i->name())); });
        ASSERT_FALSE(byClick.isEmpty());
        gs_mk_id.clear();
        EXPECT_EQ(opened([&] { vq::test::shortcut(frame, i->shortcut()); }), byClick);
        EXPECT_EQ(gs_mk_id, i->tag());
    }

    relogin(frame, QStringLiteral("A02"), QStringLiteral("pw2"));
    for (ui::MenuItem *i : keyed) {
        SCOPED_TRACE(i->name().toStdString());
        gs_mk_id = QStringLiteral("04_01");
        QStringList boxes;
        EXPECT_EQ(opened([&] { vq::test::shortcut(frame, i->shortcut()); }, &boxes), QString());
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(gs_mk_id, QStringLiteral("04_01"));
    }

    // The module bar runs the item whatever its state: the disabled import too.
    ASSERT_FALSE(item(frame, "m_售楼数据接口")->enabled());
    EXPECT_TRUE(item(frame, "m_售楼数据接口")->visible());
    const QStringList modules = barModules(frame);
    EXPECT_EQ(modules, (QStringList{QStringLiteral("04_01"), QStringLiteral("05_10")}));
    for (int row = 1; row <= modules.size(); ++row) {
        SCOPED_TRACE(modules[row - 1].toStdString());
        gs_mk_id.clear();
        EXPECT_FALSE(opened([&] { clickBar(frame, row); }).isEmpty());
        EXPECT_EQ(gs_mk_id, modules[row - 1]);
    }

    EXPECT_EQ(errorRows(), 0);
}

// With a sheet active its menu's keys are the ones that act: a module item's key opens nothing and
// says nothing for its holder or anyone else, and the holder's key opens its window again once the
// sheet is closed.
TEST_F(FrameKeysDb, WithASheetActiveTheModuleKeysActForNobodyAndForTheHolderOnceItCloses)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    addOperator(QStringLiteral("00000002"), QStringLiteral("A02"), QStringLiteral("李四"), QStringLiteral("PW2"));
    ui::Frame *frame = loginAs(QStringLiteral("A02"), QStringLiteral("pw2"));
    ASSERT_TRUE(frame);
    const QList<ui::MenuItem *> keyed = keyedModules(frame);
    ASSERT_GE(keyed.size(), 5);
    // Both hold 客户资料's module, whose sheet stands active; 张三 every keyed module besides.
    const QString sheetModule = item(frame, "m_客户资料")->tag();
    for (ui::MenuItem *i : keyed)
        if (i->tag() != sheetModule)
            grant(QStringLiteral("00000001"), i->tag());
    grant(QStringLiteral("00000001"), sheetModule);
    grant(QStringLiteral("00000002"), sheetModule);
    for (const auto &[number, password, holder] : {std::tuple{"A01", "pw1", true}, std::tuple{"A02", "pw2", false}}) {
        SCOPED_TRACE(number);
        relogin(frame, QString::fromLatin1(number), QString::fromLatin1(password));
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_客户资料")));
        processEvents();
        ui::Window *sheet = frame->activeSheet();
        ASSERT_TRUE(sheet);
        for (ui::MenuItem *i : keyed) {
            if (i->tag() == sheetModule)
                continue;
            SCOPED_TRACE(i->name().toStdString());
            QStringList boxes;
            EXPECT_EQ(opened([&] { vq::test::shortcut(frame, i->shortcut()); }, &boxes), QString());
            EXPECT_EQ(boxes, QStringList());
            EXPECT_EQ(frame->activeSheet(), sheet);
        }
        sheet->close();
        processEvents();
        ASSERT_FALSE(frame->activeSheet());
        for (ui::MenuItem *i : keyed) {
            if (i->tag() != sheetModule) {
                EXPECT_EQ(opened([&] { vq::test::shortcut(frame, i->shortcut()); }).isEmpty(), !holder) << i->name().toStdString();
            }
        }
    }
}

// 屏幕打印 with nowhere to print says so and offers the set-up, as the receipt does; a job that cannot
// begin (a file in a folder that is not there) says that it failed.
TEST_F(FramePowerDb, AScreenPrintWithNowhereToGoSaysSo)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    addSuperUser(QStringLiteral("S1"));
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    responder.clear();
    const QString offered = QStringLiteral("没有可用的打印机，屏幕未能打印。现在设置打印机（或打印到PDF文件）吗？");
    responder.answer(1, QStringLiteral("开始打印屏幕吗?")).answer(2, offered);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printscreen")));
    EXPECT_EQ(responder.messageTexts(), (QStringList{QStringLiteral("开始打印屏幕吗?"), offered}));
    const QString chosen = workDir() + QStringLiteral("screen.pdf");
    QFile::remove(chosen);
    responder.answer(1, QStringLiteral("开始打印屏幕吗?")).answer(1, offered).answerPrinter(1, chosen);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printscreen")));
    EXPECT_TRUE(QFile::exists(chosen));
    responder.clear();
    responder.answerPrinter(1, workDir() + QStringLiteral("no such folder/screen.pdf"));
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));
    responder.answer(1, QStringLiteral("开始打印屏幕吗?")).answer(1, QStringLiteral("打印失败!"));
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printscreen")));
    EXPECT_EQ(responder.messageTexts(), (QStringList{QStringLiteral("开始打印屏幕吗?"), QStringLiteral("打印失败!")}));
    EXPECT_EQ(responder.pending(), 0);
}
