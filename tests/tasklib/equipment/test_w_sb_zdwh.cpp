// The equipment dictionary opened from the readings page's 运行参数... and the patrol page's
// 巡查项目...: the title by type, codes running on over every type under one prefix, the blank
// name, deletes that flag, the close question, and the car parks still in use.
#include "tasklib/equipment/GroupFixture.h"

#include "runtime/core/Message.h"
#include "syslib/settings/gstru_cs.h"

#include "runtime/ui/Application.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace vq;
using namespace vq::test;

namespace {

class EquipmentDictionaryDb : public EquipmentGroupDb {
protected:
    static void addNamed(w_sb_zdwh *d, const QString &name)
    {
        click(d, QStringLiteral("cb_1"));
        const int row = d->dw_1->rowCount();
        if (!name.isNull()) {
            EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), row, QStringLiteral("fds_zdmc"), name));
        }
    }
    // The pump's entries as "code type name flag", in code order.
    QStringList entries(const QString &prefix = QStringLiteral("001001"))
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_zdbm, fds_zdlx, fds_zdmc, fdb_scbs, fds_ywdbm, fds_czybm from tb_sb_sbzdb "
                                              "where fds_sbbm = ? order by fds_zdbm"),
                               {prefix});
        while (c->fetch() == 0) {
            out << c->value(0).toString().trimmed() + QLatin1Char(' ') + c->value(1).toString().trimmed() + QLatin1Char(' ')
                       + c->value(2).toString().trimmed() + QLatin1Char(' ') + c->value(3).toString();
            EXPECT_EQ(c->value(4).toString().trimmed(), gs_ywdbm);
        }
        return out;
    }
};

