#include "StockPictures.h"

#include "Application.h"
#include "runtime/core/Paths.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace vq::ui {

namespace {

quint32 fnv1a(const QString &s)
{
    quint32 h = 2166136261u;
    for (QChar c : s) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// A short mark drawn on the picture: arrows for the record moves, letters and digits otherwise.
QString markFor(const QString &base)
{
    static const QHash<QString, QString> marks = {
        {QStringLiteral("vcrfirst"), QStringLiteral("|◀")}, {QStringLiteral("vcrprior"), QStringLiteral("◀")},
        {QStringLiteral("vcrnext"), QStringLiteral("▶")},  {QStringLiteral("vcrlast"), QStringLiteral("▶|")},
        {QStringLiteral("help"), QStringLiteral("?")},      {QStringLiteral("exit"), QStringLiteral("⏏")},
    };
    const QString key = base.toLower();
    if (auto it = marks.constFind(key); it != marks.constEnd())
        return *it;
    QString letters, digits;
    for (QChar c : base) {
        if (c.isDigit())
            digits += c;
        else if (c.isUpper() && letters.size() < 2)
            letters += c;
    }
    if (letters.isEmpty() && !base.isEmpty())
        letters = base.left(1).toUpper();
    if (digits.isEmpty() && letters.size() < 2 && base.size() > 1)
        letters += base.at(1);
    return letters + digits;
}

} // namespace

bool isStockPicture(const QString &name)
{
    return name.size() > 1 && name.endsWith(QLatin1Char('!'));
}

QImage stockImage(const QString &name, int size)
{
    const QString base = name.endsWith(QLatin1Char('!')) ? name.left(name.size() - 1) : name;
    const quint32 h = fnv1a(base.toLower());
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bg = QColor::fromHsv(int(h % 360), 150 + int((h >> 9) % 80), 170 + int((h >> 17) % 60));
    QPainterPath r;
    r.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    p.fillPath(r, bg);
    p.setPen(bg.darker(160));
    p.drawPath(r);
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    const QString mark = markFor(base);
    f.setPixelSize(mark.size() > 2 ? size * 3 / 10 : size * 4 / 10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size - size / 6), Qt::AlignCenter, mark);
    // The name's hash as a strip along the bottom edge keeps every name's image distinct.
    const int cells = 8;
    const int cw = qMax(1, (size - 4) / cells);
    for (int i = 0; i < cells; ++i) {
        const int nibble = int((h >> (i * 4)) & 0xF);
        p.fillRect(QRect(2 + i * cw, size - 4, cw, 2), QColor::fromHsv(nibble * 22, 200, 120 + nibble * 8));
    }
    return img;
}

QIcon pictureIcon(const QString &name)
{
    if (name.isEmpty())
        return {};
    if (isStockPicture(name))
        return QIcon(QPixmap::fromImage(stockImage(name)));
    const QString file = workPath(Application::instance().workPath(), name);
    if (QFileInfo::exists(file))
        return QIcon(file);
    return {};
}

} // namespace vq::ui
