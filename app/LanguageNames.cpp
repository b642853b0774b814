/*
 * Pairs the known language codes with display names from ICU and turns typed text back into a
 * code. The constructor names each code through nameOf and sorts the entries by the text they
 * show; codeFor then walks that list and returns the first match.
 */
#include "LanguageNames.h"

#include "Coverage.h"

#include <QCollator>

#include <unicode/uloc.h>

#include <algorithm>

namespace Glyphmere {

QString LanguageNames::Entry::text() const
{
    if (name.isEmpty())
        return QString::fromLatin1(code);
    return QStringLiteral("%1 (%2)").arg(name, QString::fromLatin1(code));
}

QString LanguageNames::nameOf(const QByteArray &code, bool japanese)
{
    // fontconfig writes territories after a hyphen, ICU after an underscore.
    QByteArray locale = code;
    locale.replace('-', '_');
    UChar name[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayName(locale.constData(), japanese ? "ja" : "en", name,
                                               int32_t(std::size(name)), &status);
    // A length of 256 or more means the name did not fit with its terminator; it counts as no name
    // rather than being shown cut off.
    if (U_FAILURE(status) || length <= 0 || length >= int32_t(std::size(name)))
        return {};
    QString shown = QString::fromUtf16(reinterpret_cast<const char16_t *>(name), length);
    // ICU answers with the code itself when it has no name for it.
    if (shown.compare(QString::fromLatin1(locale), Qt::CaseInsensitive) == 0
        || shown.compare(QString::fromLatin1(code), Qt::CaseInsensitive) == 0)
        return {};
    return shown;
}

LanguageNames::LanguageNames(bool japanese)
{
    const QStringList codes = Tovi::FamilyCoverage::languages();
    m_entries.reserve(codes.size());
    for (const QString &code : codes) {
        const QByteArray latin = code.toLatin1();
        m_entries.append({latin, nameOf(latin, japanese)});
    }
    QCollator collator(japanese ? QLocale(QLocale::Japanese) : QLocale(QLocale::English));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Comparing text() gives entries without a name a place too, by their code.
    std::stable_sort(m_entries.begin(), m_entries.end(), [&](const Entry &a, const Entry &b) {
        return collator.compare(a.text(), b.text()) < 0;
    });
}

QByteArray LanguageNames::codeFor(const QString &typed) const
{
    const QString wanted = typed.trimmed();
    if (wanted.isEmpty())
        return {};
    // With an entry "Polish (pl)", typing "PL", "polish" or "polish (PL)" gives "pl"; a part such
    // as "pol" does not match it.
    for (const Entry &entry : m_entries) {
        if (wanted.compare(QString::fromLatin1(entry.code), Qt::CaseInsensitive) == 0
            || (!entry.name.isEmpty() && wanted.compare(entry.name, Qt::CaseInsensitive) == 0)
            || wanted.compare(entry.text(), Qt::CaseInsensitive) == 0)
            return entry.code;
    }
    return {};
}

} // namespace Glyphmere
