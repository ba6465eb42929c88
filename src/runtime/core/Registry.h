#pragma once
// Objects found by name (windows, menus, user objects, layouts, functions, procedures): each
// library registers its own, mostly from static initialisers. A name is taken once: a second
// object under it is a programming error that names both places, unless a test stands in for an
// object on purpose.

#include <QHash>
#include <QString>
#include <QStringList>
#include <source_location>
#include <stdexcept>
#include <utility>

namespace vq {

enum class Registration {
    Refuse,    // a name already taken is an error
    Replace,   // tests: the new object takes the name
};

// A name registered twice, or asked for while no library registered it.
class RegistryError : public std::logic_error {
public:
    explicit RegistryError(const QString &text) : std::logic_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// Where a registration stands in the tree: "src/main/kit/m_work.cpp:130".
QString registrationPlace(const std::source_location &where);
// The error for a second registration: "<kind> w_x is registered twice: at <first> and at <second>".
RegistryError registeredTwice(const QString &kind, const QString &name, const QString &first, const QString &second);

// Names without regard to case. Not locked: a registry that is used from several threads locks around it.
template <class T>
class NameRegistry {
public:
    explicit NameRegistry(QString kind) : m_kind(std::move(kind)) {}

    void add(const QString &name, T value, Registration how, const QString &place)
    {
        const QString key = name.toLower();
        auto it = m_entries.find(key);
        if (it != m_entries.end() && how == Registration::Refuse)
            throw registeredTwice(m_kind, name, it->place, place);
        m_entries.insert(key, Entry{std::move(value), place});
    }
    const T *find(const QString &name) const
    {
        auto it = m_entries.constFind(name.toLower());
        return it == m_entries.constEnd() ? nullptr : &it->value;
    }
    T *find(const QString &name)
    {
        auto it = m_entries.find(name.toLower());
        return it == m_entries.end() ? nullptr : &it->value;
    }
    bool contains(const QString &name) const { return m_entries.contains(name.toLower()); }
    // What stands under a name, to be put back once a test's stand-in is done with it.
    struct Saved {
        bool present = false;
        T value{};
        QString place;
    };
    Saved save(const QString &name) const
    {
        auto it = m_entries.constFind(name.toLower());
        return it == m_entries.constEnd() ? Saved{} : Saved{true, it->value, it->place};
    }
    // The name as it stood when saved: the saved entry again, or nothing under it.
    void restore(const QString &name, Saved saved)
    {
        if (saved.present)
            m_entries.insert(name.toLower(), Entry{std::move(saved.value), std::move(saved.place)});
        else
            m_entries.remove(name.toLower());
    }
    QString placeOf(const QString &name) const { return m_entries.value(name.toLower()).place; }
    // The names registered, in lower case.
    QStringList names() const { return m_entries.keys(); }
    const QString &kind() const { return m_kind; }

private:
    struct Entry {
        T value;
        QString place;
    };
    QString m_kind;
    QHash<QString, Entry> m_entries;   // by lower-case name
};

} // namespace vq
