// DwControl: the in-place editor of the current cell, and how a typed value is accepted.

#include "DwControl.h"

#include "Application.h"
#include "CommandGate.h"
#include "Dialogs.h"

#include "DwEdit.h"
#include "DwPrint.h"
#include "Units.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/RegistrationScope.h"
#include "runtime/db/AmountLimits.h"
#include "runtime/db/CodeColumns.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/Format.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace vq::ui {

using dw::DwObject;

namespace {

// A number edit mask holds as many whole digits as it has places before its point: a value
// with more would be shown cut or as the mask's overflow, and stored as nobody typed it.
bool fitsMask(const QVariant &value, const QString &mask)
{
    if (value.isNull() || !value.isValid())
        return true;
    const int places = maskWholePlaces(mask);
    const std::optional<Decimal> d = Decimal::fromVariant(value);
    if (places == 0 || places > 30 || !d)
        return true;
    __int128 bound = 1;
    for (int i = 0; i < places; ++i)
        bound *= 10;
    return d->abs().truncate(0) < Decimal::fromRaw(bound, 0);
}

// The largest magnitude the database column `dbname` ("table.column") stores, read once from the
// catalogue (the schema is one on every database); none when it is no numeric(p,s) column.
std::optional<Decimal> storedLargest(Transaction &t, const QString &dbname)
{
    static QHash<QString, std::optional<Decimal>> known;
    const int dot = int(dbname.indexOf(QLatin1Char('.')));
    if (dot <= 0 || !t.isConnected())
        return std::nullopt;
    const QString key = QString::number(int(t.dbms())) + QLatin1Char(':') + dbname.toLower();
    if (auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const QString table = dbname.left(dot).toLower(), column = dbname.mid(dot + 1).toLower();
    const QString sql = t.dbms() == Dbms::PostgreSQL
                            ? QStringLiteral("select format_type(a.atttypid, a.atttypmod) from pg_attribute a where a.attrelid = "
                                             "to_regclass(?) and a.attname = ? and a.attnum > 0 and not a.attisdropped")
                            : QStringLiteral("select type from pragma_table_info(?) where lower(name) = ?");
    const long code = t.SQLCode;
    const QVariant type = t.selectValue(sql, {table, column});
    const bool read = t.SQLCode == 0 || t.SQLCode == 100;
    t.SQLCode = code;
    if (!read)
        return std::nullopt;
    static const QRegularExpression numeric(
        QStringLiteral("^\\s*(?:numeric|decimal)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = numeric.match(type.toString());
    std::optional<Decimal> largest;
    if (m.hasMatch() && m.captured(1).toInt() > 0 && m.captured(2).toInt() <= Decimal::MaxScale)
        largest = AmountLimits::largest(m.captured(1).toInt(), m.captured(2).toInt());
    known.insert(key, largest);
    return largest;
}

} // namespace

// ---- editing ---------------------------------------------------------------------------------

bool DwControl::readOnly() const
{
    return m_store->layout().datawindow.flag(u"readonly");
}

void DwControl::setReadOnly(bool on)
{
    // Setting it as it stands changes nothing: the layout is not changed, nor compiled again.
    if (readOnly() == on)
        return;
    modify(on ? QStringLiteral("DataWindow.ReadOnly=Yes") : QStringLiteral("DataWindow.ReadOnly=No"));
}

QWidget *DwControl::editor() const
{
    if (!m_edit)
        const_cast<DwControl *>(this)->openEditor(true);
    return m_edit ? m_edit->widget() : nullptr;
}

QRect DwControl::cellRect(int row, const QString &name) const
{
    const DwObject *o = m_store->layout().findObject(name);
    if (!o || row < 1 || row > m_store->rowCount())
        return {};
    return cellArea(*o, row);
}

QRect DwControl::cellArea(const DwObject &o, int row) const
{
    auto &painter = const_cast<DwPainter &>(m_painter);
    const QRect cell = painter.objectRect(o, row);
    // A field of the header, footer, a group's band or the summary lies where that band is
    // painted, not on the row's detail.
    BandKind kind;
    int level;
    DwPainter::objectBand(o, kind, level);
    if (!m_preview) {
        int top = 0;
        if (kind == BandKind::Footer) {
            top = viewport()->height() - footerPixels();
        } else if (kind != BandKind::Header && kind != BandKind::Background && kind != BandKind::Foreground) {
            const int run = m_plan.runOfBand(kind, level, row);
            if (run < 0)
                return {};
            top = headerPixels() + units::toPixelsY(m_plan.runTop(run)) - verticalScrollBar()->value();
        }
        return cell.translated(-horizontalScrollBar()->value(), top);
    }
    DwPages pages(painter, m_store->layout(), *m_store);
    const QPointF origin = paginatePreview(pages);
    QPoint band;
    if (!pages.bandOrigin(m_previewPage, kind, level, row, band))
        return {};
    const double zoom = previewZoom() / 100.0;
    return QRectF(origin + QPointF(cell.translated(band).topLeft()) * zoom, QSizeF(cell.size()) * zoom).toRect();
}

QRect DwControl::bandArea(const DwObject &o) const
{
    BandKind kind;
    int level;
    DwPainter::objectBand(o, kind, level);
    switch (kind) {
    case BandKind::Header:
        return QRect(0, 0, viewport()->width(), headerPixels());
    case BandKind::Footer:
        return QRect(0, viewport()->height() - footerPixels(), viewport()->width(), footerPixels());
    case BandKind::Background:
    case BandKind::Foreground:
        return viewport()->rect();
    default:
        return QRect(0, headerPixels(), viewport()->width(), bodyPixels());
    }
}

QFont DwControl::editorFont(const DwObject &o, int row) const
{
    QFont f = const_cast<DwPainter &>(m_painter).objectFont(o, row);
    // The preview's editor grows and shrinks with the page it lies on.
    if (m_preview && m_zoom != 100) {
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, f.pixelSize() * m_zoom / 100));
        else
            f.setPointSizeF(f.pointSizeF() * m_zoom / 100.0);
    }
    return f;
}

QString DwControl::getText() const
{
    if (!m_edit)
        const_cast<DwControl *>(this)->openEditor(true);
    if (m_edit)
        return m_edit->data();
    const int row = m_store->getRow();
    if (row < 1 || m_column < 1)
        return QString();
    return m_store->getItemText(row, m_column);
}

int DwControl::setText(const QString &text)
{
    if (!m_edit)
        openEditor(true);
    if (!m_edit)
        return -1;
    m_edit->setData(text);
    return 1;
}

bool DwControl::focusWithin() const
{
    const QWidget *f = QApplication::focusWidget();
    return hasFocus() || (f && isAncestorOf(f));
}

bool DwControl::focusedInWindow() const
{
    // The window's own focus child counts too: given the focus while the window is not active,
    // the control has it as soon as the window is.
    const QWidget *f = window()->focusWidget();
    return focusWithin() || (f && (f == this || isAncestorOf(f)));
}

void DwControl::openEditor(bool unfocused)
{
    if (m_edit || m_inAccept || (!unfocused && !focusedInWindow()))
        return;
    const int row = m_store->getRow();
    if (!editable(m_column, row))
        return;
    const DwObject *o = columnObject(m_column);
    m_edit = DwEdit::create(*o, *m_store, row, viewport());
    QWidget *w = m_edit->widget();
    w->setFont(editorFont(*o, row));
    w->installEventFilter(this);
    for (QWidget *child : w->findChildren<QWidget *>())
        child->installEventFilter(this);
    const QString name = o->name();
    m_edit->onEdited = [this, name](const QString &data) {
        trigger(QStringLiteral("editchanged"), {m_store->getRow(), name, data});
    };
    m_edit->onChosen = [this] {
        // Chosen from a list or ticked: the value is taken at once, as the operator expects.
        QTimer::singleShot(0, this, [this] {
            if (m_edit)
                acceptText();
        });
    };
    if (!m_preview) {
        // A cell right or left of the columns in sight is scrolled into sight, as a row is.
        const QRect r = cellArea(*o, row);
        const QRect body = bandArea(*o);
        QScrollBar *h = horizontalScrollBar();
        if (!r.isEmpty() && r.width() <= body.width() && (r.left() < body.left() || r.right() > body.right()))
            h->setValue(h->value() + (r.left() < body.left() ? r.left() - body.left() : r.right() - body.right()));
    }
    placeEditor();
    if (focusWithin())
        m_edit->focusEditor();
}

void DwControl::dropEditor()
{
    if (!m_edit)
        return;
    // The keyboard stays with the control while one cell's editor gives way to the next.
    QWidget *f = QApplication::focusWidget();
    if (f && (f == m_edit->widget() || m_edit->widget()->isAncestorOf(f))) {
        m_switching = true;
        setFocus(Qt::OtherFocusReason);
        m_switching = false;
    }
    m_edit.reset();
}

void DwControl::placeEditor()
{
    if (!m_edit)
        return;
    const DwObject *o = m_store->layout().findObject(m_edit->columnName());
    if (!o)
        return;
    const QRect r = cellArea(*o, m_edit->row());
    const QRect body = m_preview ? viewport()->rect() : bandArea(*o);
    QWidget *w = m_edit->widget();
    if (!body.intersects(r) || r.isEmpty()) {
        // An editor scrolled out of sight leaves the keyboard with the control: hidden while it
        // has the focus, it would hand the focus on and move the cell from under the operator.
        QWidget *f = QApplication::focusWidget();
        if (f && (f == w || w->isAncestorOf(f))) {
            m_switching = true;
            setFocus(Qt::OtherFocusReason);
            m_switching = false;
        }
        w->hide();
        return;
    }
    w->setGeometry(r);
    w->show();
}

void DwControl::showItemError(const QString &text)
{
    // A refusal of what was typed is the system's prompt, not an error of the engine.
    messageBox(Application::instance().promptTitle(), text, Icon::Exclamation);
    refocusEditor();
}

void DwControl::refocusEditor()
{
    if (!m_edit)
        return;
    // The box gives the keyboard back to wherever it was going when the field was left (a button,
    // another field): the text to correct is where the next key belongs.
    window()->activateWindow();
    m_edit->focusEditor();
    QTimer::singleShot(0, this, [this, w = QPointer<QWidget>(m_edit->widget())] {
        if (m_edit && w && w == m_edit->widget() && !w->hasFocus())
            m_edit->focusEditor();
    });
}

void DwControl::cancelEdit()
{
    if (m_edit)
        m_edit->revert();
}

bool DwControl::hasPendingChanges() const
{
    return !m_store->layout().table.value(u"update").trimmed().isEmpty() && holdsTyping();
}

bool DwControl::holdsTyping() const
{
    if (m_edit && m_edit->changed() && !readOnly())
        return true;
    return m_typed && (m_store->modifiedCount() > 0 || m_store->deletedCount() > 0);
}

bool DwControl::holdsCode(int col) const
{
    return isCodeColumn(m_store->transObject(), m_store->layout().columns[size_t(col - 1)].value(u"dbname"));
}

int DwControl::acceptText()
{
    if (!m_edit || m_inAccept || !m_edit->changed())
        return 1;
    // The row it was typed on has been discarded since: the text has nowhere to go.
    if (m_edit->row() < 1 || m_edit->row() > m_store->rowCount()) {
        dropEditor();
        return 1;
    }
    m_inAccept = true;
    struct Guard { bool &b; ~Guard() { b = false; } } guard{m_inAccept};

    const int row = m_edit->row();
    const QString name = m_edit->columnName();
    const int col = column(name);
    const dw::ColumnType type = m_store->columnType(col);
    const EditStyle style = m_edit->style();
    // A code is held as it will be stored, its trailing blanks left out, so that the window's own
    // checks see it so.
    const QString data = type.type == dw::ColType::Char && holdsCode(col) ? storedCode(m_edit->data()) : m_edit->data();

    // The typed text as a value of the column's type.
    bool ok = true;
    bool number = false;
    QVariant value;
    if (style == EditStyle::Edit || style == EditStyle::EditMask) {
        switch (type.type) {
        case dw::ColType::Char: {
            const DwObject *o = columnObject(col);
            value = data.isEmpty() && o && o->props.flag(u"edit.nilisnull") ? QVariant() : QVariant(data);
            break;
        }
        case dw::ColType::Date: value = dw::parseEdited(data, m_edit->format(), dw::EditType::Date, &ok); break;
        case dw::ColType::DateTime: value = dw::parseEdited(data, m_edit->format(), dw::EditType::DateTime, &ok); break;
        case dw::ColType::Time: value = dw::parseEdited(data, m_edit->format(), dw::EditType::Time, &ok); break;
        case dw::ColType::Blob: ok = false; break;
        default:
            value = dw::parseEdited(data, m_edit->format(), dw::EditType::Number, &ok);
            number = true;
            break;
        }
    } else if (!data.isEmpty()) {
        value = dw::DataStore::convert(QVariant(data), type, &ok);
    }
    // A number is checked as its column will hold it: "99.9995" at three places is 100.000.
    if (ok) {
        const QVariant stored = dw::DataStore::convert(value, type, &ok);
        if (number)
            value = stored;
    }
    if (ok && number && style == EditStyle::EditMask)
        ok = fitsMask(value, m_edit->format());
    // A number too large for the column it is stored in is refused here, where it was typed, not
    // by the save.
    if (ok && number && !value.isNull() && m_store->transObject()) {
        const dw::PropertyMap &c = m_store->layout().columns[size_t(col - 1)];
        if (c.flag(u"update"))
            if (const std::optional<Decimal> largest = storedLargest(*m_store->transObject(), c.value(u"dbname"))) {
                const std::optional<Decimal> d = Decimal::fromVariant(value);
                ok = !d || d->abs() <= *largest;
            }
    }

    const auto defaultRefusal = [&] { return QStringLiteral("“%1”不是“%2”的有效值。").arg(data, fieldLabel(*m_store, name)); };
    QString refusal;
    if (!ok || !validates(col, row, data, &refusal)) {
        if (refusal.isEmpty())
            refusal = defaultRefusal();
        m_refusal = refusal;
        const int answer = ask(QStringLiteral("itemerror"), {row, name, data});
        switch (answer) {
        case 1:
            m_edit->refused = true;
            return -1;
        case 2:
            // The script takes the value as it stands; one that does not convert changes nothing.
            if (!ok) {
                m_edit->revert();
                return 1;
            }
            break;
        case 3:
            m_edit->revert();
            return 1;
        default:
            m_edit->refused = true;
            if (!m_edit->toldThisTurn.isNull() && m_edit->toldThisTurn == data)
                return -1;
            showItemError(refusal);
            if (m_edit) {
                m_edit->toldThisTurn = data;
                QTimer::singleShot(0, this, [this] {
                    if (m_edit)
                        m_edit->toldThisTurn = QString();
                });
            }
            return -1;
        }
    }

    switch (ask(QStringLiteral("itemchanged"), {row, name, data})) {
    case 1:
        m_refusal = defaultRefusal();
        if (m_edit) {
            m_edit->refused = true;
            m_edit->focusEditor();
        }
        return -1;
    case 2:
        if (m_edit)
            m_edit->revert();
        return 1;
    default:
        break;
    }
    if (m_store->setItem(row, col, value) != 1)
        return -1;
    m_typed = true;
    setProperty(kStoredSinceTyped, false);
    if (m_edit) {
        m_edit->settle();
        m_edit->refused = false;
    }
    m_planStale = m_planStale || !m_store->layout().groups.empty();
    viewport()->update();
    return 1;
}

namespace {

// The text being accepted, for GetText() in a validation rule; set only while a rule is tested.
const QString *validatedText = nullptr;

void registerGetText()
{
    static const bool registered = [] {
        const RegistrationScope::ProcessWide builtIn;
        dw::registerFunction(QStringLiteral("gettext"), [](const QVariantList &) {
            return validatedText ? QVariant(*validatedText) : QVariant();
        });
        return true;
    }();
    (void)registered;
}

} // namespace

bool DwControl::validates(int column, int row, const QString &data, QString *message) const
{
    const dw::DwLayout &l = m_store->layout();
    if (column < 1 || column > int(l.columns.size()))
        return true;
    const dw::PropertyMap &c = l.columns[size_t(column - 1)];
    const QString rule = c.value(u"validation").trimmed();
    if (rule.isEmpty())
        return true;
    registerGetText();
    // A rule that does not parse refuses every value rather than letting any through.
    const dw::Expression e = dw::Expression::parse(rule);
    bool pass = false;
    if (e.isValid()) {
        validatedText = &data;
        pass = e.test(*m_store, row);
        validatedText = nullptr;
    }
    if (pass)
        return true;
    // The message is an expression ("'请输入…'") or, as layouts often write it, the plain text.
    const QString text = c.value(u"validationmsg").trimmed();
    if (!text.isEmpty()) {
        QString error;
        const dw::Expression m = dw::Expression::parse(text, &error);
        QVariant v;
        if (m.isValid())
            v = m.evaluate(*m_store, row, &error);
        *message = error.isEmpty() && v.typeId() == QMetaType::QString ? v.toString() : text;
    }
    return false;
}

} // namespace vq::ui
