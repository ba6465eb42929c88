#include "Controls.h"

#include "Application.h"
#include "CommandGate.h"
#include "DwEdit.h"
#include "PictureBytes.h"
#include "StockPictures.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Paths.h"
#include "runtime/core/RegistrationScope.h"
#include "runtime/core/Text.h"

#include <QApplication>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

namespace vq::ui {

namespace {

constexpr char kSearchField[] = "vqSearchField";

// The window's close takes the focus from the field: no search or check runs on the way out.
bool leftByClose(const QWidget *field)
{
    const Window *w = windowOf(field);
    return isSearchField(field) && w && w->isClosing();
}

} // namespace

void markSearchField(QWidget *field)
{
    field->setProperty(kSearchField, true);
}

bool isSearchField(const QWidget *field)
{
    return field && field->property(kSearchField).toBool();
}

bool moveOnAsTab(QWidget *w)
{
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &tab);
    return true;
}

static bool isEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// --- SingleLineEdit

SingleLineEdit::SingleLineEdit(QWidget *parent, const QString &name, const QString &text)
    : Control<QLineEdit>(parent, name)
{
    declare(QStringLiteral("modified"));
    declare(QStringLiteral("editchanged"));
    setText(text);
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_dirty = true;
        trigger(QStringLiteral("editchanged"));
    });
}

void SingleLineEdit::setText(const QString &t)
{
    if (t == text() && inputMask().isEmpty() && !hasFocus() && cursorPosition() == t.size() && !hasSelectedText()
        && !isUndoAvailable() && !isRedoAvailable() && !QLineEdit::isModified())
        return;
    QLineEdit::setText(t);
}

