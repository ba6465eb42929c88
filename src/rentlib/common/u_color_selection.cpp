#include "rentlib/common/u_color_selection.h"

#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Units.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vq {

namespace {

QColor toQColor(long v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

long colourValue(int r, int g, int b)
{
    return long(r) + 256L * g + 65536L * b;
}

// The rounded swatch, painted in the picker's current fill.
class Swatch : public QWidget {
public:
    Swatch(QWidget *parent, const long *fill) : QWidget(parent), m_fill(fill) { setObjectName(QStringLiteral("rr_1")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 4));
        p.setBrush(toQColor(*m_fill));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
    }

private:
    const long *m_fill;
};

QScrollBar *bar(QWidget *parent, const char *name)
{
    auto *b = new QScrollBar(Qt::Horizontal, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setRange(0, 255);
    b->setSingleStep(10);
    b->setPageStep(50);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

ui::SingleLineEdit *edit(QWidget *parent, const char *name, const QColor &back)
{
    auto *e = new ui::SingleLineEdit(parent, QString::fromLatin1(name), QStringLiteral("0"));
    e->setAutoSelect(true);
    e->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: %1; }").arg(back.name()));
    return e;
}

ui::StaticText *label(QWidget *parent, const char *name, const QString &text, const QColor &colour)
{
    auto *t = new ui::StaticText(parent, QString::fromLatin1(name), text);
    t->setEnabled(false);
    QPalette pal = t->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    pal.setColor(QPalette::Active, QPalette::WindowText, colour);
    t->setPalette(pal);
    return t;
}

} // namespace

u_color_selection::u_color_selection(QWidget *parent) : ui::UserObject(parent, QStringLiteral("u_color_selection"))
{
    declare(QStringLiteral("color_changed"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#u_color_selection { border: 1px solid gray; }"));
    resize(ui::units::toPixels(QSize(754, 460)));

    st_3 = label(this, "st_3", QStringLiteral("蓝："), QColor(0, 0, 255));
    st_2 = label(this, "st_2", QStringLiteral("绿："), QColor(0, 255, 0));
    st_1 = label(this, "st_1", QStringLiteral("红："), QColor(255, 0, 0));
    hsb_green = bar(this, "hsb_green");
    hsb_red = bar(this, "hsb_red");
    sle_blue = edit(this, "sle_blue", QColor(0, 0, 255));
    sle_green = edit(this, "sle_green", QColor(0, 255, 0));
    sle_red = edit(this, "sle_red", QColor(255, 0, 0));
    hsb_blue = bar(this, "hsb_blue");
    rr_1 = new Swatch(this, &m_fill);

    rr_1->setGeometry(ui::units::toPixels(32, 16, 690, 152));
    const struct {
        ui::StaticText *label;
        ui::SingleLineEdit *edit;
        QScrollBar *bar;
    } rows[] = {{st_1, sle_red, hsb_red}, {st_2, sle_green, hsb_green}, {st_3, sle_blue, hsb_blue}};
    int y = 196;
    for (const auto &r : rows) {
        r.label->setPosition(32, y + 8, 96, 64);
        r.edit->setPosition(132, y, 150, 80);
        r.bar->setGeometry(ui::units::toPixels(300, y + 8, 422, 64));
        y += 88;
    }
    setTabOrder(hsb_red, sle_red);
    setTabOrder(sle_red, hsb_green);
    setTabOrder(hsb_green, sle_green);
    setTabOrder(sle_green, hsb_blue);
    setTabOrder(hsb_blue, sle_blue);

    const Row red{&ii_r, sle_red, hsb_red}, green{&ii_g, sle_green, hsb_green}, blue{&ii_b, sle_blue, hsb_blue};
    for (const Row &row : {red, green, blue}) {
        connect(row.bar, &QAbstractSlider::actionTriggered, this, [this, row](int action) { barAction(row, action); });
        row.edit->on(QStringLiteral("modified"), [this, row] { edited(row); });
    }
}

long u_color_selection::uf_get_rgb() const
{
    return colourValue(ii_r, ii_g, ii_b);
}

long u_color_selection::swatchColor() const
{
    return m_fill;
}

void u_color_selection::uf_set_rgb(long al_rgb)
{
    // Only the lowest three bytes are a colour.
    const long v = al_rgb & 0xFFFFFF;
    ii_r = short(v % 256);
    ii_g = short(v / 256 % 256);
    ii_b = short(v / 65536 % 256);
    paintSwatch();
    for (const Row &row : {Row{&ii_r, sle_red, hsb_red}, Row{&ii_g, sle_green, hsb_green}, Row{&ii_b, sle_blue, hsb_blue}}) {
        row.bar->setValue(*row.component);
        row.edit->setText(QString::number(*row.component));
    }
}

void u_color_selection::paintSwatch()
{
    m_fill = uf_get_rgb();
    rr_1->update();
}

void u_color_selection::barAction(const Row &row, int action)
{
    const int now = *row.component;
    int value = now;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: value = std::max(0, now - 10); break;
    case QAbstractSlider::SliderSingleStepAdd: value = std::min(255, now + 10); break;
    case QAbstractSlider::SliderPageStepSub: value = std::max(0, now - 50); break;
    case QAbstractSlider::SliderPageStepAdd: value = std::min(255, now + 50); break;
    case QAbstractSlider::SliderMove: value = row.bar->sliderPosition(); break;
    default: return;
    }
    *row.component = short(value);
    row.edit->setText(QString::number(value));
    if (action != QAbstractSlider::SliderMove)
        row.bar->setSliderPosition(value);
    paintSwatch();
    trigger(QStringLiteral("color_changed"));
}

void u_color_selection::edited(const Row &row)
{
    bool ok = false;
    const QString typed = row.edit->text().trimmed();
    const double number = typed.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < 0 || number > 255) {
        ui::beep();
        row.edit->setText(QString::number(*row.component));
        return;
    }
    *row.component = short(number);
    paintSwatch();
    row.bar->setValue(*row.component);
    trigger(QStringLiteral("color_changed"));
}

static const bool u_color_selection_registered =
    ui::registerUserObject(QStringLiteral("u_color_selection"), [](QWidget *parent) { return new u_color_selection(parent); });

} // namespace vq
