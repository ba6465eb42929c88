// The equipment drawing list, opened by name (its opener comes with the equipment register): the
// drawings of one item, the current one's picture centred in the frame, the name search bound,
// read only, the editor not there yet, and hard deletes read back through a second connection.

#include "rentlib/RefDataFixture.h"

#include "reclib/drawings/w_sb_drawgl.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

QByteArray bmp(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

class EquipmentDrawingsDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        const struct {
            const char *code, *name;
            int width;
        } rows[] = {{"S0000101", "总图", 100}, {"S0000102", "配电'柜", 2000}, {"S0000103", "管线", 60}, {"S0000201", "别的", 10}};
        for (const auto &r : rows)
            execute("insert into tb_sb_sbtzb (fds_tzbm, fds_sbbm, fdn_xh, fds_tzmc, fdi_tznr) values (?, ?, 1, ?, ?)",
                    {QString::fromLatin1(r.code), QString::fromLatin1(r.code).left(6), QString::fromUtf8(r.name),
                     bmp(r.width, 40)});
        addSuperUser(QStringLiteral("S1"));
        EXPECT_TRUE(loginAs(QStringLiteral("GUEST"), QStringLiteral("s1")));
    }

    void withList(const QString &mode, const std::function<void(w_sb_drawgl *)> &script)
    {
        gstru_cs parm;
        parm.s[3] = QStringLiteral("S00001");
        parm.s[4] = mode;
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_drawgl"), [&](ui::Window *w) {
            opened = true;
            auto *l = dynamic_cast<w_sb_drawgl *>(w);
            ASSERT_TRUE(l);
            script(l);
            if (l->isOpen())
                click(l, QStringLiteral("cb_3"));
        });
        ui::openWindow(QStringLiteral("w_sb_drawgl"), QVariant::fromValue(parm));
        EXPECT_TRUE(opened);
    }
    static QStringList names(w_sb_drawgl *l)
    {
        QStringList out;
        for (int r = 1; r <= l->dw_1->rowCount(); ++r)
            out << l->dw_1->getItemString(r, QStringLiteral("fds_tzmc")).trimmed();
        out.sort();
        return out;
    }
    static void type(w_sb_drawgl *l, const QString &text)
    {
        l->sle_2->setFocus();
        l->sle_2->selectAll();
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(l->sle_2, &typed);
        QTest::keyClick(l->sle_2, Qt::Key_Return);
    }
    QStringList stored()
    {
        QStringList out;
        auto c = reader().open("select fds_tzbm from tb_sb_sbtzb order by fds_tzbm");
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed();
        return out;
    }
};

TEST_F(EquipmentDrawingsDb, TheItemsDrawingsPreviewedAndSearchedWithTheNameBound)
{
    withList(QStringLiteral("W"), [&](w_sb_drawgl *l) {
        EXPECT_EQ(names(l), (QStringList{QStringLiteral("总图"), QStringLiteral("管线"), QStringLiteral("配电'柜")}));
        // The current drawing's picture, centred in the frame where smaller, at its corner where wider.
        for (int r = 1; r <= l->dw_1->rowCount(); ++r) {
            EXPECT_TRUE(clickRow(l, QStringLiteral("dw_1"), r, QStringLiteral("fds_tzmc")));
            const QSize size = l->p_1->pixmap().size();
            EXPECT_EQ(l->p_1->size(), size);
            const QRect frame = l->st_1->geometry();
            EXPECT_EQ(l->p_1->x(), size.width() >= frame.width() ? frame.x() : frame.x() + (frame.width() - size.width()) / 2);
            EXPECT_EQ(l->p_1->y(), frame.y() + (frame.height() - size.height()) / 2);
        }
        const struct {
            const char *typed;
            QStringList found;
        } cases[] = {{"'", {QStringLiteral("配电'柜")}}, {"' or ''='", {}}, {"_", {QStringLiteral("总图"), QStringLiteral("管线"), QStringLiteral("配电'柜")}},
                     {"别的", {}}, {"  ", {QStringLiteral("总图"), QStringLiteral("管线"), QStringLiteral("配电'柜")}}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            type(l, QString::fromUtf8(c.typed));
            QStringList want = c.found;
            want.sort();
            EXPECT_EQ(names(l), want);
        }
        // Add opens the editor with the item's code, edit with the current drawing's; closed unsaved,
        // the list stays as it is.
        QStringList handed;
        responder.onWindow(QStringLiteral("w_sb_drawxz"), [&](ui::Window *e) {
            handed << message().StringParm;
            click(e, QStringLiteral("cb_2"));
        });
        EXPECT_TRUE(click(l, QStringLiteral("cb_1")));
        responder.onWindow(QStringLiteral("w_sb_drawxz"), [&](ui::Window *e) {
            handed << message().StringParm;
            click(e, QStringLiteral("cb_2"));
        });
        EXPECT_TRUE(click(l, QStringLiteral("cb_6")));
        EXPECT_EQ(handed, (QStringList{l->is_sbbm, l->dw_1->getItemString(l->dw_1->getRow(), QStringLiteral("fds_tzbm"))}));
    });
    withList(QStringLiteral("R"), [&](w_sb_drawgl *l) {
        EXPECT_EQ(l->dw_1->rowCount(), 3);
        for (const char *b : {"cb_1", "cb_6", "cb_2"})
            EXPECT_FALSE(control<QWidget>(l, QString::fromLatin1(b))->isEnabled()) << b;
    });
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentDrawingsDb, DeleteRemovesTheRowAndItsPictureForGood)
{
    withList(QStringLiteral("W"), [&](w_sb_drawgl *l) {
        const auto removeRow = [&](int row, int answer) {
            EXPECT_TRUE(clickRow(l, QStringLiteral("dw_1"), row, QStringLiteral("fds_tzmc")));
            responder.answer(answer, QStringLiteral("真的要删除吗?"));
            EXPECT_TRUE(click(l, QStringLiteral("cb_2")));
        };
        removeRow(2, 2);
        EXPECT_EQ(stored().size(), 4);
        // Middle, then last, then the only one: the preview follows, and goes with the last.
        const QString middle = l->dw_1->getItemString(2, QStringLiteral("fds_tzbm")).trimmed();
        const QString next = l->dw_1->getItemString(3, QStringLiteral("fds_tzbm")).trimmed();
        removeRow(2, 1);
        EXPECT_FALSE(stored().contains(middle));
        EXPECT_EQ(l->dw_1->getItemString(l->dw_1->getRow(), QStringLiteral("fds_tzbm")).trimmed(), next);
        removeRow(2, 1);
        EXPECT_EQ(l->dw_1->rowCount(), 1);
        EXPECT_FALSE(l->p_1->pixmap().isNull());
        removeRow(1, 1);
        EXPECT_EQ(l->dw_1->rowCount(), 0);
        EXPECT_EQ(l->p_1->size(), QSize(0, 0));
    });
    EXPECT_EQ(stored(), QStringList{QStringLiteral("S0000201")}) << "another item's drawing stays";
    EXPECT_EQ(responder.pending(), 0);
}