TEST_F(EquipmentDictionaryDb, NewEntriesRunOnAfterTheHighestCodeOfEveryTypeUnderThePrefix)
{
    addEntry(QStringLiteral("001001001"), QStringLiteral("1"), QStringLiteral("外观"));
    addEntry(QStringLiteral("001001002"), QStringLiteral("1"), QStringLiteral("声音"));
    addEntry(QStringLiteral("001001004"), QStringLiteral("2"), QStringLiteral("旧参数"), 1);
    addEntry(QStringLiteral("001002009"), QStringLiteral("2"), QStringLiteral("电梯速度"));
    w_gz_sbwh *w = openOn(QStringLiteral("yxcs"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) {
        EXPECT_EQ(d->title(), QStringLiteral("设备字典维护--运行参数"));
        // The flagged parameter, the patrol items and the lift's are not listed.
        EXPECT_EQ(d->dw_1->rowCount(), 0);
        addNamed(d, QStringLiteral("电压"));
        addNamed(d, QStringLiteral("电流"));
        addNamed(d, QStringLiteral("电压"));   // two entries may share a name
        int inserts = 0;
        d->dw_1->on(QStringLiteral("sqlpreview"), [&](const QVariantList &a) {
            if (a.value(1).toInt() == int(dw::SqlKind::Insert))
                ++inserts;
            return 0;
        });
        click(d, QStringLiteral("cb_3"));
        EXPECT_EQ(inserts, 3);
        EXPECT_EQ(columnText(d->dw_1, "fds_zdbm"), QStringLiteral("001001005,001001006,001001007"));
        EXPECT_FALSE(d->ib_need_save);
        EXPECT_EQ(d->is_sav, QStringLiteral("1"));
        click(d, QStringLiteral("cb_4"));
        EXPECT_FALSE(d->isOpen());
    }));
    EXPECT_EQ(entries(), (QStringList{"001001001 1 外观 0", "001001002 1 声音 0", "001001004 2 旧参数 1", "001001005 2 电压 0",
                                      "001001006 2 电流 0", "001001007 2 电压 0"}));
    // The patrol page's button keeps the patrol items of the same equipment.
    page(w, 5);
    EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) {
        EXPECT_EQ(d->title(), QStringLiteral("设备字典维护--巡查项目"));
        EXPECT_EQ(columnText(d->dw_1, "fds_zdmc"), QStringLiteral("外观,声音"));
        addNamed(d, QStringLiteral("温度"));
        click(d, QStringLiteral("cb_3"));
    }));
    EXPECT_EQ(entries().last(), QStringLiteral("001001008 1 温度 0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentDictionaryDb, AFirstEntryIsNumberedOneAndAFullPrefixStoresNothing)
{
    struct Case { const char *name; const char *highest; const char *code; const char *message; };
    const Case cases[] = {
        {"no entry yet", nullptr, "001001001", nullptr},
        {"after 998", "001001998", "001001999", nullptr},
        {"after 999", "001001999", nullptr, "编码已用完，不能再增加记录！"},
    };
    w_gz_sbwh *w = openOn(QStringLiteral("xcjl"));
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_sb_sbzdb");
        if (c.highest)
            addEntry(QString::fromLatin1(c.highest), QStringLiteral("2"), QStringLiteral("旧"), 1);
        if (c.message) {
            responder.answer(1, QString::fromUtf8(c.message));
            responder.answer(2, QStringLiteral("数据已改变，是否保存？"));
        }
        EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) {
            addNamed(d, QStringLiteral("外观"));
            click(d, QStringLiteral("cb_3"));
            EXPECT_EQ(d->ib_need_save, c.message != nullptr);
        }));
        const int expected = (c.highest ? 1 : 0) + (c.code ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("tb_sb_sbzdb"), QStringLiteral("001001")), expected);
        if (c.code) {
            EXPECT_EQ(stored("select fds_zdmc from tb_sb_sbzdb where fds_zdbm = ?", {QString::fromLatin1(c.code)}).trimmed(),
                      QStringLiteral("外观"));
        }
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(EquipmentDictionaryDb, ABlankNameStopsTheWholeSaveAndAnUntouchedRowAsksNothing)
{
    w_gz_sbwh *w = openOn(QStringLiteral("xcjl"));
    ASSERT_TRUE(w);
    // A row added and left untouched: no question on closing, nothing stored.
    EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) {
        click(d, QStringLiteral("cb_1"));
        EXPECT_EQ(d->dw_1->rowCount(), 1);
        EXPECT_FALSE(d->ib_need_save);
        click(d, QStringLiteral("cb_4"));
        EXPECT_FALSE(d->isOpen());
    }));
    EXPECT_EQ(count(QStringLiteral("tb_sb_sbzdb"), QStringLiteral("001001")), 0);

    // A blank name beside a good one: the name message, on saving and again on Yes when closing.
    responder.answer(1, QStringLiteral("名称 为空，请录入数据！"));
    responder.answer(1, QStringLiteral("数据已改变，是否保存？"));
    responder.answer(1, QStringLiteral("名称 为空，请录入数据！"));
    responder.answer(1, QStringLiteral("数据已改变，是否保存？"));
    EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) {
        addNamed(d, QStringLiteral("外观"));
        addNamed(d, QStringLiteral("   "));
        click(d, QStringLiteral("cb_3"));
        EXPECT_TRUE(d->ib_need_save);
        click(d, QStringLiteral("cb_4"));
        EXPECT_TRUE(d->isOpen());
        EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 2, QStringLiteral("fds_zdmc"), QStringLiteral("声音")));
        click(d, QStringLiteral("cb_4"));
        EXPECT_FALSE(d->isOpen());
    }));
    EXPECT_EQ(entries(), (QStringList{"001001001 1 外观 0", "001001002 1 声音 0"}));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentDictionaryDb, DeletesFlagStoredEntriesAndKeepOtherEditsToBeAskedFor)
{
    addEntry(QStringLiteral("001001001"), QStringLiteral("1"), QStringLiteral("外观"));
    addEntry(QStringLiteral("001001002"), QStringLiteral("1"), QStringLiteral("声音"));
    addEntry(QStringLiteral("001001003"), QStringLiteral("1"), QStringLiteral("温度"));
    w_gz_sbwh *w = openOn(QStringLiteral("xcjl"));
    ASSERT_TRUE(w);
    // An unsaved row goes without a question; No and Cancel keep a stored one; Yes flags it.
    responder.answer(2, QStringLiteral("确定要删除当前记录吗？"));
    responder.answer(3, QStringLiteral("确定要删除当前记录吗？"));
    responder.answer(1, QStringLiteral("确定要删除当前记录吗？"));
    responder.answer(2, QStringLiteral("数据已改变，是否保存？"));
    EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) {
        addNamed(d, QStringLiteral("新项目"));
        click(d, QStringLiteral("cb_2"));
        EXPECT_EQ(columnText(d->dw_1, "fds_zdmc"), QStringLiteral("外观,声音,温度"));
        // The first name edited, then the second deleted: the edit is still to be asked for.
        EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_zdmc"), QStringLiteral("外观检查")));
        EXPECT_TRUE(clickRow(d, QStringLiteral("dw_1"), 2, QStringLiteral("fds_zdmc")));
        click(d, QStringLiteral("cb_2"));
        click(d, QStringLiteral("cb_2"));
        EXPECT_EQ(d->dw_1->rowCount(), 3);
        click(d, QStringLiteral("cb_2"));
        EXPECT_EQ(columnText(d->dw_1, "fds_zdmc"), QStringLiteral("外观检查,温度"));
        EXPECT_TRUE(d->ib_need_save);
        click(d, QStringLiteral("cb_4"));
        EXPECT_FALSE(d->isOpen());
    }));
    EXPECT_EQ(entries(), (QStringList{"001001001 1 外观 0", "001001002 1 声音 1", "001001003 1 温度 0"}));
    // With nothing else edited a delete leaves nothing to ask about.
    responder.answer(1, QStringLiteral("确定要删除当前记录吗？"));
    EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) {
        EXPECT_TRUE(clickRow(d, QStringLiteral("dw_1"), 2, QStringLiteral("fds_zdmc")));
        click(d, QStringLiteral("cb_2"));
        EXPECT_FALSE(d->ib_need_save);
        click(d, QStringLiteral("cb_4"));
        EXPECT_FALSE(d->isOpen());
    }));
    EXPECT_EQ(entries().last(), QStringLiteral("001001003 1 温度 1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentDictionaryDb, ACarParkInUseIsNotDeletedAndAFreeOneIs)
{
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    for (const char *code : {"CP1001", "CP1002", "CP1003", "CP1004"})
        execute("insert into tb_sb_sbzdb (fds_zdbm, fds_sbbm, fds_zdlx, fds_zdmc, fdb_scbs, fds_ywdbm) values (?, 'CP1', '3', ?, 0, ?)",
                {QString::fromLatin1(code), QString::fromLatin1(code), gs_ywdbm});
    execute("insert into tb_sb_sbzdb (fds_zdbm, fds_sbbm, fds_zdlx, fds_zdmc, fdb_scbs, fds_ywdbm) values ('CP9001', 'CP9', '3', '别处', 0, '999')");
    execute("insert into tb_cl_crdjb (fds_djbm, fds_zdbm) values ('D1', 'CP1001')");
    execute("insert into tb_cl_gdcwb (fds_cwbm, fds_zdbm) values ('G1', 'CP1002')");
    execute("insert into tb_cl_ykblb (fds_kbm, fds_zdbm) values ('Y1', 'CP1003')");
    struct Case { const char *name; int row; bool inUse; };
    const Case cases[] = {{"in the entry register", 1, true}, {"a fixed space", 2, true}, {"a monthly card", 3, true}, {"free", 4, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inUse)
            responder.answer(1, QStringLiteral("该停车场已经投入使用，不允许删除！"));
        else
            responder.answer(1, QStringLiteral("确定要删除当前记录吗？"));
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_zdwh"), [&](ui::Window *win) {
            opened = true;
            auto *d = dynamic_cast<w_sb_zdwh *>(win);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->title(), QStringLiteral("停车场维护"));
            // The site's car parks only.
            EXPECT_EQ(columnText(d->dw_1, "fds_zdbm"), QStringLiteral("CP1001,CP1002,CP1003,CP1004"));
            EXPECT_TRUE(clickRow(d, QStringLiteral("dw_1"), c.row, QStringLiteral("fds_zdmc")));
            click(d, QStringLiteral("cb_2"));
            EXPECT_EQ(d->dw_1->rowCount(), c.inUse ? 4 : 3);
            click(d, QStringLiteral("cb_4"));
        });
        gstru_cs cs;
        cs.s[1] = QStringLiteral("3");
        cs.s[2] = QStringLiteral("CP1");
        ui::openWindow(QStringLiteral("w_sb_zdwh"), QVariant::fromValue(cs), w);
        EXPECT_TRUE(opened);
        const QString code = QStringLiteral("CP100") + QString::number(c.row);
        EXPECT_EQ(stored("select fdb_scbs from tb_sb_sbzdb where fds_zdbm = ?", {code}), c.inUse ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(responder.pending(), 0);
        if (!c.inUse)
            execute("update tb_sb_sbzdb set fdb_scbs = 0 where fds_zdbm = ?", {code});
    }
}