void SingleLineEdit::setPassword(bool on)
{
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

QString SingleLineEdit::fitted(const QString &typed) const
{
    QString t = m_upper ? typed.toUpper() : typed;
    if (m_limit <= 0)
        return t;
    const int room = m_limit - (text::len(text()) - text::len(selectedText()));
    QString out;
    int used = 0;
    for (QChar c : t) {
        const int w = text::charWidth(c);
        if (used + w > room)
            break;
        out += c;
        used += w;
    }
    return out;
}

void SingleLineEdit::keyPressEvent(QKeyEvent *e)
{
    if (isEnter(e)) {
        fireModified();
        if (m_enterAsTab) {
            moveOnAsTab(this);
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString typed = e->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString t = fitted(typed);
        if (t.isEmpty())
            return;
        if (t != typed) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), t, e->isAutoRepeat(), ushort(e->count()));
            QLineEdit::keyPressEvent(&changed);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void SingleLineEdit::inputMethodEvent(QInputMethodEvent *e)
{
    if (!e->commitString().isEmpty()) {
        const QString t = fitted(e->commitString());
        if (t != e->commitString()) {
            QInputMethodEvent changed(e->preeditString(), e->attributes());
            changed.setCommitString(t, e->replacementStart(), e->replacementLength());
            QLineEdit::inputMethodEvent(&changed);
            return;
        }
    }
    QLineEdit::inputMethodEvent(e);
}

void SingleLineEdit::focusInEvent(QFocusEvent *e)
{
    Control<QLineEdit>::focusInEvent(e);
    if (m_autoSelect)
        QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
}

void SingleLineEdit::focusOutEvent(QFocusEvent *e)
{
    if (!leftByClose(this))
        fireModified();
    Control<QLineEdit>::focusOutEvent(e);
}

void SingleLineEdit::fireModified()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    trigger(QStringLiteral("modified"));
}

// --- EditMask

EditMask::EditMask(QWidget *parent, const QString &name, const QString &mask) : Control<QLineEdit>(parent, name)
{
    takeMaskedDateClicks(this);
    declare(QStringLiteral("modified"));
    setMask(mask);
}

bool EditMask::isDateMask() const
{
    return m_mask.contains(QLatin1Char('y'), Qt::CaseInsensitive);
}

void EditMask::setMask(const QString &mask)
{
    m_mask = mask;
    setValidator(nullptr);
    setInputMask(QString());
    if (isDateMask()) {
        QString qt = mask.toLower();
        qt.replace(QRegularExpression(QStringLiteral("[ymdhs]")), QStringLiteral("0"));
        setInputMask(qt + QStringLiteral(";_"));
        return;
    }
    const int point = mask.indexOf(QLatin1Char('.'));
    const int whole = int((point < 0 ? mask : mask.left(point)).count(QRegularExpression(QStringLiteral("[#0]"))));
    const int frac = point < 0 ? 0 : int(mask.mid(point + 1).count(QRegularExpression(QStringLiteral("[#0]"))));
    QString re = QStringLiteral("-?\\d{0,%1}").arg(whole);
    if (frac > 0)
        re += QStringLiteral("(\\.\\d{0,%1})?").arg(frac);
    setValidator(new QRegularExpressionValidator(QRegularExpression(re), this));
}

QVariant EditMask::value() const
{
    if (isDateMask()) {
        QString t = text();
        if (t.count(QRegularExpression(QStringLiteral("\\d"))) == 0)
            return {};
        const QString m = m_mask.toLower();
        QDate d;
        if (m == QLatin1String("yyyy-mm"))
            d = QDate::fromString(t + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        else
            d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (text().isEmpty() || text() == QLatin1String("-"))
        return {};
    auto d = Decimal::parse(text());
    return d ? d->toVariant() : QVariant();
}

void EditMask::setValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        clear();
    } else if (isDateMask()) {
        const QDate d = v.toDate();
        setText(d.toString(m_mask.toLower() == QLatin1String("yyyy-mm") ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd")));
    } else if (auto d = Decimal::fromVariant(v)) {
        const int point = m_mask.indexOf(QLatin1Char('.'));
        const int frac = point < 0 ? 0 : int(m_mask.size() - point - 1);
        setText(d->round(frac).toString());
    }
    m_lastText = text();
}

void EditMask::setSpin(bool on, int increment, const QString &range)
{
    delete m_spinUp;
    delete m_spinDown;
    m_spinUp = m_spinDown = nullptr;
    m_min = m_max = QVariant();
    setTextMargins(0, 0, 0, 0);
    if (!on)
        return;
    m_increment = std::max(1, increment);
    const QStringList bounds = range.split(u'~');
    auto bound = [this](const QString &text, bool upper) -> QVariant {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return {};
        if (!isDateMask()) {
            auto d = Decimal::parse(t);
            return d ? d->toVariant() : QVariant();
        }
        bool year = false;
        const int y = t.toInt(&year);
        if (year && t.size() == 4)
            return upper ? QDate(y, 12, 31) : QDate(y, 1, 1);
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? QVariant(d) : QVariant();
    };
    if (bounds.size() == 2) {
        m_min = bound(bounds[0], false);
        m_max = bound(bounds[1], true);
    }
    auto button = [this](Qt::ArrowType arrow, int steps) {
        auto *b = new QToolButton(this);
        b->setArrowType(arrow);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setCursor(Qt::ArrowCursor);
        connect(b, &QToolButton::clicked, this, [this, steps] { spinBy(steps); });
        b->show();
        return b;
    };
    m_spinUp = button(Qt::UpArrow, 1);
    m_spinDown = button(Qt::DownArrow, -1);
    placeSpin();
}

void EditMask::placeSpin()
{
    if (!m_spinUp)
        return;
    const int w = std::max(12, height() * 2 / 3);
    const int h = height() / 2;
    m_spinUp->setGeometry(width() - w, 0, w, h);
    m_spinDown->setGeometry(width() - w, h, w, height() - h);
    setTextMargins(0, 0, w, 0);
}

void EditMask::resizeEvent(QResizeEvent *e)
{
    Control<QLineEdit>::resizeEvent(e);
    placeSpin();
}

void EditMask::wheelEvent(QWheelEvent *e)
{
    if (!m_spinUp || e->angleDelta().y() == 0)
        return Control<QLineEdit>::wheelEvent(e);
    spinBy(e->angleDelta().y() > 0 ? 1 : -1);
    e->accept();
}

void EditMask::spinBy(int steps)
{
    if (!m_spinUp || isReadOnly() || steps == 0)
        return;
    const QVariant now = value();
    QVariant next;
    if (isDateMask()) {
        const bool monthly = m_mask.toLower() == QLatin1String("yyyy-mm");
        if (!now.isValid()) {
            next = m_min;
        } else {
            const QDate d = now.toDate();
            next = monthly ? d.addMonths(steps * m_increment) : d.addDays(qint64(steps) * m_increment);
        }
        if (next.isValid()) {
            QDate d = next.toDate();
            if (m_min.isValid() && d < m_min.toDate())
                d = monthly ? QDate(m_min.toDate().year(), m_min.toDate().month(), 1) : m_min.toDate();
            if (m_max.isValid() && d > m_max.toDate())
                d = monthly ? QDate(m_max.toDate().year(), m_max.toDate().month(), 1) : m_max.toDate();
            next = d;
        }
    } else {
        auto n = Decimal::fromVariant(now);
        if (!n)
            next = m_min.isValid() ? m_min : Decimal(0).toVariant();
        else
            next = (*n + Decimal(qint64(steps) * m_increment)).toVariant();
        const Decimal v = *Decimal::fromVariant(next);
        if (m_min.isValid() && v < *Decimal::fromVariant(m_min))
            next = m_min;
        if (m_max.isValid() && v > *Decimal::fromVariant(m_max))
            next = m_max;
    }
    if (!next.isValid())
        return;
    // The value is stepped, not typed: "modified" follows when the field is left.
    const QString last = m_lastText;
    setValue(next);
    m_lastText = last;
}

void EditMask::keyPressEvent(QKeyEvent *e)
{
    if (m_spinUp && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && e->modifiers() == Qt::NoModifier) {
        spinBy(e->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    if (isEnter(e)) {
        fireModified();
        if (m_enterAsTab) {
            moveOnAsTab(this);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void EditMask::focusOutEvent(QFocusEvent *e)
{
    if (!leftByClose(this))
        fireModified();
    Control<QLineEdit>::focusOutEvent(e);
}

void EditMask::fireModified()
{
    if (text() == m_lastText)
        return;
    m_lastText = text();
    trigger(QStringLiteral("modified"));
}

// --- MultiLineEdit, StaticText

MultiLineEdit::MultiLineEdit(QWidget *parent, const QString &name, const QString &text)
    : Control<QPlainTextEdit>(parent, name)
{
    setPlainText(text);
}

StaticText::StaticText(QWidget *parent, const QString &name, const QString &text) : Control<QLabel>(parent, name)
{
    declare(QStringLiteral("clicked"));
    setText(text);
}

void StaticText::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    runCommand(windowOf(this), GatedCommand::Button, [this] { trigger(QStringLiteral("clicked")); });
}

// --- Picture, PictureLink

Picture::Picture(QWidget *parent, const QString &name, const QString &file) : Control<QLabel>(parent, name)
{
    declare(QStringLiteral("clicked"));
    setScaledContents(false);
    if (!file.isEmpty())
        setPictureName(file);
}

QPixmap Picture::load(const QString &file) const
{
    if (isStockPicture(file))
        return QPixmap::fromImage(stockImage(file, 32));
    const QString path = workPath(Application::instance().workPath(), file);
    // A missing file is common (pictures not shipped to every site): the image reader would try
    // the name with each format's suffix before giving up.
    if (!QFileInfo(path).isFile())
        return QPixmap();
    const QPixmap p(path);
    if (!p.isNull())
        return p;
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QPixmap::fromImage(pictureFromBytes(f.readAll())) : QPixmap();
}

bool Picture::setPictureName(const QString &file)
{
    m_file = file;
    const QPixmap p = load(file);
    setPixmap(p);
    if (m_original && !p.isNull())
        resize(p.size());
    return !p.isNull();
}

bool Picture::setPicture(const QByteArray &bytes)
{
    const QPixmap p = QPixmap::fromImage(pictureFromBytes(bytes));
    if (p.isNull())
        return false;
    m_file.clear();
    setPixmap(p);
    if (m_original)
        resize(p.size());
    return true;
}

void Picture::setOriginalSize(bool on)
{
    m_original = on;
    setScaledContents(!on);
    if (on && !pixmap().isNull())
        resize(pixmap().size());
}

void Picture::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    runCommand(windowOf(this), GatedCommand::Button, [this] { trigger(QStringLiteral("clicked")); });
}

PictureLink::PictureLink(QWidget *parent, const QString &name, const QString &file, const QString &hoverFile)
    : Picture(parent, name, file), m_normal(file), m_hover(hoverFile)
{
    setCursor(Qt::PointingHandCursor);
}

void PictureLink::enterEvent(QEnterEvent *e)
{
    Picture::enterEvent(e);
    if (!m_hover.isEmpty()) {
        m_normal = m_file;
        setPixmap(load(m_hover));
    }
}

void PictureLink::leaveEvent(QEvent *e)
{
    Picture::leaveEvent(e);
    if (!m_hover.isEmpty())
        setPixmap(load(m_normal));
}

// --- CommandButton

CommandButton::CommandButton(QWidget *parent, const QString &name, const QString &text)
    : Control<QPushButton>(parent, name)
{
    declare(QStringLiteral("clicked"));
    setText(text);
    setAutoDefault(false);
    // The window's own command: a form it reads again or empties while it holds typing asks first.
    connect(this, &QPushButton::clicked, this,
            [this] { runButtonCommand(windowOf(this), [this] { trigger(QStringLiteral("clicked")); }, this); });
}

void CommandButton::setDefaultButton(bool on)
{
    m_default = on;
    setDefault(on);
}

static CommandButton *findButton(QWidget *w, bool wantDefault)
{
    Window *win = windowOf(w);
    if (!win)
        return nullptr;
    for (CommandButton *b : win->findChildren<CommandButton *>()) {
        if (windowOf(b) != win)
            continue;
        if ((wantDefault ? b->isDefaultButton() : b->isCancelButton()) && b->isVisibleTo(win) && b->isEnabled())
            return b;
    }
    return nullptr;
}

CommandButton *CommandButton::defaultOf(QWidget *w) { return findButton(w, true); }
CommandButton *CommandButton::cancelOf(QWidget *w) { return findButton(w, false); }

// --- CheckBox, RadioButton, GroupBox

CheckBox::CheckBox(QWidget *parent, const QString &name, const QString &text) : Control<QCheckBox>(parent, name)
{
    declare(QStringLiteral("clicked"));
    setText(text);
    connect(this, &QCheckBox::clicked, this,
            [this] { runButtonCommand(windowOf(this), [this] { trigger(QStringLiteral("clicked")); }, this); });
}

RadioButton::RadioButton(QWidget *parent, const QString &name, const QString &text)
    : Control<QRadioButton>(parent, name)
{
    declare(QStringLiteral("clicked"));
    setText(text);
    connect(this, &QRadioButton::clicked, this,
            [this] { runButtonCommand(windowOf(this), [this] { trigger(QStringLiteral("clicked")); }, this); });
}

GroupBox::GroupBox(QWidget *parent, const QString &name, const QString &text) : Control<QGroupBox>(parent, name)
{
    setTitle(text);
}

// --- DropDownListBox

DropDownListBox::DropDownListBox(QWidget *parent, const QString &name) : Control<QComboBox>(parent, name)
{
    declare(QStringLiteral("selectionchanged"));
    declare(QStringLiteral("modified"));
    // The item current now and the one before it, however it was set: a stopped choice goes back.
    struct Shown {
        int now = -1;
        int before = -1;
    };
    auto shown = std::make_shared<Shown>();
    connect(this, &QComboBox::currentIndexChanged, this, [shown](int i) {
        if (shown->now != i)
            shown->before = std::exchange(shown->now, i);
    });
    // A list that chooses the record shown is a row change like a grid's: the focused text is
    // taken first, a form its script reads again over typing asks, and a stopped choice goes back.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this, shown](int i) {
        const int back = shown->now == i ? shown->before : i;
        shown->before = i;
        const auto goBack = [this, shown, back] {
            if (back == currentIndex())
                return;
            const QSignalBlocker quiet(this);
            setCurrentIndex(back);
            shown->now = shown->before = back;
        };
        CommandScope command(windowOf(this), GatedCommand::RowChange);
        try {
            if (!command.accept()) {
                goBack();
                return;
            }
            trigger(QStringLiteral("selectionchanged"), {i + 1});
        } catch (const CommandStopped &) {
            goBack();
        }
    });
}

void DropDownListBox::setSorted(bool on)
{
    m_sorted = on;
    if (!on || count() < 2)
        return;
    const QString current = currentIndex() >= 0 ? currentText() : QString();
    const bool hadCurrent = currentIndex() >= 0;
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    setItems(items);
    if (hadCurrent)
        setCurrentIndex(QComboBox::findText(current, Qt::MatchExactly));
}

int DropDownListBox::addItem(const QString &text)
{
    if (!m_sorted) {
        QComboBox::addItem(text);
        return count();
    }
    int at = 0;
    while (at < count() && vq::text::compare(itemText(at), text) <= 0)
        ++at;
    insertItem(at, text);
    return at + 1;
}

void DropDownListBox::setItems(const QStringList &items)
{
    clear();
    QStringList shown = items;
    if (m_sorted)
        std::stable_sort(shown.begin(), shown.end(), [](const QString &a, const QString &b) { return vq::text::compare(a, b) < 0; });
    addItems(shown);
    setCurrentIndex(-1);
}

QString DropDownListBox::text(int index) const
{
    return index >= 1 && index <= count() ? itemText(index - 1) : QString();
}

int DropDownListBox::findItem(const QString &text, int startIndex) const
{
    for (int i = qMax(0, startIndex); i < count(); ++i)
        if (itemText(i).startsWith(text))
            return i + 1;
    return 0;
}

int DropDownListBox::selectItem(const QString &text, int startIndex)
{
    const int i = findItem(text, startIndex);
    if (i > 0)
        setCurrentIndex(i - 1);
    return i;
}

int DropDownListBox::selectItem(int index)
{
    if (index < 0 || index > count())
        return -1;
    setCurrentIndex(index - 1);
    return index;
}

void DropDownListBox::setPosition(int x, int y, int width, int height)
{
    const QRect r = units::toPixels(x, y, width, height);
    setGeometry(r.x(), r.y(), r.width(), std::min(r.height(), sizeHint().height()));
}

void DropDownListBox::setAllowEdit(bool on)
{
    setEditable(on);
    if (!on || !lineEdit())
        return;
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!m_typed)
            return;
        m_typed = false;
        trigger(QStringLiteral("modified"));
    });
}

void leaveFocusedField(const QWidget *window, bool searches)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !window || windowOf(focus) != window)
        return;
    if (!searches && isSearchField(focus))
        return;
    if (auto *edit = dynamic_cast<SingleLineEdit *>(focus))
        edit->fireModified();
    else if (auto *mask = dynamic_cast<EditMask *>(focus))
        mask->fireModified();
    else if (auto *box = dynamic_cast<DropDownListBox *>(focus->parentWidget()); box && box->lineEdit() == focus)
        Q_EMIT box->lineEdit()->editingFinished();
}

