#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Glyphmere {

// The languages the font configuration knows, named for the interface.
class LanguageNames
{
public:
    struct Entry
    {
        QByteArray code;
        QString name; // empty when no name is known
        // "Polish (pl)", or the code alone.
        QString text() const;
    };

    // Every known language, named in Japanese or English, sorted by name.
    explicit LanguageNames(bool japanese);

    const QList<Entry> &entries() const { return m_entries; }
    // The language a typed text stands for: a code, a name or an entry's
    // text, in either case; empty when it names none.
    QByteArray codeFor(const QString &typed) const;

    // A language's name in the given interface language, empty when ICU
    // knows none.
    static QString nameOf(const QByteArray &code, bool japanese);

private:
    QList<Entry> m_entries;
};

} // namespace Glyphmere
