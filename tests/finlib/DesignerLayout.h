#pragma once
// The designer on a notice that holds every kind of column the panel and the captions tell apart:
// the shipped full notice with fee-item columns (of a plain item, of a metered item with its meter
// name, of a code no fee item has), columns of the operator's own ("sm1", "sm2") and two computed
// fields, imported into the library copy before the designer opens. Captions come from the
// shipped catalogue.

#include "DesignerFixture.h"

#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Units.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

// Texts shown as text when a comparison fails.
static inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
static inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace vq::test {

class DesignerLayoutDb : public DesignerDb {
protected:
    void SetUp() override
    {
        DesignerDb::SetUp();
        // A metered item known by its meter.
        execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_scbs) values "
                "('801002002', '电费', '走表类', '电表', 0)");
        responder.clear();   // the view's making told its success
    }

    static QString shipped()
    {
        QFile f(QStringLiteral(VQ_SOURCE_DIR "/workdir/templates/vqwy_td/d_cw_jktzd.dw"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The shipped notice with the extra columns (type, name, tag; an empty tag is none) and objects.
    static QString layout(bool monthShown = true)
    {
        struct Extra {
            const char *type, *name, *tag;
        };
        static const Extra extras[] = {
            {"char(20)", "A801001001", ""},   {"char(16)", "E801001001", ""},     {"char(20)", "X801001001", ""},
            {"decimal(2)", "A801002002", ""}, {"char(16)", "E801002002", ""},     {"decimal(2)", "A999999999", ""},
            {"char(16)", "E999999999", "&nold"}, {"char(20)", "sm1", "&n备注&iABC"}, {"char(20)", "sm2", ""},
            {"char(40)", "tt", nullptr},   // in the data source only, shown by no column
        };
        QString text = shipped();
        if (!monthShown) {   // the month column kept in the data source, shown by no column
            const qsizetype at = text.indexOf(QStringLiteral("column(name=fds_yf "));
            text.remove(at, text.indexOf(u'\n', at) + 1 - at);
        }
        QString columns, select, objects;
        int id = 6, y = 500;
        for (const Extra &e : extras) {
            const QString name = QString::fromLatin1(e.name);
            columns += QStringLiteral("column=(type=%1 updatewhereclause=yes name=%2 dbname=\"v_cw_jkqd.%2\" )\n")
                           .arg(QString::fromLatin1(e.type), name);
            select += QStringLiteral(" ,v_cw_jkqd.") + name;
            ++id;
            if (!e.tag)
                continue;
            const QString tag = *e.tag ? QStringLiteral(" tag=\"%1\"").arg(QString::fromUtf8(e.tag)) : QString();
            objects += QStringLiteral("column(name=%1 band=detail id=%2 x=%3 y=%4 width=500 height=60 format=\"[general]\" "
                                      "alignment=0 border=0 color=0%5 tabsequence=0 moveable=0 resizeable=0 font.face=\"宋体\" "
                                      "font.height=-9 font.weight=400 font.family=2 font.pitch=2 font.charset=134 "
                                      "background.mode=1 background.color=536870912 edit.limit=0 )\n")
                           .arg(name).arg(id).arg(y < 1050 ? 100 : 1700).arg(y < 1050 ? y : y - 550).arg(tag);
            y += 60;
        }
        objects += QStringLiteral(
            "compute(name=compute_1 band=detail x=2200 y=1230 width=400 height=60 expression=\"fdn_hjje + 1\" tag=\"&n小计\" "
            "alignment=1 border=0 color=0 font.face=\"宋体\" font.height=-9 font.weight=400 font.charset=134 background.mode=1 "
            "background.color=536870912 )\n"
            "compute(name=compute_2 band=detail x=2200 y=1000 width=400 height=60 expression=\"A801002002 * 2\" "
            "alignment=1 border=0 color=0 font.face=\"宋体\" font.height=-9 font.weight=400 font.charset=134 background.mode=1 "
            "background.color=536870912 )\n");
        text.insert(text.indexOf(QStringLiteral("retrieve=\"")), columns);
        text.insert(text.indexOf(QStringLiteral(" FROM v_cw_jkqd")), select);
        text.insert(text.indexOf(QStringLiteral("htmltable(")), objects);
        return text;
    }

    // The designer opened on that notice, shown and active.
    w_jktzd *designerOn(const QString &syntax)
    {
        QString error;
        EXPECT_EQ(dw::libraryImport(library(), QStringLiteral("d_cw_jktzd"), syntax, QString(), &error), 1) << error.toStdString();
        w_jktzd *w = designer();
        if (w) {
            w->show();
            w->activateWindow();
            processEvents();
        }
        return w;
    }

    // Picks one object with a click in its middle, as the operator does.
    static void pick(w_jktzd *w, const QString &object)
    {
        auto at = [w, &object](const char *p) { return w->dw_1->describe(object + QString::fromLatin1(p)).toInt(); };
        const QPoint middle = ui::units::toPixels(QPoint(at(".X") + at(".Width") / 2, at(".Y") + at(".Height") / 2))
                              - QPoint(w->dw_1->horizontalScrollBar()->value(), w->dw_1->verticalScrollBar()->value());
        QWidget *v = w->dw_1->viewport();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(middle), QPointF(v->mapToGlobal(middle)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        }
        processEvents();
        EXPECT_EQ(w->is_zd, object) << "picked by a click";
    }

    static QString tagOf(w_jktzd *w, const QString &object) { return w->dw_1->describe(object + QStringLiteral(".tag")); }
};

} // namespace vq::test
