#pragma once

#include "Tovi.FontList.FaceTables.h"

#include <QLocale>
#include <QString>

namespace Tovi {
class TLang;
}

namespace Glyphmere {

// The facts a face's own tables give, as the facts section words them in
// the interface language. Each gives an empty text when the face says
// nothing about it.
class TFaceFactsText
{
public:
    // lang translates; may be null.
    explicit TFaceFactsText(const Tovi::TLang *lang);

    // The manufacturer's name, with the vendor's code beside it.
    QString Manufacturer(const Tovi::TFaceTables &tables) const;
    // OS/2 fsType in words: the least restrictive permission, what else
    // the bits forbid, then the bits themselves.
    QString Embedding(const Tovi::TFaceTables &tables) const;
    QString Metric(const std::optional<int> &value) const;
    QString AscenderDescender(const Tovi::TFaceTables &tables) const;
    // "No", or "Yes" with how many axes and named instances.
    QString Variable(const Tovi::TFaceTables &tables) const;
    // One line per axis: name, tag, range and default.
    QString Axes(const Tovi::TFaceTables &tables) const;
    QString NamedInstances(const Tovi::TFaceTables &tables) const;
    // One line per script: its tag, its language systems, its features.
    QString Features(const Tovi::TFaceTables &tables) const;
    QString ColorFormats(const Tovi::TFaceTables &tables) const;
    // A name entry as shown: on one line, isolated.
    static QString Text(const QString &value);
    // The address when the entry is a web address a browser may be given.
    static QString WebUrl(const QString &value);

    QLocale Locale() const;
    QString Tr(const char *caption) const;

private:
    QString Separator() const;
    QString Number(double value) const;

    const Tovi::TLang *m_lang;
    bool m_japanese;
};

} // namespace Glyphmere