TEST_F(EquipmentDictionaryDb, TheIconIsTakenFromTheWorkFolderWhenItIsThere)
{
    w_gz_sbwh *w = openOn(QStringLiteral("xcjl"));
    ASSERT_TRUE(w);
    // Without the file the dialog keeps what it inherits.
    qint64 none = 0;
    EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) { none = d->windowIcon().cacheKey(); }));
    const QString folder = ui::Application::instance().workPath() + QStringLiteral("/bmp");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/vq2.ico"), "PNG"));
    EXPECT_TRUE(inDictionary(w, [&](w_sb_zdwh *d) { EXPECT_NE(d->windowIcon().cacheKey(), none); }));
    QFile::remove(folder + QStringLiteral("/vq2.ico"));
}

TEST_F(EquipmentDictionaryDb, DeclaredSave_w_sb_zdwh)
{
    // No right guards the dictionary: an operator of the register holding only 增加记录 keeps it.
    m_sheet = openSheet({QStringLiteral("06_01_03")});
    w_gz_sbwh *w = openOn(QStringLiteral("yxcs"));
    ASSERT_TRUE(w);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_sb_zdwh"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_sb_zdwh"), inside);
                               click(w->tabpage_3, QStringLiteral("cb_2"));
                               processEvents();
                           },
                       .type = [](ui::Window *d) { addNamed(dynamic_cast<w_sb_zdwh *>(d), QStringLiteral("电压")); },
                       .stored = [&] { return entries().join(QLatin1Char(',')); },
                       .before = QString(),
                       .after = QStringLiteral("001001001 2 电压 0"),
                       .closeButton = QStringLiteral("cb_4"),
                       .question = QStringLiteral("数据已改变，是否保存？"),
                       .yesNo = true});
}

} // namespace