void DropDownListBox::keyPressEvent(QKeyEvent *e)
{
    if (m_enterAsTab && isEnter(e)) {
        moveOnAsTab(this);
        return;
    }
    QComboBox::keyPressEvent(e);
}

// --- DatePicker

DatePicker::DatePicker(QWidget *parent, const QString &name, bool withTime) : Control<QDateTimeEdit>(parent, name)
{
    declare(QStringLiteral("valuechanged"));
    setCalendarPopup(true);
    setDisplayFormat(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    setDate(clock::today());
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { trigger(QStringLiteral("valuechanged")); });
}

void DatePicker::keyPressEvent(QKeyEvent *e)
{
    if (m_enterAsTab && isEnter(e)) {
        moveOnAsTab(this);
        return;
    }
    QDateTimeEdit::keyPressEvent(e);
}

// --- UserObject and its registry

UserObject::UserObject(QWidget *parent, const QString &className)
    : Control<QWidget>(parent, className), m_class(className)
{
    declare(QStringLiteral("constructor"));
    declare(QStringLiteral("destructor"));
}

void UserObject::setText(const QString &t)
{
    m_text = t;
    tabChanged();
}

void UserObject::setPictureName(const QString &p)
{
    m_picture = p;
    tabChanged();
}

void UserObject::setPowerTipText(const QString &t)
{
    m_tip = t;
    tabChanged();
}

