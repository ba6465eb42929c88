// Draws the pictures of the shipped work folder (workdir/bmp): the launcher and login picture,
// its six link pictures, the window icon, the user figure, the side strip of the set-up windows
// the room tree's icons (an estate's flag, a building, a house, an open folder; 16 and 32 pixels) and
// the page set-up's two sheets, upright and lying, and the stock entry page's eighteen pictures
// (bmp/cmd), icons of the Adwaita theme on a light tile.
// Build and run by hand when a picture changes:
//   g++ -std=c++20 -fPIC gen_pictures.cc $(pkg-config --cflags --libs Qt6Gui) -o /tmp/gen_pictures
//   QT_QPA_PLATFORM=offscreen /tmp/gen_pictures workdir/bmp
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QString sans = QStringLiteral("Noto Sans CJK SC");

QFont font(int px, int weight = QFont::Normal)
{
    QFont f(sans);
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    return f;
}

void sky(QPainter &p, const QRect &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(13, 43, 82));
    g.setColorAt(0.75, QColor(47, 109, 181));
    g.setColorAt(1, QColor(88, 150, 214));
    p.fillRect(r, g);
}

// A row of buildings with lit windows, standing on `ground`.
void buildings(QPainter &p, int x0, int ground)
{
    const struct { int x, w, h; } towers[] = {{0, 46, 110}, {52, 34, 150}, {92, 58, 86}, {156, 40, 128},
                                              {202, 52, 100}, {260, 30, 70}};
    for (const auto &t : towers) {
        const QRect body(x0 + t.x, ground - t.h, t.w, t.h);
        p.fillRect(body, QColor(20, 52, 96));
        p.setPen(QColor(12, 34, 66));
        p.drawRect(body.adjusted(0, 0, -1, -1));
        for (int y = body.top() + 8; y < body.bottom() - 8; y += 12)
            for (int x = body.left() + 6; x < body.right() - 6; x += 10)
                p.fillRect(x, y, 5, 6, ((x * 7 + y * 3) % 5) ? QColor(255, 214, 120) : QColor(40, 70, 110));
    }
    p.fillRect(x0 - 10, ground, 320, 3, QColor(200, 220, 240));
}

QImage background()
{
    QImage img(500, 350, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, img.rect());
    // A faint arc behind the title.
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    p.drawEllipse(QPoint(120, 40), 150, 150);
    p.setPen(Qt::white);
    p.setFont(font(28, QFont::Bold));
    p.drawText(QRect(24, 28, 340, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("蓝桥物业管理系统"));
    p.setFont(font(12));
    p.setPen(QColor(200, 222, 245));
    p.drawText(QRect(26, 72, 340, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Property Management System"));
    buildings(p, 24, 292);
    // The links' column and the login fields' panel.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawRoundedRect(QRect(362, 84, 124, 94), 8, 8);
    p.drawRoundedRect(QRect(276, 222, 212, 58), 6, 6);
    // The strip only the launcher shows.
    p.fillRect(QRect(0, 300, 500, 50), QColor(9, 30, 58));
    p.setPen(QColor(170, 196, 226));
    p.setFont(font(11));
    p.drawText(QRect(20, 300, 460, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("版本 3.1"));
    p.drawText(QRect(20, 300, 460, 50), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("版权所有，翻版必究"));
    return img;
}

QImage link(const QImage &bg, int y, const QString &text, bool highlighted)
{
    QImage img = bg.copy(372, y, 100, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, 98, 18);
    if (highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 146, 40));
        p.drawRoundedRect(r, 9, 9);
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 9, 9);
    }
    p.setPen(Qt::white);
    p.setFont(font(12, highlighted ? QFont::Bold : QFont::Normal));
    p.drawText(img.rect(), Qt::AlignCenter, (highlighted ? QStringLiteral("▶ ") : QString()) + text);
    return img;
}

QImage icon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 84, 150));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QPainterPath roof;
    roof.moveTo(6, 15);
    roof.lineTo(16, 6);
    roof.lineTo(26, 15);
    roof.closeSubpath();
    p.setBrush(QColor(240, 146, 40));
    p.drawPath(roof);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 15, 14, 11));
    p.setBrush(QColor(28, 84, 150));
    p.drawRect(QRectF(14, 19, 4, 7));
    return img;
}

