#include "Tovi.FontList.Default.h"

#include "Tovi.FontList.NameOrder.h"

#include <QStringList>

#include <algorithm>
#include <string>

namespace Tovi {

TFontProperty::TFontProperty(const QString &iDisplayName, const QString &iRealName,
                             bool iIsMonoSpace, bool iIsJapan, const QString &iMonospaceStr,
                             const QString &iJapaneseStr)
    : FDisplayName(iDisplayName)
    , FRealName(iRealName)
    , FIsMonoSpace(iIsMonoSpace)
    , FIsJapanese(iIsJapan)
    , FMonospaceStr(iMonospaceStr)
    , FJapaneseStr(iJapaneseStr)
{
}

std::unique_ptr<TFontProperty> TFontProperty::Clone() const
{
    return std::make_unique<TFontProperty>(FDisplayName, FRealName, FIsMonoSpace, FIsJapanese,
                                           FMonospaceStr, FJapaneseStr);
}

bool TFontProperty::IsEqual(const TFontProperty *iProp1, const TFontProperty *iProp2)
{
    if (!iProp1 || !iProp2)
        return false;
    return iProp1->FRealName == iProp2->FRealName;
}

QString TFontProperty::ToString() const
{
    const QString head = DisplayIsReal()
                             ? FDisplayName
                             : QStringLiteral("%1 / %2").arg(FDisplayName, FRealName);

    QStringList labels;
    if (FIsMonoSpace)
        labels << FMonospaceStr;
    if (FIsJapanese)
        labels << FJapaneseStr;
    if (labels.isEmpty())
        return head;

    QString joined = labels.join(QLatin1Char(','));
    joined.replace(QLatin1Char(','), QStringLiteral(", "));
    joined.remove(QLatin1Char('"'));
    return head + QStringLiteral("  ( ") + joined + QStringLiteral(" )");
}

TFontPropertyList::~TFontPropertyList()
{
    Clear();
}

void TFontPropertyList::Add(std::unique_ptr<TFontProperty> iItem)
{
    if (!iItem)
        return;
    if (IndexOf(iItem->RealName()) < 0) {
        FIndex.insert(iItem->RealName(), Count());
        FList.push_back(iItem.release());
    }
    // Otherwise iItem goes out of scope here and is destroyed.
}

std::unique_ptr<TFontProperty> TFontPropertyList::Delete(int iIndex)
{
    if (iIndex < 0 || iIndex >= Count())
        return nullptr;
    std::unique_ptr<TFontProperty> removed(FList[static_cast<size_t>(iIndex)]);
    FList.erase(FList.begin() + iIndex);
    FIndexStale = true;
    return removed;
}

void TFontPropertyList::Clear()
{
    for (TFontProperty *item : FList)
        delete item;
    FList.clear();
    FIndex.clear();
    FIndexStale = false;
}

int TFontPropertyList::CompareDisplayNames(const QString &iLeft, const QString &iRight)
{
    return CompareFontNames(std::u16string_view(QStringView(iLeft).utf16(), iLeft.size()),
                            std::u16string_view(QStringView(iRight).utf16(), iRight.size()));
}

void TFontPropertyList::Reserve(int iCount)
{
    if (iCount <= Count())
        return;
    FList.reserve(static_cast<size_t>(iCount));
    FIndex.reserve(iCount);
}

void TFontPropertyList::Sort()
{
    // The names are folded into one block first: comparing then reads
    // neighbouring memory instead of each property's own string. Folded
    // names in code order compare as CompareDisplayNames does, so the same
    // comparisons in the same order give the same permutation.
    struct Keyed
    {
        size_t offset;
        size_t size;
        TFontProperty *item;
    };
    size_t total = 0;
    for (const TFontProperty *item : FList)
        total += size_t(item->DisplayName().size());
    std::u16string folded;
    folded.reserve(total);
    std::vector<Keyed> keyed;
    keyed.reserve(FList.size());
    for (TFontProperty *item : FList) {
        const QString &name = item->DisplayName();
        keyed.push_back({folded.size(), size_t(name.size()), item});
        for (const QChar c : name)
            folded.push_back(FoldForOrder(c.unicode()));
    }
    const std::u16string_view all(folded);
    std::sort(keyed.begin(), keyed.end(), [all](const Keyed &a, const Keyed &b) {
        return all.substr(a.offset, a.size) < all.substr(b.offset, b.size);
    });
    for (size_t k = 0; k < keyed.size(); ++k)
        FList[k] = keyed[k].item;
    FIndexStale = true;
}

int TFontPropertyList::IndexOf(const QString &iRealName) const
{
    if (FIndexStale) {
        // Rebuilt from the last position down, so the first one stays.
        FIndex.clear();
        FIndex.reserve(Count());
        for (int k = Count() - 1; k >= 0; --k)
            FIndex.insert(FList[static_cast<size_t>(k)]->RealName(), k);
        FIndexStale = false;
    }
    return FIndex.value(iRealName, -1);
}

TFontProperty *TFontPropertyList::GetItem(int iIndex) const
{
    if (iIndex < 0 || iIndex >= Count())
        return nullptr;
    return FList[static_cast<size_t>(iIndex)];
}

std::unique_ptr<TFontProperty> TFontPropertyList::SetItem(int iIndex,
                                                          std::unique_ptr<TFontProperty> Value)
{
    // A null entry would break every later scan, so it is refused like an
    // out-of-range index.
    if (iIndex < 0 || iIndex >= Count() || !Value)
        return Value;
    std::unique_ptr<TFontProperty> replaced(FList[static_cast<size_t>(iIndex)]);
    FList[static_cast<size_t>(iIndex)] = Value.release();
    FIndexStale = true;
    return replaced;
}

TFontPropertyListEnumerator::TFontPropertyListEnumerator(const TFontPropertyList *iList)
    : FList(iList)
{
    Reset();
}

bool TFontPropertyListEnumerator::MoveNext()
{
    ++FIndex;
    return FList && FIndex < FList->Count();
}

TFontProperty *TFontPropertyListEnumerator::GetCurrent() const
{
    return FList ? FList->GetItem(FIndex) : nullptr;
}

} // namespace Tovi