void UserObject::tabChanged()
{
    // A page lies in its tab control's page stack.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *tab = dynamic_cast<Tab *>(w)) {
            tab->refreshPage(this);
            return;
        }
}

namespace {
NameRegistry<UserObjectFactory> &userObjects()
{
    static NameRegistry<UserObjectFactory> r(QStringLiteral("User object class"));
    return r;
}
} // namespace

bool registerUserObject(const QString &className, UserObjectFactory factory, Registration how,
                        std::source_location where)
{
    keepForPutBack(userObjects(), className);
    userObjects().add(className, std::move(factory), how, registrationPlace(where));
    return true;
}

bool isUserObjectRegistered(const QString &className)
{
    return userObjects().contains(className);
}

UserObject *createUserObject(const QString &className, QWidget *parent)
{
    const UserObjectFactory *f = userObjects().find(className);
    if (!f)
        throw RuntimeError(QStringLiteral("User object class not found: %1").arg(className));
    UserObject *u = (*f)(parent);
    u->trigger(QStringLiteral("constructor"));
    return u;
}

// --- Tab

Tab::Tab(QWidget *parent, const QString &name) : Control<QTabWidget>(parent, name)
{
    declare(QStringLiteral("clicked"));
    declare(QStringLiteral("selectionchanging"));
    declare(QStringLiteral("selectionchanged"));
    // The selected page's tab pressed again changes no page: the click is its only notice.
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            trigger(QStringLiteral("clicked"), {index + 1});
    });
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_reverting)
            return;
        const int oldIndex = m_last;
        const int newIndex = index + 1;
        if (oldIndex == newIndex)
            return;
        // The focused text is taken first; a page change that then reads a form holding typing
        // again asks (the window's own question in its script, else the rule's).
        CommandScope command(windowOf(this), GatedCommand::PageChange);
        const auto back = [this, oldIndex] {
            m_reverting = true;
            setCurrentIndex(oldIndex - 1);
            m_reverting = false;
        };
        try {
            if (oldIndex > 0 && (!command.accept() || trigger(QStringLiteral("selectionchanging"), {oldIndex, newIndex}).toInt() == 1)) {
                back();
                return;
            }
            m_last = newIndex;
            trigger(QStringLiteral("selectionchanged"), {oldIndex, newIndex});
        } catch (const CommandStopped &) {
            m_last = oldIndex;
            if (oldIndex > 0)
                back();
        }
    });
}