QImage user()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(212, 208, 200));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 84, 150));
    p.drawEllipse(QRectF(10, 3, 12, 12));
    p.drawRoundedRect(QRectF(5, 17, 22, 13), 6, 6);
    p.setBrush(QColor(240, 146, 40));
    p.drawRect(QRectF(14, 18, 4, 6));
    return img;
}

QImage side()
{
    QImage img(70, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, img.rect());
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    p.drawEllipse(QPoint(35, 60), 26, 26);
    p.setPen(Qt::white);
    p.setFont(font(16, QFont::Bold));
    const QString t = QStringLiteral("蓝桥物业");
    for (int i = 0; i < t.size(); ++i)
        p.drawText(QRect(0, 110 + i * 24, 70, 24), Qt::AlignCenter, t.mid(i, 1));
    return img;
}

// The room tree's pictures, drawn on a 32 grid and scaled.
QImage treeIcon(const QString &name, int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const QPen outline(QColor(40, 40, 40), 1.5);
    if (name == u"Horse") {
        // An estate: a flag on its pole over a green plot.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(76, 150, 60));
        p.drawEllipse(QRectF(3, 22, 26, 8));
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(9, 3, 2.5, 23));
        QPainterPath flag;
        flag.moveTo(11.5, 4);
        flag.lineTo(27, 9);
        flag.lineTo(11.5, 15);
        flag.closeSubpath();
        p.setBrush(QColor(214, 48, 40));
        p.setPen(QPen(QColor(140, 24, 20), 1));
        p.drawPath(flag);
    } else if (name == u"Letters") {
        // A building: a tower with rows of windows.
        p.setPen(outline);
        p.setBrush(QColor(66, 112, 178));
        p.drawRect(QRectF(7, 3, 18, 27));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 222, 130));
        for (int y = 6; y < 24; y += 6)
            for (int x = 10; x < 22; x += 7)
                p.drawRect(QRectF(x, y, 4, 3.5));
        p.setBrush(QColor(40, 60, 96));
        p.drawRect(QRectF(14, 24, 4, 6));
    } else if (name == u"House") {
        // A house with its door.
        QPainterPath roof;
        roof.moveTo(2, 15);
        roof.lineTo(16, 3);
        roof.lineTo(30, 15);
        roof.closeSubpath();
        p.setPen(outline);
        p.setBrush(QColor(222, 96, 40));
        p.drawPath(roof);
        p.setBrush(QColor(246, 236, 210));
        p.drawRect(QRectF(6, 15, 20, 14));
        p.setBrush(QColor(120, 72, 36));
        p.drawRect(QRectF(13, 19, 6, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 210, 80));
        p.drawEllipse(QRectF(17, 24, 1.6, 1.6));
    } else {
        // An open folder.
        p.setPen(outline);
        p.setBrush(QColor(214, 164, 44));
        QPainterPath back;
        back.moveTo(3, 8);
        back.lineTo(12, 8);
        back.lineTo(14, 11);
        back.lineTo(26, 11);
        back.lineTo(26, 27);
        back.lineTo(3, 27);
        back.closeSubpath();
        p.drawPath(back);
        QPainterPath front;
        front.moveTo(7, 15);
        front.lineTo(30, 15);
        front.lineTo(26, 27);
        front.lineTo(3, 27);
        front.closeSubpath();
        p.setBrush(QColor(250, 214, 100));
        p.drawPath(front);
    }
    return img;
}

// A sheet of paper with lines of text and a folded corner, upright (portrait) or lying (landscape).
QImage sheet(bool lying)
{
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page = lying ? QRectF(6, 14, 52, 36) : QRectF(14, 6, 36, 52);
    const qreal fold = 9;
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(outline);
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    p.setBrush(QColor(210, 210, 210));
    p.drawPath(corner);
    p.setPen(QPen(QColor(66, 112, 178), 2));
    for (qreal y = page.top() + fold + 5; y < page.bottom() - 4; y += 6)
        p.drawLine(QPointF(page.left() + 5, y), QPointF(page.right() - 5, y));
    return img;
}

