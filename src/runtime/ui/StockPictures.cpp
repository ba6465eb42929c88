#include "StockPictures.h"

#include "Application.h"
#include "runtime/core/Paths.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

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

// The theme's icon for what the items showing a stock picture do; names missing here keep a drawn tile.
const QHash<QString, QString> &themeNames()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("save"), QStringLiteral("document-save")},
        {QStringLiteral("print"), QStringLiteral("document-print")},
        {QStringLiteral("preview"), QStringLiteral("document-print-preview")},
        {QStringLiteral("vcrfirst"), QStringLiteral("go-first")},
        {QStringLiteral("vcrprior"), QStringLiteral("go-previous")},
        {QStringLiteral("vcrnext"), QStringLiteral("go-next")},
        {QStringLiteral("vcrlast"), QStringLiteral("go-last")},
        {QStringLiteral("selectscript"), QStringLiteral("list-add")},            // add a record
        {QStringLiteral("clear"), QStringLiteral("edit-delete")},                // delete a record
        {QStringLiteral("custom072"), QStringLiteral("accessories-text-editor")}, // edit mode on/off
        {QStringLiteral("copy"), QStringLiteral("edit-copy")},                   // add a copy of the record
        {QStringLiteral("retrieve"), QStringLiteral("view-refresh")},
        {QStringLiteral("createruntime5"), QStringLiteral("document-revert")},   // fetch the record again
        {QStringLiteral("find"), QStringLiteral("edit-find")},
        {QStringLiteral("query"), QStringLiteral("system-search")},
        {QStringLiteral("help"), QStringLiteral("help-browser")},
        {QStringLiteral("exit"), QStringLiteral("application-exit")},
        {QStringLiteral("custom039"), QStringLiteral("application-exit")},       // the query menu's return
        {QStringLiteral("custom070"), QStringLiteral("document-open-recent")},   // history records
        {QStringLiteral("compute"), QStringLiteral("accessories-calculator")},
    };
    return names;
}

// The desktop's icon theme, named and searched for explicitly: without a desktop session (offscreen,
// a bare X server) Qt knows neither the theme nor the system icon folders.
void ensureIconTheme()
{
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString &d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            if (const QString icons = d + QStringLiteral("/icons"); !paths.contains(icons))
                paths << icons;
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QString::fromLatin1(iconThemeName));
        QIcon::setFallbackThemeName(QString::fromLatin1(iconThemeName));
        return true;
    }();
    (void)done;
}

QString baseName(const QString &name)
{
    return name.endsWith(QLatin1Char('!')) ? name.left(name.size() - 1) : name;
}

} // namespace

QString stockThemeIconName(const QString &name)
{
    return isStockPicture(name) ? themeNames().value(baseName(name).toLower()) : QString();
}

QIcon stockThemeIcon(const QString &name)
{
    const QString themed = stockThemeIconName(name);
    if (themed.isEmpty())
        return {};
    ensureIconTheme();
    return QIcon::fromTheme(themed);
}

bool isStockPicture(const QString &name)
{
    return name.size() > 1 && name.endsWith(QLatin1Char('!'));
}

QImage stockImage(const QString &name, int size)
{
    if (const QIcon themed = stockThemeIcon(name); !themed.isNull())
        return themed.pixmap(size, size).toImage();
    return stockTile(name, size);
}

QImage stockTile(const QString &name, int size)
{
    const QString base = baseName(name);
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
    QFont f(Application::sansFamily());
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
    if (isStockPicture(name)) {
        if (QIcon themed = stockThemeIcon(name); !themed.isNull())
            return themed;
        return QIcon(QPixmap::fromImage(stockTile(name, 24)));
    }
    const QString file = workPath(Application::instance().workPath(), name);
    if (QFileInfo::exists(file))
        return QIcon(file);
    return {};
}

} // namespace vq::ui
