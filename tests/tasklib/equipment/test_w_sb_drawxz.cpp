// The equipment drawing editor, reached as the operator does: 设备管理, a piece of equipment, 设备图片,
// then 新增 or 修改 in the drawing list. Codes, pictures stored byte for byte, and what a failure stores.
#include "tasklib/EquipmentFixture.h"

#include "main/kit/uo_datawindow.h"
#include "reclib/drawings/w_sb_drawgl.h"
#include "runtime/core/Message.h"
#include "tasklib/equipment/w_sb_drawxz.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

class EquipmentDrawingEditorDb : public EquipmentDb {
protected:
    void SetUp() override
    {
        EquipmentDb::SetUp();
        addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
        sheet = openSheet();
        ASSERT_TRUE(sheet);
        choose(sheet, QStringLiteral("001001"));
    }
    // The drawing list from 设备图片, with `script` run in it.
    void inList(const std::function<void(w_sb_drawgl *)> &script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_drawgl"), [&](ui::Window *win) {
            opened = true;
            auto *l = dynamic_cast<w_sb_drawgl *>(win);
            ASSERT_TRUE(l);
            script(l);
            if (l->isOpen())
                click(l, QStringLiteral("cb_3"));
        });
        sheet->dw_sbzl->pressButton(QStringLiteral("b_sbtp"), 1);
        processEvents();
        EXPECT_TRUE(opened);
    }
    // The editor from the list's button, with `script` run in it.
    void inEditor(w_sb_drawgl *l, const char *button, const std::function<void(w_sb_drawxz *)> &script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_drawxz"), [&](ui::Window *win) {
            opened = true;
            auto *e = dynamic_cast<w_sb_drawxz *>(win);
            ASSERT_TRUE(e);
            script(e);
            if (e->isOpen())
                click(e, QStringLiteral("cb_2"));
        });
        click(l, QString::fromLatin1(button));
        EXPECT_TRUE(opened);
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray pattern(int size)
    {
        QByteArray b(size, '\0');
        for (int i = 0; i < size; ++i)
            b[i] = char((i * 7 + i / 251) & 0xff);
        return b;
    }
    // A picture of `size` bytes: a small bitmap followed by bytes a reader leaves alone, so that the
    // sizes around a stored piece can be tried with a file that reads as a picture.
    static QByteArray picture(int size)
    {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray b;
        QBuffer buffer(&b);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        if (size > b.size())
            b += pattern(size - int(b.size()));
        return b;
    }
    static void fill(w_sb_drawxz *e, const QString &xh, const QString &name)
    {
        enterInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_xh"), xh);
        enterInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fds_tzmc"), name);
    }
    QByteArray storedPicture(const QString &code)
    {
        return reader().selectValue(QStringLiteral("select fdi_tznr from tb_sb_sbtzb where fds_tzbm = ?"), {code}).toByteArray();
    }
    void addDrawing(const QString &code)
    {
        execute("insert into tb_sb_sbtzb (fds_tzbm, fds_sbbm, fdn_xh, fds_tzmc) values (?, ?, 1, ?)", {code, code.left(6), code});
    }
    // Makes every change of a stored drawing (the picture's write) fail.
    void refusePictureWrites()
    {
        if (testDbms() == Dbms::SQLite) {
            execute("create trigger tb_sb_sbtzb_refuse before update on tb_sb_sbtzb begin select raise(abort, 'refused'); end");
        } else {
            execute("create function tb_sb_sbtzb_refuse() returns trigger language plpgsql as 'begin raise exception ''refused''; end'");
            execute("create trigger tb_sb_sbtzb_refuse before update on tb_sb_sbtzb for each row execute function tb_sb_sbtzb_refuse()");
        }
    }

    w_gz_sbwh *sheet = nullptr;
    QTemporaryDir dir;
};

