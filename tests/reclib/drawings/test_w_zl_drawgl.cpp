// The drawing list from the room register's "图纸": drawings added from files and stored byte for
// byte, codes under the business point and date, edits, the name search and soft deletes, all read
// back through a second connection; the picture holder's placement; the whole-file read.

#include "rentlib/RefDataFixture.h"
#include "support/Metafile.h"
#include "reclib/TreeItems.h"

#include "fun/globals.h"
#include "support/DeclaredSaves.h"
#include "fun/transactions/f_getsysdate.h"
#include "reclib/drawings/read_file.h"
#include "reclib/drawings/uo_tz.h"
#include "reclib/drawings/w_zl_drawgl.h"
#include "reclib/drawings/w_zl_drawxz.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/rooms/w_zl_fcwh.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

QByteArray bmp(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Bytes of the length that are no picture, each byte its position's own.
QByteArray filler(int length)
{
    QByteArray b(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        b[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
    return b;
}

} // namespace

class DrawingsDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001001', 'A', '花园', '', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values "
                "('001001001', '001001', '1', 'A座', 0, '001')");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fdb_scbs) values "
                "('001001001001', '101', '001001', '001001001', '001001', 0)");
        addSuperUser(QStringLiteral("S1"));
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000000001001', '00000000', '001', '001001')");
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The room register from the main menu of `frame`, with room 101 shown.
    void openRegister(ui::Frame *frame)
    {
        ASSERT_TRUE(frame);
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_房产资料")));
        m_register = dynamic_cast<w_zl_fcwh *>(ui::findOpenWindow(QStringLiteral("w_zl_fcwh")));
        ASSERT_TRUE(m_register);
        uo_tree_jz *tv = m_register->tv_1;
        ASSERT_TRUE(waitFor([tv] { return tv->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        const long garden = clickTreeChild(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
        const long a = clickTreeChild(tv, clickTreeChild(tv, garden, QStringLiteral("住宅")), QStringLiteral("A座"));
        clickTreeChild(tv, a, QStringLiteral("101"));
    }
    // The room register (the super user's unless opened already) with room 101 shown; "图纸" opens
    // the list for the script.
    void withList(const std::function<void(w_zl_drawgl *)> &script)
    {
        if (!m_register)
            openRegister(loginAs(QStringLiteral("GUEST"), QStringLiteral("s1")));
        ASSERT_TRUE(m_register);
        bool opened = false;
        responder.onWindow(QStringLiteral("w_zl_drawgl"), [&](ui::Window *w) {
            opened = true;
            auto *list = dynamic_cast<w_zl_drawgl *>(w);
            ASSERT_TRUE(list);
            EXPECT_EQ(list->title(), QStringLiteral("图纸维护"));
            script(list);
            if (list->isOpen())
                click(list, QStringLiteral("cb_3"));
        });
        EXPECT_TRUE(click(m_register, QStringLiteral("cb_4")));
        EXPECT_TRUE(opened);
    }

    // "新增(&N)": the file chosen, the name typed, saved. The close value the list saw.
    void add(w_zl_drawgl *list, const QString &file, const QString &name)
    {
        responder.onWindow(QStringLiteral("w_zl_drawxz"), [&](ui::Window *d) {
            auto *e = dynamic_cast<w_zl_drawxz *>(d);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->sle_2->text(), QStringLiteral("101"));
            EXPECT_EQ(e->dw_1->describe(QStringLiteral("fds_lxbm_t.text")), QStringLiteral("房间号"));
            responder.answerFile(file);
            EXPECT_TRUE(click(e, QStringLiteral("cb_3")));
            EXPECT_TRUE(typeInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fds_tzmc"), name));
            EXPECT_TRUE(click(e, QStringLiteral("cb_1")));
            // A refused save keeps the typing, which 关闭 asks about: No drops it.
            if (e->isOpen()) {
                responder.answer(2, QStringLiteral("有数据未存盘"));
                click(e, QStringLiteral("cb_2"));
            }
        });
        EXPECT_TRUE(click(list, QStringLiteral("cb_1")));
    }

    QStringList stored()
    {
        QStringList out;
        auto c = reader().open("select fds_tzbm, fds_tzlx, fds_lxbm, fds_tzmc, fdb_scbs from tb_zl_tzglb order by fds_tzbm");
        while (c->fetch() == 0) {
            QStringList v;
            for (int i = 0; i < 5; ++i)
                v << c->value(i).toString().trimmed();
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }
    QByteArray picture(const QString &code)
    {
        return reader().selectValue("select fdi_tznr from tb_zl_tzglb where fds_tzbm = ?", {code}).toByteArray();
    }
    static QStringList listed(w_zl_drawgl *list)
    {
        QStringList out;
        for (int r = 1; r <= list->dw_1->rowCount(); ++r)
            out << list->dw_1->getItemString(r, QStringLiteral("fds_tzmc")).trimmed();
        return out;
    }
    static QSize previewed(w_zl_drawgl *list)
    {
        return list->iuo_tz && !list->iuo_tz->p_1->pixmap().isNull() ? list->iuo_tz->p_1->pixmap().size() : QSize();
    }

    QTemporaryDir dir;
    w_zl_fcwh *m_register = nullptr;
};

TEST_F(DrawingsDb, FilesAreStoredByteForByteUnderCodesOfTheDay)
{
    const QString prefix = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    const struct {
        int length;
        const char *name;
    } files[] = {{32765, "一段"}, {32766, "两段"}, {65531, "三段"}};
    // A picture with bytes after it, of the lengths that take one, two and three pieces to store.
    auto picturePadded = [](int length) {
        const QByteArray head = bmp(8, 8);
        return head + filler(length - int(head.size()));
    };
    withList([&](w_zl_drawgl *list) {
        EXPECT_EQ(list->dw_1->rowCount(), 0);
        EXPECT_FALSE(list->iuo_tz) << "no drawing, no preview page";
        int n = 0;
        for (const auto &f : files) {
            SCOPED_TRACE(f.length);
            add(list, write(QString::fromUtf8(f.name), picturePadded(f.length)), QString::fromUtf8(f.name));
            const QString code = prefix + QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
            EXPECT_EQ(picture(code), picturePadded(f.length));
            EXPECT_EQ(list->dw_1->rowCount(), n);
        }
        // A picture is previewed at its own size.
        add(list, write(QStringLiteral("a.bmp"), bmp(120, 70)), QStringLiteral("平面"));
        EXPECT_EQ(picture(prefix + QStringLiteral("0004")), bmp(120, 70));
        for (int r = 1; r <= list->dw_1->rowCount(); ++r) {
            if (list->dw_1->getItemString(r, QStringLiteral("fds_tzbm")).trimmed() == prefix + QStringLiteral("0004")) {
                EXPECT_TRUE(clickRow(list, QStringLiteral("dw_1"), r, QStringLiteral("fds_tzmc")));
            }
        }
        EXPECT_EQ(previewed(list), QSize(120, 70));
    });
    EXPECT_EQ(stored().first(), prefix + QStringLiteral("0001|房间图纸|001001001001|一段|0"));
    EXPECT_EQ(stored().size(), 4);
}

// Each kind of picture file is stored as read and previewed at its own size; a damaged metafile, an
// empty file or bytes of no picture are refused at the save and nothing is stored.
TEST_F(DrawingsDb, EachKindOfPictureIsPreviewedAtItsOwnSize)
{
    const QByteArray wmf = metafile({120, 80}, {20, 20, 80, 40}, Qt::red);
    const struct {
        const char *file;
        QByteArray bytes;
        QSize shown;
    } files[] = {{"a.bmp", bmp(40, 30), {40, 30}}, {"b.wmf", wmf, {120, 80}}};
    withList([&](w_zl_drawgl *list) {
        for (const auto &f : files) {
            SCOPED_TRACE(f.file);
            add(list, write(QString::fromUtf8(f.file), f.bytes), QString::fromUtf8(f.file));
            const int row = list->dw_1->rowCount();
            EXPECT_EQ(picture(list->dw_1->getItemString(row, QStringLiteral("fds_tzbm")).trimmed()), f.bytes);
            EXPECT_TRUE(clickRow(list, QStringLiteral("dw_1"), row, QStringLiteral("fds_tzmc")));
            EXPECT_EQ(previewed(list), f.shown);
        }
        for (const QByteArray &bad : {wmf.left(70), QByteArray(), filler(500)}) {
            responder.answer(1, QStringLiteral("不是可以显示的图片（BMP、GIF、JPEG、RLE或WMF），未保存！"));
            add(list, write(QStringLiteral("c.wmf"), bad), QStringLiteral("坏"));
            EXPECT_EQ(list->dw_1->rowCount(), 2);
        }
        EXPECT_EQ(stored().size(), 2);
        EXPECT_TRUE(clickRow(list, QStringLiteral("dw_1"), 2, QStringLiteral("fds_tzmc")));
        ASSERT_TRUE(list->iuo_tz);
        const QImage shown = list->iuo_tz->p_1->pixmap().toImage();
        EXPECT_EQ(QColor(shown.pixel(60, 40)), QColor(Qt::red));
        EXPECT_NE(QColor(shown.pixel(5, 5)), QColor(Qt::red));
    });
}

TEST_F(DrawingsDb, EditStoresTheNewPictureAtOnceAndNamesOnSave)
{
    const QString prefix = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    const QString code = prefix + QStringLiteral("0001");
    withList([&](w_zl_drawgl *list) {
        add(list, write(QStringLiteral("a.bmp"), bmp(40, 30)), QStringLiteral("旧名"));
        // A new picture, then Close: stored at once, and the list shows it again.
        responder.onWindow(QStringLiteral("w_zl_drawxz"), [&](ui::Window *d) {
            auto *e = dynamic_cast<w_zl_drawxz *>(d);
            EXPECT_EQ(e->p_1->pixmap().size(), QSize(40, 30));
            responder.answerFile(write(QStringLiteral("b.bmp"), bmp(60, 20)));
            EXPECT_TRUE(click(e, QStringLiteral("cb_3")));
            EXPECT_EQ(picture(code), bmp(60, 20));
            EXPECT_TRUE(click(e, QStringLiteral("cb_1"))) << "no name changed: Save does nothing";
            EXPECT_TRUE(e->isOpen());
            EXPECT_TRUE(click(e, QStringLiteral("cb_2")));
        });
        EXPECT_TRUE(click(list, QStringLiteral("cb_6")));
        EXPECT_EQ(previewed(list), QSize(60, 20));
        // A new name: saved; the list keeps the old one until it is read again.
        responder.onWindow(QStringLiteral("w_zl_drawxz"), [&](ui::Window *d) {
            EXPECT_TRUE(typeInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_tzmc"), QStringLiteral("新名")));
            EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
            EXPECT_FALSE(d->isOpen());
        });
        EXPECT_TRUE(click(list, QStringLiteral("cb_6")));
        EXPECT_EQ(listed(list), QStringList{QStringLiteral("旧名")});
        EXPECT_TRUE(click(list, QStringLiteral("cb_4")));
        EXPECT_EQ(listed(list), QStringList{QStringLiteral("新名")});
    });
    EXPECT_EQ(stored(), QStringList{code + QStringLiteral("|房间图纸|001001001001|新名|0")});
}

TEST_F(DrawingsDb, SearchBindsItsTextAndKeepsTheKind)
{
    const QString prefix = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    // Another kind on the same owner, as the room-status chart keeps its layouts.
    execute("insert into tb_zl_tzglb (fds_tzbm, fds_tzlx, fds_lxbm, fds_tzmc, fdb_scbs) values "
            "(?, '图文咨询', '001001001001', '布局', 0)", {prefix + QStringLiteral("0007")});
    withList([&](w_zl_drawgl *list) {
        for (const char *name : {"甲'楼", "乙楼", "50%面积"})
            add(list, write(QStringLiteral("x.bmp"), bmp(8, 8)), QString::fromUtf8(name));
        EXPECT_EQ(stored().size(), 4);
        EXPECT_TRUE(stored().last().startsWith(prefix + QStringLiteral("0010"))) << "the chart's row counts";
        const struct {
            const char *typed;
            QStringList found;
        } cases[] = {
            {"'", {QStringLiteral("甲'楼")}},
            {"楼", {QStringLiteral("甲'楼"), QStringLiteral("乙楼")}},
            {"' or '1'='1", {}},
            {"%", {QStringLiteral("甲'楼"), QStringLiteral("乙楼"), QStringLiteral("50%面积")}},
            {"布局", {}},
            {"   ", {QStringLiteral("甲'楼"), QStringLiteral("乙楼"), QStringLiteral("50%面积")}},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            list->sle_1->setFocus();
            list->sle_1->selectAll();
            // Typed as an input method commits Chinese text.
            QInputMethodEvent typed;
            typed.setCommitString(QString::fromUtf8(c.typed));
            QApplication::sendEvent(list->sle_1, &typed);
            QTest::keyClick(list->sle_1, Qt::Key_Return);
            QStringList got = listed(list);
            got.sort();
            QStringList want = c.found;
            want.sort();
            EXPECT_EQ(got, want);
        }
        EXPECT_TRUE(click(list, QStringLiteral("cb_4")));
        EXPECT_EQ(listed(list).size(), 3);
        EXPECT_EQ(list->sle_1->text(), QStringLiteral("   "));
    });
}

TEST_F(DrawingsDb, DeleteFirstMiddleAndLastAndACodeIsNeverGivenAgain)
{
    const QString prefix = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    withList([&](w_zl_drawgl *list) {
        for (const char *name : {"一", "二", "三", "四", "五"})
            add(list, write(QStringLiteral("x.bmp"), bmp(10, 10)), QString::fromUtf8(name));
        ASSERT_EQ(list->dw_1->rowCount(), 5);
        const auto removeRow = [&](int row, int answer) {
            EXPECT_TRUE(clickRow(list, QStringLiteral("dw_1"), row, QStringLiteral("fds_tzmc")));
            responder.answer(answer, QStringLiteral("真的要删除吗?"));
            EXPECT_TRUE(click(list, QStringLiteral("cb_2")));
        };
        QStringList names = listed(list);
        removeRow(3, 2);   // No
        EXPECT_EQ(listed(list), names);
        const struct {
            int row;
            bool previewAfter;
        } cases[] = {{3, true}, {1, false}, {3, true}};   // middle, first, last
        for (const auto &c : cases) {
            SCOPED_TRACE(c.row);
            removeRow(c.row, 1);
            names.removeAt(c.row - 1);
            EXPECT_EQ(listed(list), names);
            EXPECT_EQ(bool(list->iuo_tz), c.previewAfter);
        }
        add(list, write(QStringLiteral("y.bmp"), bmp(10, 10)), QStringLiteral("六"));
    });
    QStringList live, gone;
    for (const QString &row : stored())
        (row.endsWith(QStringLiteral("|0")) ? live : gone) << row.section(QLatin1Char('|'), 3, 3);
    EXPECT_EQ(gone.size(), 3);
    EXPECT_EQ(live.size(), 3);
    EXPECT_TRUE(stored().last().startsWith(prefix + QStringLiteral("0006|"))) << "the deleted codes stay used";
    EXPECT_EQ(responder.beeps(), 3);
}

TEST_F(DrawingsDb, ASaveWithoutAFileOrWithAFileGoneStoresNothing)
{
    withList([&](w_zl_drawgl *list) {
        responder.onWindow(QStringLiteral("w_zl_drawxz"), [&](ui::Window *d) {
            responder.answer(1, QStringLiteral("请选择图纸...1"));
            EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
            const QString path = write(QStringLiteral("gone.bmp"), bmp(5, 5));
            responder.answerFile(path);
            EXPECT_TRUE(click(d, QStringLiteral("cb_3")));
            QFile::remove(path);
            responder.answer(1, QStringLiteral("不存在"));
            EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
            // A folder is no file to read.
            responder.answerFile(dir.path());
            EXPECT_TRUE(click(d, QStringLiteral("cb_3")));
            responder.answer(1, QStringLiteral("不存在"));
            EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
            EXPECT_TRUE(d->isOpen());
            EXPECT_TRUE(click(d, QStringLiteral("cb_2")));
        });
        EXPECT_TRUE(click(list, QStringLiteral("cb_1")));
        EXPECT_EQ(list->dw_1->rowCount(), 0);
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(stored().isEmpty());
}

// 图纸维护's entry through the rule every declared save meets: an operator holding the room
// register's module alone (no right guards the drawings) edits room 101's drawing from the list;
// a Yes hands back "确定" as 保存 does, and the list shows the stored drawing again.
TEST_F(DrawingsDb, DeclaredSave_w_zl_drawxz)
{
    const QString code = QStringLiteral("001202701020001");
    execute("insert into tb_zl_tzglb (fds_tzbm, fds_tzlx, fds_lxbm, fds_tzmc, fds_czybm, fds_ywdbm, fdb_scbs) values "
            "(?, '房间图纸', '001001001001', '旧名', '00000009', '001', 0)",
            {code});
    execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
    addOperator(QStringLiteral("00000009"), QStringLiteral("B09"), QStringLiteral("李四"), QStringLiteral("PW9"));
    execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000009', '01_02', '01', 'T')");
    openRegister(loginAs(QStringLiteral("B09"), QStringLiteral("pw9")));
    ASSERT_TRUE(m_register);
    QString answered;
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_drawxz"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               withList([&](w_zl_drawgl *list) {
                                   ASSERT_EQ(listed(list), QStringList{QStringLiteral("旧名")});
                                   responder.onWindow(QStringLiteral("w_zl_drawxz"), inside);
                                   ASSERT_TRUE(click(list, QStringLiteral("cb_6")));
                                   answered = message().StringParm;
                               });
                           },
                       .type =
                           [](ui::Window *d) {
                               ASSERT_TRUE(typeInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_tzmc"), QStringLiteral("新名")));
                           },
                       .stored = [this] { return stored().join(QLatin1Char(',')); },
                       .before = code + QStringLiteral("|房间图纸|001001001001|旧名|0"),
                       .after = code + QStringLiteral("|房间图纸|001001001001|新名|0"),
                       .closeButton = QStringLiteral("cb_2")});
    EXPECT_EQ(answered, QStringLiteral("确定"));
}

TEST(DrawingFiles, AFileIsReadWholeInPiecesFromItsStart)
{
    QTemporaryDir dir;
    const struct {
        int length, reads;
    } cases[] = {{0, 1}, {1, 1}, {32765, 1}, {32766, 2}, {65530, 2}, {65531, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        const QString path = dir.filePath(QString::number(c.length));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(filler(c.length));
        f.close();
        int reads = 0;
        const auto bytes = readWholeFile(path, &reads);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, filler(c.length));
        EXPECT_EQ(reads, c.reads);
    }
    EXPECT_FALSE(readWholeFile(dir.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(readWholeFile(dir.path())) << "a folder";
}

TEST(DrawingHolder, APictureIsCentredWhereItIsSmallerElseAtTheCorner)
{
    const struct {
        QSize holder, picture;
        QPoint at;
    } cases[] = {
        {{2331, 1876}, {1000, 1000}, {665, 438}},   // 1165.5 - 500, truncated
        {{2331, 1876}, {2331, 1876}, {0, 0}},       // exactly as wide and tall
        {{2331, 1876}, {3000, 900}, {0, 488}},      // wider but lower
        {{2331, 1876}, {500, 2000}, {915, 0}},      // narrower but taller
        {{100, 101}, {1, 1}, {49, 50}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(uo_tz::placement(c.holder, c.picture), c.at) << c.picture.width() << "x" << c.picture.height();
}
