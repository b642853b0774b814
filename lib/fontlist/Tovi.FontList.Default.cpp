#include "Tovi.FontList.Default.h"

#include "Tovi.FontList.NameOrder.h"

#include <QStringList>

#include <algorithm>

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
    if (IndexOf(iItem->RealName()) < 0)
        FList.push_back(iItem.release());
    // Otherwise iItem goes out of scope here and is destroyed.
}

std::unique_ptr<TFontProperty> TFontPropertyList::Delete(int iIndex)
{
    if (iIndex < 0 || iIndex >= Count())
        return nullptr;
    std::unique_ptr<TFontProperty> removed(FList[static_cast<size_t>(iIndex)]);
    FList.erase(FList.begin() + iIndex);
    return removed;
}

void TFontPropertyList::Clear()
{
    for (TFontProperty *item : FList)
        delete item;
    FList.clear();
}

int TFontPropertyList::CompareDisplayNames(const QString &iLeft, const QString &iRight)
{
    return CompareFontNames(std::u16string_view(QStringView(iLeft).utf16(), iLeft.size()),
                            std::u16string_view(QStringView(iRight).utf16(), iRight.size()));
}

void TFontPropertyList::Sort()
{
    std::sort(FList.begin(), FList.end(), [](const TFontProperty *a, const TFontProperty *b) {
        return CompareDisplayNames(a->DisplayName(), b->DisplayName()) < 0;
    });
}

int TFontPropertyList::IndexOf(const QString &iRealName) const
{
    // A plain scan from the start: the list keeps no index of its names.
    for (size_t k = 0; k < FList.size(); ++k) {
        if (FList[k]->RealName() == iRealName)
            return static_cast<int>(k);
    }
    return -1;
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
