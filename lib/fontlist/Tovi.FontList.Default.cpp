/*
 * Keeps the values of single font families and an owning list of them that is searched by real
 * name and sorted by display name. Entries come in and go out as unique_ptr, while FList holds
 * them as raw pointers that the list owns. FIndex mirrors the list for lookups: changes that shift
 * or replace entries only mark it stale, and refreshIndex rebuilds it before Add or IndexOf reads
 * it. The enumerator walks the same list by position.
 */
#include "Tovi.FontList.Default.h"

#include "NameOrder.h"
#include "PlatformLocale.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <string>

namespace Tovi {

TFontProperty::TFontProperty(const QString &displayName, const QString &realName, bool isMonoSpace,
                             bool isJapan, const QString &monospaceStr, const QString &japaneseStr)
    : FDisplayName(displayName)
    , FRealName(realName)
    , FIsMonoSpace(isMonoSpace)
    , FIsJapanese(isJapan)
    , FMonospaceStr(monospaceStr)
    , FJapaneseStr(japaneseStr)
{
}

std::unique_ptr<TFontProperty> TFontProperty::Clone() const
{
    // Clone is not virtual and builds a plain TFontProperty, so the overrides of a derived
    // property are not carried over; the upper-case names start unmade.
    return std::make_unique<TFontProperty>(FDisplayName, FRealName, FIsMonoSpace, FIsJapanese,
                                           FMonospaceStr, FJapaneseStr);
}

const TFontProperty::UpperNames &TFontProperty::Upper() const
{
    // Both names are made in one go. Neither has a setter, so the kept copies cannot go out of
    // date; equal names are upper-cased once.
    if (!m_upper) {
        const QString display = userUpperCase(FDisplayName);
        m_upper = std::make_unique<UpperNames>(
            UpperNames {display, DisplayIsReal() ? display : userUpperCase(FRealName)});
    }
    return *m_upper;
}

const QString &TFontProperty::upperDisplayName() const { return Upper().Display; }

const QString &TFontProperty::upperRealName() const { return Upper().Real; }

bool TFontProperty::IsEqual(const TFontProperty *prop1, const TFontProperty *prop2)
{
    // Two null pointers do not count as equal either.
    if (!prop1 || !prop2)
        return false;
    return prop1->FRealName == prop2->FRealName;
}

QString TFontProperty::ToString() const { return toStringShown(nullptr); }

QString TFontProperty::toStringShown(NameShown shown) const
{
    const auto name = [shown](const QString &text) { return shown ? shown(text) : text; };
    // The two-argument arg fills both places in one pass, so a %2 inside a display name is left as
    // it is.
    QString head = DisplayIsReal()
        ? name(FDisplayName)
        : QStringLiteral("%1 / %2").arg(name(FDisplayName), name(FRealName));
    if (!FIsMonoSpace && !FIsJapanese && fileLabel().isEmpty())
        return head;
    return head + QStringLiteral("  ( ") + Labels() + QStringLiteral(" )");
}

QString TFontProperty::Labels() const
{
    QStringList labels;
    if (FIsMonoSpace)
        labels << FMonospaceStr;
    if (FIsJapanese)
        labels << FJapaneseStr;
    // Commas inside a label are widened as well: a label a,b is shown as a, b.
    QString joined = labels.join(QLatin1Char(','));
    joined.replace(QLatin1Char(','), QStringLiteral(", "));
    joined.remove(QLatin1Char('"'));
    // A file's name is shown as it is, commas and quotes included.
    if (const QString file = fileLabel(); !file.isEmpty())
        joined = joined.isEmpty() ? file : joined + QStringLiteral(", ") + file;
    return joined;
}

TFontPropertyList::~TFontPropertyList() { Clear(); }

void TFontPropertyList::Add(std::unique_ptr<TFontProperty> item)
{
    if (!item)
        return;
    // A stale index could miss a listed name or still hold a deleted one, and the size test below
    // would then decide wrongly.
    refreshIndex();
    // One lookup finds the name or makes its slot.
    const qsizetype known = FIndex.size();
    int &position = FIndex[item->RealName()];
    if (FIndex.size() == known)
        return; // Already listed: item goes out of scope here and is destroyed.
    // Count is read before the push, so it is the index the new entry is about to get.
    position = Count();
    FList.push_back(item.release());
}

std::unique_ptr<TFontProperty> TFontPropertyList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    std::unique_ptr<TFontProperty> removed(FList[static_cast<size_t>(index)]);
    FList.erase(FList.begin() + index);
    // Entries after the removed one have moved down by one: after Delete(1), the entry that was at
    // 3 is at 2.
    m_indexStale = true;
    return removed;
}

