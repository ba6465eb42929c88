// The one picture of a project, a building or a house type, opened by name: the stored picture
// shown, a file loaded and stored byte for byte (read through a second connection), view only, a
// write that finds no row, the size modes, and the print of the picture at its own size.

#include "rentlib/RefDataFixture.h"

#include "reclib/drawings/w_zl_tzwh.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/Units.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

QByteArray bmp(int width, int height, int dpi = 96)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

class PictureWindowDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001001', 'A', '花园', '', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values "
                "('001001001', '001001', '1', 'A座', 0, '001')");
        execute("insert into tb_zl_hxb (fds_hxbm, fds_txbm, fdn_xsmj) values ('H1', '001001', 88.5)");
        addSuperUser(QStringLiteral("S1"));
        ASSERT_TRUE(loginAs(QStringLiteral("GUEST"), QStringLiteral("s1")));
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    void withWindow(const QString &code, QVector<double> d, const std::function<void(w_zl_tzwh *)> &script)
    {
        gstru_cs parm;
        parm.s[1] = code;
        for (int i = 0; i < d.size(); ++i)
            parm.d[i + 1] = d[i];
        bool opened = false;
        responder.onWindow(QStringLiteral("w_zl_tzwh"), [&](ui::Window *w) {
            opened = true;
            auto *t = dynamic_cast<w_zl_tzwh *>(w);
            ASSERT_TRUE(t);
            script(t);
            if (t->isOpen())
                click(t, QStringLiteral("cb_1"));
        });
        ui::openWindow(QStringLiteral("w_zl_tzwh"), QVariant::fromValue(parm));
        EXPECT_TRUE(opened);
    }

    QTemporaryDir dir;
};

