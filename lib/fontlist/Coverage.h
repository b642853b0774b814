#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

struct _FcCharSet; // NOLINT(bugprone-reserved-identifier): fontconfig's own name

namespace Tovi {

// What each listed family's faces cover, characters and languages, as the
// font configuration's cache knows them: no font file is opened. Building
// it lists every face once, which takes about as long as the catalogue's
// own listing, so it is built off the window's thread, and only once a
// coverage filter is first asked for.
class FamilyCoverage
{
public:
    // Characters a face must have, made once per text: the distinct ones.
    class Characters
    {
    public:
        explicit Characters(std::span<const char32_t> codes);
        ~Characters();
        Characters(const Characters &) = delete;
        Characters &operator=(const Characters &) = delete;

        bool isEmpty() const { return m_empty; }
        // fontconfig's set of them.
        const ::_FcCharSet *fcSet() const { return m_set; }

    private:
        friend class FamilyCoverage;
        ::_FcCharSet *m_set = nullptr;
        bool m_empty = true;
    };

    // One face of a family, as a file and an index in it.
    struct FaceFile
    {
        QString file;
        int index = 0;
    };

    // The coverage of the named families (the catalogue's RealNames, whose
    // strings it shares). regularFaces, when given, receives each family's
    // face nearest to regular, in the order of the names (an empty file
    // where the family was not listed).
    static std::shared_ptr<const FamilyCoverage>
    build(const QStringList &realNames, std::vector<FaceFile> *regularFaces = nullptr);
    ~FamilyCoverage();
    FamilyCoverage(const FamilyCoverage &) = delete;
    FamilyCoverage &operator=(const FamilyCoverage &) = delete;

    // Whether the family's face nearest to weight (OpenType scale) and
    // italic maps every one of the characters. False for a family not
    // listed; true for no characters.
    bool covers(const QString &realName, const Characters &characters, int weight,
                bool italic) const;
    // Whether the family's face nearest to regular supports the language
    // (a fontconfig tag such as "pl" or "zh-tw").
    bool hasLanguage(const QString &realName, const QByteArray &language) const;
    // Whether the family's face nearest to regular maps the 52 basic Latin
    // letters: a font without them is no code font, whatever its advances.
    bool hasLatinLetters(const QString &realName) const;
    int familyCount() const;

    // Every language tag the font configuration knows, sorted.
    static QStringList languages();

private:
    struct Data;
    explicit FamilyCoverage(std::unique_ptr<Data> data);
    std::unique_ptr<Data> m_data;
};

} // namespace Tovi
