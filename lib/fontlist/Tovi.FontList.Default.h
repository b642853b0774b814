#pragma once

#include "PlatformServices.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace Tovi {

class FileFamily;

// One installed font family as the rest of the program sees it.
class TFontProperty
{
public:
    TFontProperty(const QString &displayName, const QString &realName, bool isMonoSpace,
                  bool isJapan, const QString &monospaceStr, const QString &japaneseStr);
    virtual ~TFontProperty() = default;

    TFontProperty(const TFontProperty &) = delete;
    TFontProperty &operator=(const TFontProperty &) = delete;

    // A new property with the six current values; the caller owns it.
    std::unique_ptr<TFontProperty> Clone() const;

    bool DisplayIsReal() const { return FDisplayName == FRealName; }

    static bool IsEqual(const TFontProperty *prop1, const TFontProperty *prop2);
    bool IsEqual(const TFontProperty *target) const { return IsEqual(this, target); }

    virtual QString ToString() const;
    // ToString with each name as shown gives it, e.g. isolated for a caption.
    using NameShown = QString (*)(const QString &name);
    QString toStringShown(NameShown shown) const;
    // The property labels the font has ("Monospace, Japanese available"),
    // as ToString shows them; empty when it has none.
    QString Labels() const;

    // The file the family was opened from, for one that is not installed.
    virtual const FileFamily *fileFamily() const { return nullptr; }
    // "file: NAME.otf" for such a family, else empty; ToString shows it
    // among the labels.
    virtual QString fileLabel() const { return {}; }

    const QString &DisplayName() const { return FDisplayName; }
    const QString &RealName() const { return FRealName; }
    // The names in the user's upper case, as the name filter compares them;
    // made on first use and kept, so a keystroke upper-cases its own text
    // only. UI thread only.
    const QString &upperDisplayName() const;
    const QString &upperRealName() const;
    bool IsMonoSpace() const { return FIsMonoSpace; }
    // Once the face's own tables are read (see CoverageIndex).
    void setIsMonoSpace(bool value) { FIsMonoSpace = value; }
    bool IsJapanese() const { return FIsJapanese; }

    const QString &MonospaceStr() const { return FMonospaceStr; }
    void setMonospaceStr(const QString &value) { FMonospaceStr = value; }
    const QString &JapaneseStr() const { return FJapaneseStr; }
    void setJapaneseStr(const QString &value) { FJapaneseStr = value; }

private:
    QString FDisplayName;
    QString FRealName;
    bool FIsMonoSpace;
    bool FIsJapanese;
    QString FMonospaceStr;
    QString FJapaneseStr;
    struct UpperNames
    {
        QString Display;
        QString Real;
    };
    // One pointer until the filter first asks: no cost at start.
    mutable std::unique_ptr<UpperNames> m_upper;
    const UpperNames &Upper() const;
};

// An owning, ordered list of properties; no two entries added through Add
// share a RealName.
class TFontPropertyList
{
public:
    TFontPropertyList() = default;
    ~TFontPropertyList();

    TFontPropertyList(const TFontPropertyList &) = delete;
    TFontPropertyList &operator=(const TFontPropertyList &) = delete;

    // Takes ownership; a property whose RealName is already listed is destroyed.
    void Add(std::unique_ptr<TFontProperty> item);
    // Removes the entry without destroying it: the caller receives it.
    // Out of range: nothing happens and the result is null.
    std::unique_ptr<TFontProperty> Delete(int index);
    void Clear();
    // Room for count entries, so a long listing grows the list once.
    void Reserve(int count);
    void Sort();
    int IndexOf(const QString &realName) const;

    TFontProperty *GetItem(int index) const;
    // The entry at index becomes value, without a duplicate test; the
    // replaced property is handed back. Out of range: the list is unchanged
    // and value is handed back.
    std::unique_ptr<TFontProperty> SetItem(int index, std::unique_ptr<TFontProperty> value);

    int Count() const { return static_cast<int>(FList.size()); }
    TFontProperty *Items(int index) const { return GetItem(index); }

    // The display-name order used by Sort: negative, zero or positive.
    static int compareDisplayNames(const QString &left, const QString &right);

private:
    void refreshIndex() const;

    std::vector<TFontProperty *> FList;
    // RealName -> first position holding it. Add keeps it current; changes
    // that move or replace entries have it rebuilt at the next lookup.
    mutable QHash<QString, int> FIndex;
    mutable bool m_indexStale = false;
};

// A forward cursor over a list it does not own; changes to the list show through.
class TFontPropertyListEnumerator
{
public:
    explicit TFontPropertyListEnumerator(const TFontPropertyList *list);

    void Reset() { FIndex = -1; }
    bool MoveNext();
    TFontProperty *GetCurrent() const;
    TFontProperty *Current() const { return GetCurrent(); }

private:
    const TFontPropertyList *FList;
    int FIndex = -1;
};

// Fills a property list with the platform's font families.
class IFontList : public IInterface
{
public:
    static constexpr const char *IID = "{C0AC129E-AE58-4819-A74E-9D058BB9858C}";
    virtual void GetFontList(TFontPropertyList &list) = 0;
};

// The platform service that makes font lists.
class IFontListFactory : public IInterface
{
public:
    static constexpr const char *IID = "{5D182DC9-74C3-4E4D-9CAE-EEDF81B1C6E5}";
    virtual std::shared_ptr<IFontList> CreateFontList() = 0;
};

class TFontListFactory : public IFontListFactory
{
public:
    std::shared_ptr<IFontList> CreateFontList() override = 0;
};

// The labels the enumeration gives every property.
inline QString defaultMonospaceStr() { return QStringLiteral("Monospace"); }
inline QString defaultJapaneseStr() { return QStringLiteral("Japanese available"); }

} // namespace Tovi