int Tab::openTab(UserObject *page, int index)
{
    if (!page)
        return -1;
    const int at = index <= 0 || index > count() ? count() : index - 1;
    const bool first = count() == 0;
    insertTab(at, page, page->text());
    refreshPage(page);
    if (first)
        m_last = 1;
    return at + 1;
}

void Tab::refreshPage(UserObject *page)
{
    const int i = indexOf(page);
    if (i < 0)
        return;
    setTabText(i, page->text());
    setTabIcon(i, page->pictureName().isEmpty() ? QIcon() : pictureIcon(page->pictureName()));
    setTabToolTip(i, page->powerTipText());
}

int Tab::setPageVisible(UserObject *page, bool visible)
{
    const int i = indexOf(page);
    if (i < 0)
        return -1;
    setTabVisible(i, visible);
    return 1;
}

bool Tab::isPageVisible(UserObject *page) const
{
    const int i = indexOf(page);
    return i >= 0 && isTabVisible(i);
}

UserObject *Tab::openTab(const QString &className, int index)
{
    UserObject *page = createUserObject(className, this);
    openTab(page, index);
    return page;
}

int Tab::closeTab(UserObject *page)
{
    const int i = indexOf(page);
    if (i < 0)
        return -1;
    removeTab(i);
    page->trigger(QStringLiteral("destructor"));
    page->deleteLater();
    m_last = currentIndex() + 1;
    return 1;
}

int Tab::selectTab(int index)
{
    if (index < 1 || index > count())
        return -1;
    setCurrentIndex(index - 1);
    return currentIndex() + 1 == index ? 1 : -1;
}

UserObject *Tab::page(int index) const
{
    return index >= 1 && index <= count() ? dynamic_cast<UserObject *>(widget(index - 1)) : nullptr;
}

} // namespace vq::ui