TEST_F(EquipmentDrawingEditorDb, ANewDrawingTakesTheNextSerialAndItsFileByteForByte)
{
    struct Case { const char *name; QStringList stored; int size; const char *code; };
    const Case cases[] = {
        {"the first, a bare picture", {}, 0, "00100101"},
        {"after 01, 02 and 05, one piece", {"00100102", "00100105"}, 32765, "00100106"},
        {"one byte over a piece", {}, 32766, "00100107"},
        {"two whole pieces", {}, 65530, "00100108"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &code : c.stored)
            addDrawing(code);
        const QByteArray bytes = picture(c.size);
        if (c.size) {
            ASSERT_EQ(bytes.size(), c.size);
        }
        const QString path = file(QStringLiteral("d%1.bmp").arg(c.size), bytes);
        inList([&](w_sb_drawgl *l) {
            const int before = l->dw_1->rowCount();
            inEditor(l, "cb_1", [&](w_sb_drawxz *e) {
                EXPECT_EQ(e->is_st, QStringLiteral("A"));
                EXPECT_EQ(e->dw_1->getItemString(1, QStringLiteral("fds_sbbm")), QStringLiteral("001001"));
                fill(e, QStringLiteral("3"), QStringLiteral("总图"));
                responder.answerFile(path);
                click(e, QStringLiteral("cb_3"));
                EXPECT_EQ(e->sle_1->text(), path);
                click(e, QStringLiteral("cb_1"));
                EXPECT_FALSE(e->isOpen());
            });
            EXPECT_EQ(message().StringParm, QStringLiteral("确定"));
            EXPECT_EQ(l->dw_1->rowCount(), before + 1);
        });
        EXPECT_EQ(storedPicture(QString::fromLatin1(c.code)), bytes);
        EXPECT_EQ(stored("select fds_sbbm || '|' || fds_tzmc || '|' || fds_ywdbm || '|' || fds_czybm from tb_sb_sbtzb where fds_tzbm = ?",
                         {QString::fromLatin1(c.code)}),
                  QStringLiteral("001001|总图|001|00000009"));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentDrawingEditorDb, NothingIsStoredWithoutValuesAFileOrItsPicture)
{
    const QString path = file(QStringLiteral("a.bmp"), picture(100));
    const QString noPicture = file(QStringLiteral("b.bmp"), pattern(100));
    const QString empty = file(QStringLiteral("c.bmp"), QByteArray());
    const QString gone = dir.filePath(QStringLiteral("gone.bmp"));
    struct Case { const char *name; QString xh; QString tzmc; QString chosen; bool vanish; bool refuse; const char *message; };
    const Case cases[] = {
        {"序号 0, before the missing file", QStringLiteral("0"), QStringLiteral("总图"), QString(), false, false, "序号 为空，请录入数据！"},
        {"blank name", QStringLiteral("1"), QStringLiteral("  "), QString(), false, false, "图纸名称 为空，请录入数据！"},
        {"no file chosen", QStringLiteral("1"), QStringLiteral("总图"), QString(), false, false, "请选择图纸...1"},
        {"the file vanished", QStringLiteral("1"), QStringLiteral("总图"), gone, true, false, "不存在"},
        {"a file that reads as no picture", QStringLiteral("1"), QStringLiteral("总图"), noPicture, false, false, "不是可以显示的图片"},
        {"an empty file", QStringLiteral("1"), QStringLiteral("总图"), empty, false, false, "不是可以显示的图片"},
        {"the picture's write fails", QStringLiteral("1"), QStringLiteral("总图"), path, false, true, "保存数据失败...!2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refuse)
            refusePictureWrites();
        inList([&](w_sb_drawgl *l) {
            inEditor(l, "cb_1", [&](w_sb_drawxz *e) {
                fill(e, c.xh, c.tzmc);
                responder.answer(1, QString::fromUtf8(c.message));
                if (!c.chosen.isEmpty()) {
                    if (c.vanish)
                        file(QStringLiteral("gone.bmp"), pattern(10));
                    responder.answerFile(c.chosen);
                    click(e, QStringLiteral("cb_3"));
                    if (c.vanish)
                        QFile::remove(gone);
                }
                click(e, QStringLiteral("cb_1"));
                EXPECT_TRUE(e->isOpen());
                EXPECT_TRUE(e->dw_1->getItemString(1, QStringLiteral("fds_tzbm")).isEmpty());
                // The typing is still there: 关闭 asks, and No drops it.
                responder.answer(2, QStringLiteral("有数据未存盘"));
            });
            EXPECT_TRUE(message().StringParm.isEmpty());
            EXPECT_EQ(l->dw_1->rowCount(), 0);
        });
        EXPECT_EQ(stored("select count(*) from tb_sb_sbtzb"), QStringLiteral("0"));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentDrawingEditorDb, ChangingADrawingReplacesItsPictureAtOnce)
{
    addDrawing(QStringLiteral("00100101"));
    const QByteArray bytes = picture(40000);
    const QString path = file(QStringLiteral("new.bmp"), bytes);
    inList([&](w_sb_drawgl *l) {
        ASSERT_EQ(l->dw_1->rowCount(), 1);
        inEditor(l, "cb_6", [&](w_sb_drawxz *e) {
            EXPECT_EQ(e->is_st, QStringLiteral("M"));
            EXPECT_EQ(e->dw_1->getItemString(1, QStringLiteral("fds_tzmc")), QStringLiteral("00100101"));
            // Nothing changed: the save does nothing and the editor stays.
            click(e, QStringLiteral("cb_1"));
            EXPECT_TRUE(e->isOpen());
            responder.answerFile(path);
            click(e, QStringLiteral("cb_3"));
            EXPECT_EQ(storedPicture(QStringLiteral("00100101")), bytes);
            // A field typed and left unsaved: 关闭 asks; No drops it and still hands back the stored picture.
            enterInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fds_tzmc"), QStringLiteral("改名"));
            EXPECT_EQ(e->dw_1->describe(QStringLiteral("fds_sbbm.tabsequence")), QStringLiteral("0"));
            responder.answer(2, QStringLiteral("有数据未存盘"));
        });
        EXPECT_EQ(message().StringParm, QStringLiteral("确定"));
    });
    EXPECT_EQ(stored("select fds_tzmc from tb_sb_sbtzb"), QStringLiteral("00100101"));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("有数据未存盘, 是否存盘 ?")});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentDrawingEditorDb, DeclaredSave_w_sb_drawxz)
{
    // A new drawing is the register's 增加记录: the operator keeps that right alone.
    execute("delete from user_power where gn_mk_id <> '06_01_03'");
    const QString path = file(QStringLiteral("a.bmp"), picture(100));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_sb_drawxz"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               inList([&](w_sb_drawgl *l) {
                                   responder.onWindow(QStringLiteral("w_sb_drawxz"), inside);
                                   click(l, QStringLiteral("cb_1"));
                               });
                           },
                       .type =
                           [&](ui::Window *win) {
                               auto *e = dynamic_cast<w_sb_drawxz *>(win);
                               fill(e, QStringLiteral("1"), QStringLiteral("总图"));
                               responder.answerFile(path);
                               click(e, QStringLiteral("cb_3"));
                           },
                       .stored =
                           [&] {
                               return stored("select count(*) from tb_sb_sbtzb") + QLatin1Char('|')
                                      + stored("select max(fds_tzbm || '|' || fds_tzmc) from tb_sb_sbtzb");
                           },
                       .before = QStringLiteral("0|"),
                       .after = QStringLiteral("1|00100101|总图"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("06_01_03")});
}

TEST_F(EquipmentDrawingEditorDb, AChangedDrawingsPictureIsStoredOnlyUnderTheRightOfAChange)
{
    addDrawing(QStringLiteral("00100101"));
    const QString path = file(QStringLiteral("new.bmp"), picture(200));
    inList([&](w_sb_drawgl *l) {
        inEditor(l, "cb_6", [&](w_sb_drawxz *e) {
            // 修改数据 taken away from another workstation while the editor stands.
            revokeMeanwhile(QStringLiteral("06_01_01"));
            responder.answerFile(path).answer(1, QStringLiteral("你没有此项操作权限"));
            click(e, QStringLiteral("cb_3"));
            EXPECT_TRUE(e->sle_1->text().isEmpty());
        });
        EXPECT_TRUE(message().StringParm.isEmpty());
    });
    EXPECT_TRUE(storedPicture(QStringLiteral("00100101")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