void TFontPropertyList::Clear()
{
    for (TFontProperty *item : FList)
        delete item;
    FList.clear();
    FIndex.clear();
    m_indexStale = false;
}

int TFontPropertyList::compareDisplayNames(const QString &left, const QString &right)
{
    return compareFontNames(std::u16string_view(QStringView(left).utf16(), left.size()),
                            std::u16string_view(QStringView(right).utf16(), right.size()));
}

void TFontPropertyList::Reserve(int count)
{
    // This also turns away a negative count before it is cast to size_t.
    if (count <= Count())
        return;
    FList.reserve(static_cast<size_t>(count));
    FIndex.reserve(count);
}

void TFontPropertyList::Sort()
{
    // The names are folded into one block first: comparing then reads
    // neighbouring memory instead of each property's own string. Each folded
    // code unit is stored high byte first, so comparing bytes (memcmp, then
    // the length) orders them as code units compare, which is the order of
    // CompareDisplayNames: the same comparisons in the same order give the
    // same permutation.
    struct Keyed
    {
        size_t offset;
        size_t size;
        TFontProperty *item;
    };
    size_t total = 0;
    for (const TFontProperty *item : FList)
        total += size_t(item->DisplayName().size());
    std::vector<unsigned char> folded(total * 2);
    std::vector<Keyed> keyed;
    keyed.reserve(FList.size());
    size_t offset = 0;
    for (TFontProperty *item : FList) {
        const QString &name = item->DisplayName();
        keyed.push_back({offset, size_t(name.size()) * 2, item});
        for (const QChar c : name) {
            const char16_t unit = foldForOrder(c.unicode());
            // With the high byte first, U+00FF (00 FF) sorts before U+0100 (01 00); low byte first
            // would swap them.
            folded[offset++] = static_cast<unsigned char>(unit >> 8);
            folded[offset++] = static_cast<unsigned char>(unit & 0xFF);
        }
    }
    const unsigned char *all = folded.data();
    std::sort(keyed.begin(), keyed.end(), [all](const Keyed &a, const Keyed &b) {
        const size_t common = std::min(a.size, b.size);
        // An empty name leaves nothing to compare; when all names are empty, the block is empty
        // too and its pointer may be null.
        const int order = common ? std::memcmp(all + a.offset, all + b.offset, common) : 0;
        // If the shorter name is the start of the longer one, it comes first: 4 bytes before 6.
        return order != 0 ? order < 0 : a.size < b.size;
    });
    for (size_t k = 0; k < keyed.size(); ++k)
        FList[k] = keyed[k].item;
    m_indexStale = true;
}

void TFontPropertyList::refreshIndex() const
{
    if (!m_indexStale)
        return;
    // Rebuilt from the last position down, so the first one stays.
    FIndex.clear();
    FIndex.reserve(Count());
    // insert overwrites an equal key: a name at positions 1 and 4 is stored as 4, then as 1.
    for (int k = Count() - 1; k >= 0; --k)
        FIndex.insert(FList[static_cast<size_t>(k)]->RealName(), k);
    m_indexStale = false;
}

int TFontPropertyList::IndexOf(const QString &realName) const
{
    refreshIndex();
    return FIndex.value(realName, -1);
}

TFontProperty *TFontPropertyList::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FList[static_cast<size_t>(index)];
}

std::unique_ptr<TFontProperty> TFontPropertyList::SetItem(int index,
                                                          std::unique_ptr<TFontProperty> value)
{
    // A null entry would break every later scan, so it is refused like an
    // out-of-range index.
    if (index < 0 || index >= Count() || !value)
        return value;
    std::unique_ptr<TFontProperty> replaced(FList[static_cast<size_t>(index)]);
    FList[static_cast<size_t>(index)] = value.release();
    m_indexStale = true;
    return replaced;
}

TFontPropertyListEnumerator::TFontPropertyListEnumerator(const TFontPropertyList *list)
    : FList(list)
{
    Reset();
}

bool TFontPropertyListEnumerator::MoveNext()
{
    // The index starts at -1, so MoveNext must come before the first read. Count is asked anew at
    // each call, so a list that grows or shrinks is followed.
    ++FIndex;
    return FList && FIndex < FList->Count();
}

TFontProperty *TFontPropertyListEnumerator::GetCurrent() const
{
    return FList ? FList->GetItem(FIndex) : nullptr;
}

} // namespace Tovi
