#pragma once

#include "FaceTables.h"

#include <QLocale>
#include <QString>

namespace Tovi {
class Lang;
}

namespace Glyphmere {

// The facts a face's own tables give, as the facts section words them in
// the interface language. Each gives an empty text when the face says
// nothing about it.
class FaceFactsText
{
public:
    // lang translates; may be null.
    explicit FaceFactsText(const Tovi::Lang *lang);

    // The manufacturer's name, with the vendor's code beside it.
    QString Manufacturer(const Tovi::FaceTables &tables) const;
    // OS/2 fsType in words: the least restrictive permission, what else
    // the bits forbid, then the bits themselves.
    QString Embedding(const Tovi::FaceTables &tables) const;
    QString Metric(const std::optional<int> &value) const;
    QString ascenderDescender(const Tovi::FaceTables &tables) const;
    // "No", or "Yes" with how many axes and named instances.
    QString Variable(const Tovi::FaceTables &tables) const;
    // One line per axis: name, tag, range and default.
    QString Axes(const Tovi::FaceTables &tables) const;
    QString namedInstances(const Tovi::FaceTables &tables) const;
    // One line per script: its tag, its language systems, its features.
    QString Features(const Tovi::FaceTables &tables) const;
    QString colorFormats(const Tovi::FaceTables &tables) const;
    // A name entry as shown: on one line, isolated.
    static QString Text(const QString &value);
    // The address when the entry is a web address a browser may be given.
    static QString webUrl(const QString &value);

    QLocale Locale() const;
    QString Tr(const char *caption) const;

private:
    QString Separator() const;
    QString Number(double value) const;

    const Tovi::Lang *m_lang;
    bool m_japanese;
};

} // namespace Glyphmere