TEST_F(PictureWindowDb, EachKindShowsItsPictureAndStoresAFileByteForByte)
{
    const struct {
        double kind;
        const char *code, *title, *table, *key, *column;
    } kinds[] = {
        {1, "001001", "项目图纸维护", "tb_zl_xmb", "fds_xmbm", "fdi_xmtz"},
        {2, "001001001", "大楼图纸维护", "tb_zl_dlb", "fds_dlbm", "fdi_dltz"},
        {3, "H1", "户型图纸维护", "tb_zl_hxb", "fds_hxbm", "fdi_hxtz"},
    };
    const QByteArray file = bmp(90, 40) + QByteArray(32766, '\0');   // two pieces, the tail kept
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.title);
        const QString read = QStringLiteral("select %1 from %2 where %3 = ?").arg(QLatin1String(k.column), QLatin1String(k.table),
                                                                                   QLatin1String(k.key));
        // No picture yet: an empty area, no message.
        withWindow(QString::fromLatin1(k.code), {k.kind}, [&](w_zl_tzwh *w) {
            EXPECT_EQ(w->title(), QString::fromUtf8(k.title));
            EXPECT_TRUE(w->p_1->pixmap().isNull());
            EXPECT_FALSE(w->cb_4->isEnabled());
            EXPECT_TRUE(click(w, QStringLiteral("cb_3"))) << "nothing loaded: nothing happens";
            responder.answerFile(write(QStringLiteral("p.bmp"), file));
            EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
            responder.answer(1, QStringLiteral("保存成功!"));
            EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        });
        EXPECT_EQ(reader().selectValue(read, {QString::fromLatin1(k.code)}).toByteArray(), file);
        // Opened again, view only: the stored picture shows, no file can be loaded or stored.
        withWindow(QString::fromLatin1(k.code), {k.kind, 1}, [&](w_zl_tzwh *w) {
            EXPECT_EQ(w->p_1->pixmap().size(), QSize(90, 40));
            EXPECT_FALSE(w->cb_2->isEnabled());
            EXPECT_FALSE(w->cb_3->isEnabled());
        });
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PictureWindowDb, AWriteThatFindsNoRowFailsAndAnUnreadableFileStoresNothing)
{
    withWindow(QStringLiteral("009999"), {1, 0}, [&](w_zl_tzwh *w) {
        EXPECT_TRUE(w->cb_2->isEnabled());
        responder.answerFile(write(QStringLiteral("p.bmp"), bmp(5, 5)));
        EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
        responder.answer(1, QStringLiteral("保存失败!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        // The project's own picture, then its file gone before the save: the stored one stays.
    });
    execute("update tb_zl_xmb set fdi_xmtz = ? where fds_xmbm = '001001'", {bmp(7, 7)});
    withWindow(QStringLiteral("001001"), {1}, [&](w_zl_tzwh *w) {
        const QString path = write(QStringLiteral("q.bmp"), bmp(9, 9));
        responder.answerFile(path);
        EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
        QFile::remove(path);
        responder.answer(1, QStringLiteral("保存失败!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
    });
    EXPECT_EQ(reader().selectValue("select fdi_xmtz from tb_zl_xmb where fds_xmbm = '001001'").toByteArray(), bmp(7, 7));
    EXPECT_EQ(responder.pending(), 0);
}

// A file that does not read as a picture is refused where it is opened: the picture shown stays,
// and a save then stores nothing.
TEST_F(PictureWindowDb, AFileThatIsNoPictureIsRefusedWhereItIsOpened)
{
    execute("update tb_zl_xmb set fdi_xmtz = ? where fds_xmbm = '001001'", {bmp(7, 7)});
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"garbage.bmp", QByteArray(4096, '\x5a')},
        {"cut.bmp", bmp(40, 40).left(30)},
        {"empty.jpg", QByteArray()},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        withWindow(QStringLiteral("001001"), {1}, [&](w_zl_tzwh *w) {
            const QString path = write(QString::fromLatin1(f.name), f.bytes);
            responder.answerFile(path);
            responder.answer(1, QStringLiteral("文件") + path + QStringLiteral("不是可以显示的图片（BMP、GIF、JPEG、RLE或WMF），没有打开！"));
            EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
            EXPECT_EQ(w->p_1->pixmap().size(), QSize(7, 7));
            EXPECT_TRUE(click(w, QStringLiteral("cb_3"))) << "nothing loaded: nothing happens";
        });
        EXPECT_EQ(responder.pending(), 0);
    }
    EXPECT_EQ(reader().selectValue("select fdi_xmtz from tb_zl_xmb where fds_xmbm = '001001'").toByteArray(), bmp(7, 7));
}

TEST_F(PictureWindowDb, ActualSizeAndStretchedAndThePrintAtItsOwnSize)
{
    execute("update tb_zl_dlb set fdi_dltz = ? where fds_dlbm = '001001001'", {bmp(300, 150, 150)});
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    responder.answerPrinter(1, pdf);
    ASSERT_EQ(ui::printerSetup(), 1);
    withWindow(QStringLiteral("001001001"), {2}, [&](w_zl_tzwh *w) {
        const QRect design = ui::units::toPixels(183, 104, 2747, 1448);
        EXPECT_EQ(w->p_1->geometry(), design);
        EXPECT_TRUE(click(w, QStringLiteral("cbx_1")));
        EXPECT_EQ(w->p_1->geometry(), QRect(ui::units::toPixels(46, 32, 1, 1).topLeft(), QSize(300, 150)));
        EXPECT_TRUE(click(w, QStringLiteral("cbx_1")));
        EXPECT_EQ(w->p_1->geometry(), design);
        // No file loaded: the picture shown is printed.
        EXPECT_TRUE(click(w, QStringLiteral("cb_5")));
    });
    ui::resetProgramPrinter();
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    const QStringList f = lines[2].simplified().split(u' ');
    ASSERT_GE(f.size(), 14);
    EXPECT_EQ(f[3] + u' ' + f[4] + u' ' + f[12] + u' ' + f[13], QStringLiteral("300 150 150 150")) << "its own size: 2 x 1 inches";
}