// One .ico file holding the pictures, each encoded as Qt writes a one-picture icon.
bool saveIcon(const QString &path, const QList<QImage> &images)
{
    QByteArray dir, data;
    for (const QImage &img : images) {
        QByteArray one;
        QBuffer b(&one);
        b.open(QIODevice::WriteOnly);
        if (!img.save(&b, "ICO") || one.size() < 22)
            return false;
        dir += one.mid(6, 12);   // the entry without its offset
        const QByteArray bits = one.mid(22);
        const quint32 offset = quint32(6 + 16 * images.size() + data.size());
        for (int i = 0; i < 4; ++i)
            dir += char((offset >> (8 * i)) & 0xff);
        data += bits;
    }
    QByteArray head("\0\0\1\0", 4);
    head += char(images.size() & 0xff);
    head += char(images.size() >> 8);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(head + dir + data) == head.size() + dir.size() + data.size();
}

// One picture of the stock entry page: the theme's icon centred on a light rounded tile.
QImage stockPicture(const char *iconName)
{
    QImage img(68, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(190, 205, 225));
    p.setBrush(QColor(236, 242, 250));
    p.drawRoundedRect(QRectF(2.5, 1.5, 63, 57), 8, 8);
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(iconName));
    p.drawPixmap(10, 6, icon.pixmap(48, 48));
    return img;
}

bool stockPictures(const QDir &out)
{
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    const struct { const char *file; const char *icon; } pictures[] = {
        {"07_11", "drive-harddisk"},        {"04_01", "system-users"},         {"04_13", "document-open"},
        {"05_06", "x-office-address-book"}, {"04_02", "document-new"},         {"10_02", "go-down"},
        {"09_06", "go-up"},                 {"07_05", "go-next"},              {"07_09", "go-previous"},
        {"04_06", "edit-find"},             {"08_07", "system-search"},        {"07_02", "edit-delete"},
        {"04_08", "accessories-calculator"}, {"10_01", "folder"},              {"04_07", "view-refresh"},
        {"08_04", "x-office-spreadsheet"},  {"08_08", "x-office-document"},    {"06_05", "accessories-dictionary"},
    };
    out.mkpath(QStringLiteral("cmd"));
    bool ok = true;
    for (const auto &pic : pictures)
        ok = stockPicture(pic.icon).save(out.filePath(QStringLiteral("cmd/%1.jpg").arg(QLatin1String(pic.file))), "JPG", 92) && ok;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const QImage bg = background();
    bool ok = bg.save(out.filePath(QStringLiteral("login.jpg")), "JPG", 92);
    const struct { const char *name; int y; const char *text; } links[] = {
        {"login_1", 93, "登录系统"}, {"login_2", 119, "退出系统"}, {"login_3", 145, "关于系统"}};
    for (const auto &l : links)
        for (int state = 1; state <= 2; ++state)
            ok = link(bg, l.y, QString::fromUtf8(l.text), state == 2)
                     .save(out.filePath(QStringLiteral("%1_%2.bmp").arg(QLatin1String(l.name)).arg(state)), "BMP") && ok;
    ok = icon(32).save(out.filePath(QStringLiteral("vq2.ico")), "ICO") && ok;
    ok = user().save(out.filePath(QStringLiteral("User.bmp")), "BMP") && ok;
    ok = side().save(out.filePath(QStringLiteral("side.bmp")), "BMP") && ok;
    for (const char *name : {"Horse", "Letters", "House", "Fldropen"}) {
        const QString n = QString::fromLatin1(name);
        ok = saveIcon(out.filePath(n + QStringLiteral(".ico")), {treeIcon(n, 16), treeIcon(n, 32)}) && ok;
    }
    ok = sheet(false).save(out.filePath(QStringLiteral("纵向.bmp")), "BMP") && ok;
    ok = sheet(true).save(out.filePath(QStringLiteral("横向.bmp")), "BMP") && ok;
    ok = stockPictures(out) && ok;
    return ok ? 0 : 1;
}
