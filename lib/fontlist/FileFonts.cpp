/*
 * Reads font files the user names and enters their families in the catalogue beside the listed
 * ones. readFontPaths sends each file through readFontFile to readFontData, which opens the faces
 * with FreeType, has fontconfig describe them and groups them into one FileFamily per family name.
 * FileFonts::Add then finds a free catalogue name, wraps the family in a FileFontProperty and
 * hands its faces to FontFaces. The maps in FileFonts are guarded by its mutex; the reading
 * functions keep no state and report a failure as a FileProblem.
 */
#include "FileFonts.h"

#include "FaceData.h"
#include "Faces.h"
#include "FcOwned.h"
#include "Tovi.FontList.Fontconfig.h"
#include "Tovi.FontList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <fontconfig/fcfreetype.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>

namespace Tovi {

namespace {

// Each readFontData call has a library of its own, because FreeType does not let threads share one
// without a lock. Library stays null when the start fails.
struct FtLibrary
{
    FT_Library Library = nullptr;
    FtLibrary()
    {
        if (FT_Init_FreeType(&Library) != 0)
            Library = nullptr;
    }
    ~FtLibrary()
    {
        if (Library)
            FT_Done_FreeType(Library);
    }
};

// Values and language tags are paired by position k. A face with the styles "Fett" (de) and "Bold"
// (en) gives "Bold"; without an English tag the first value is used.
QString englishString(const FcPattern *pattern, const char *object, const char *langObject)
{
    for (int k = 0;; ++k) {
        QString value = patternString(pattern, object, k);
        if (value.isEmpty())
            break;
        if (patternString(pattern, langObject, k)
                .startsWith(QLatin1String("en"), Qt::CaseInsensitive))
            return value;
    }
    return patternString(pattern, object, 0);
}

// Returns one face's codes, sorted, and also adds them to tags, which gathers those of the whole
// family over several calls.
QStringList languagesOf(const FcPattern *pattern, QSet<QByteArray> &tags)
{
    QStringList codes;
    // The pattern keeps ownership of this set, so it must not be destroyed here; the string set
    // and list made from it are ours.
    FcLangSet *langs = nullptr;
    if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch || !langs)
        return codes;
    if (const FcStrSetPtr set {FcLangSetGetLangs(langs)}) {
        if (const FcStrListPtr list {FcStrListCreate(set.get())}) {
            while (FcChar8 *code = FcStrListNext(list.get())) {
                codes << QString::fromUtf8(reinterpret_cast<const char *>(code));
                tags.insert(QByteArray(reinterpret_cast<const char *>(code)));
            }
        }
    }
    codes.sort();
    return codes;
}

QString gFileStr = QStringLiteral("file: %1");

} // namespace

FileFamily::~FileFamily()
{
    if (Characters)
        FcCharSetDestroy(Characters);
}

QString FileFamily::FileName() const { return QFileInfo(Path).fileName(); }

// A null set means no demand and passes. The test runs on the union of the faces' characters, so a
// set split between two faces of the family still counts as covered.
bool FileFamily::Covers(const ::_FcCharSet *characters) const
{
    if (!characters)
        return true;
    return Characters && FcCharSetIsSubset(characters, Characters);
}

// An empty language passes. The hyphen in the prefix keeps "fi" from finding "fil", and a request
// for "zh-tw" is not met by a plain "zh" tag.
bool FileFamily::HasLanguage(const QByteArray &language) const
{
    if (language.isEmpty() || LanguageTags.contains(language))
        return true;
    // "zh" asks for any of its territories' tags too.
    const QByteArray prefix = language + '-';
    return std::any_of(LanguageTags.begin(), LanguageTags.end(),
                       [&](const QByteArray &tag) { return tag.startsWith(prefix); });
}

FontFacts FileFamily::Facts(bool bold, bool italic) const
{
    FontFacts facts;
    facts.Family = Family;
    facts.FilePath = Path;
    facts.FacesInFile = 0;
    const FileFace *nearest = nullptr;
    int best = 0;
    for (const FileFace &face : Faces) {
        if (!face.Style.isEmpty() && !facts.FamilyStyles.contains(face.Style))
            facts.FamilyStyles << face.Style;
        // A wrong slant outweighs any weight difference, and a weight step counts a hundred times
        // a width step. Asked for bold upright, a regular upright face scores |80 - 200| * 100 =
        // 12000 and beats a bold italic one at 100000. Oblique counts as italic, being not roman.
        const int distance = ((face.Slant != FC_SLANT_ROMAN) != italic ? 100000 : 0)
            + std::abs(face.Weight - (bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR)) * 100
            + std::abs(face.Width - FC_WIDTH_NORMAL);
        // The strict comparison lets the earlier face in the file win a tie.
        if (!nearest || distance < best) {
            nearest = &face;
            best = distance;
        }
    }
    if (nearest) {
        facts.Style = nearest->Style;
        facts.FaceIndex = nearest->Index;
        facts.Format = nearest->Format;
        facts.CharacterCount = nearest->CharacterCount;
        facts.Languages = nearest->Languages;
    }
    facts.FacesInFile = std::max(1, int(Faces.size()));
    return facts;
}

FileRead readFontFile(const QString &path)
{
    FileRead read;
    read.Path = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        read.Problem = FileProblem::Missing;
        return read;
    }
    if (info.size() > kMaxFontFileSize) {
        read.Problem = FileProblem::TooLarge;
        return read;
    }
    QFile file(path);
    // Read, never mapped: a file cut short under a map faults on access.
    // Only plain files: a pipe or a device would never end.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        read.Problem = FileProblem::Unreadable;
        return read;
    }
    // Taken before the read: if the file changes meanwhile, its later time no longer matches this
    // one and takeBytes withholds the bytes.
    const QDateTime modified = info.lastModified();
    // The extra byte shows a file that grew past the limit after the size check; readFontData then
    // reports TooLarge.
    const QByteArray bytes = file.read(kMaxFontFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        read.Problem = FileProblem::Unreadable;
        return read;
    }
    // This replaces the whole result, so Bytes and Modified can only be filled in afterwards, and
    // only a successful read carries them.
    read = readFontData(path, bytes);
    if (read.Problem == FileProblem::None) {
        read.Bytes = bytes;
        read.Modified = modified;
    }
    return read;
}

FileRead readFontData(const QString &path, const QByteArray &bytes)
{
    FileRead read;
    read.Path = path;
    if (bytes.isEmpty()) {
        read.Problem = FileProblem::Empty;
        return read;
    }
    if (bytes.size() > kMaxFontFileSize) {
        read.Problem = FileProblem::TooLarge;
        return read;
    }
    if (!isCompleteFont(bytes)) {
        read.Problem = FileProblem::CutShort;
        return read;
    }
    FtLibrary ft;
    if (!ft.Library) {
        read.Problem = FileProblem::CannotDraw;
        return read;
    }
    // FreeType reads from this memory without copying it, so bytes must outlive every face opened
    // on it.
    const auto *data = reinterpret_cast<const FT_Byte *>(bytes.constData());
    const QByteArray name = QFile::encodeName(path);
    // The real count is known only once face 0 is open. If that one fails the file is no font,
    // while a later face that fails is just passed over.
    int faceCount = 1;
    bool anyFace = false;
    QHash<QString, std::shared_ptr<FileFamily>> families;
    QList<QString> order;
    for (int index = 0; index < faceCount; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(ft.Library, data, FT_Long(bytes.size()), index, &face) != 0) {
            if (index == 0)
                break;
            continue;
        }
        anyFace = true;
        // The count comes from the file, so it is held to the 65536 faces that the low 16 bits of
        // a face index can tell apart.
        faceCount = std::clamp(int(face->num_faces), 1, 0x10000);
        FcPatternPtr owned;
        // A face without glyphs gets no pattern, yet anyFace is already set, so a file holding
        // only such faces ends as CannotDraw and not as NotAFont.
        if (face->num_glyphs > 0)
            owned.reset(FcFreeTypeQueryFace(face,
                                            reinterpret_cast<const FcChar8 *>(name.constData()),
                                            unsigned(index), nullptr));
        // The pattern has its own copies of what it describes, so the face can go before the
        // pattern is read.
        FT_Done_Face(face);
        if (!owned)
            continue;
        const FcPattern *pattern = owned.get();
        const char *stable = patternFamily(pattern);
        const QString family = stable ? QString::fromUtf8(stable).trimmed() : QString();
        if (family.isEmpty())
            continue;
        // A collection may hold several families, or several faces of one. The reference stays
        // valid because nothing else is inserted into the hash during this round.
        std::shared_ptr<FileFamily> &entry = families[family];
        if (!entry) {
            entry = std::make_shared<FileFamily>();
            entry->Family = family;
            entry->Path = path;
            entry->Characters = FcCharSetCreate();
            entry->Renamable = sfntFaceCount(bytes) > 0;
            order << family;
        }
        FileFace fileFace;
        fileFace.Index = index;
        fileFace.Style = englishString(pattern, FC_STYLE, FC_STYLELANG);
        fileFace.Format = patternString(pattern, FC_FONTFORMAT, 0);
        fileFace.Weight = patternInt(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
        fileFace.Slant = patternInt(pattern, FC_SLANT, FC_SLANT_ROMAN);
        fileFace.Width = patternInt(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
        FcCharSet *charset = nullptr;
        // The charset belongs to the pattern; merging copies its characters into the set the
        // family owns.
        if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) == FcResultMatch && charset) {
            fileFace.CharacterCount = int(FcCharSetCount(charset));
            FcCharSetMerge(entry->Characters, charset, nullptr);
        }
        fileFace.Languages = languagesOf(pattern, entry->LanguageTags);
        const int spacing = patternInt(pattern, FC_SPACING, FC_PROPORTIONAL);
        // One face with fixed spacing marks the whole family; later faces never clear the flag.
        // The Japanese flag works the same way.
        entry->IsMonoSpace = entry->IsMonoSpace || spacing == FC_MONO || spacing == FC_DUAL
            || spacing == FC_CHARCELL;
        entry->IsJapanese = entry->IsJapanese || fileFace.Languages.contains(QLatin1String("ja"));
        entry->Faces << fileFace;
    }
    if (!anyFace) {
        read.Problem = FileProblem::NotAFont;
        return read;
    }
    if (order.isEmpty()) {
        read.Problem = FileProblem::CannotDraw;
        return read;
    }
    // The hash has no fixed order, so order restores the one in which the file first names its
    // families.
    for (const QString &family : order)
        read.Families << families.value(family);
    return read;
}

// A path that does not exist is no folder either, so it goes to readFontFile and comes back as
// Missing. Subfolders are not entered. Paths are made absolute, which lets Add recognise the same
// file by its path.
void readFontPaths(const QStringList &paths, const std::function<bool(FileRead)> &each)
{
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            if (!each(readFontFile(info.absoluteFilePath())))
                return;
            continue;
        }
        const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files | QDir::Hidden,
                                                               QDir::Name);
        bool found = false;
        for (const QFileInfo &entry : entries) {
            FileRead read = readFontFile(entry.absoluteFilePath());
            if (read.Problem != FileProblem::None)
                continue;
            found = true;
            if (!each(std::move(read)))
                return;
        }
        if (!found) {
            FileRead none;
            none.Path = info.absoluteFilePath();
            none.Problem = FileProblem::NoFontsInFolder;
            if (!each(std::move(none)))
                return;
        }
    }
}

// family must not be null. The base class is initialised first, so it still reads from family
// before the member takes it over.
FileFontProperty::FileFontProperty(const QString &displayName, const QString &realName,
                                   std::shared_ptr<const FileFamily> family)
    : TFontProperty(displayName, realName, family->IsMonoSpace, family->IsJapanese,
                    defaultMonospaceStr(), defaultJapaneseStr())
    , m_family(std::move(family))
{
}

QString FileFontProperty::fileLabel() const
{
    // Works on a copy, since replace changes the string in place and the format is shared by all
    // labels.
    return QString(gFileStr).replace(QLatin1String("%1"), m_family->FileName());
}

void FileFontProperty::setFileStr(const QString &format) { gFileStr = format; }

FileFonts &FileFonts::Instance()
{
    static FileFonts fonts;
    return fonts;
}

// Takes no lock: Add and nameIsTaken call it with m_mutex held, and as that mutex is not
// recursive, locking here would deadlock them.
QString FileFonts::freeName(const FileFamily &family) const
{
    const auto taken = [&](const QString &name) {
        return (FontList && FontList->IndexOf(name) >= 0) || m_families.contains(name);
    };
    if (!taken(family.Family))
        return family.Family;
    // A taken "Foo" from foo.ttf becomes "Foo (foo.ttf)", then "Foo (foo.ttf) 2", and so on until
    // a name is free.
    const QString told = QStringLiteral("%1 (%2)").arg(family.Family, family.FileName());
    QString name = told;
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1 %2").arg(told).arg(n);
    return name;
}

TFontProperty *FileFonts::Add(std::shared_ptr<const FileFamily> family, bool sorted)
{
    if (!family || !FontList)
        return nullptr;
    // The null character cannot occur in a path, so two different pairs of path and family never
    // give the same key.
    const QString key = family->Path + QChar(0) + family->Family;
    QString name;
    {
        QMutexLocker lock(&m_mutex);
        if (m_opened.contains(key))
            return nullptr;
        name = freeName(*family);
    }
    auto property = std::make_unique<FileFontProperty>(name, name, family);
    TFontProperty *added = FontList->addFamily(std::move(property), sorted);
    if (!added)
        return nullptr;
    // The face references only view this array, so it has to stay alive until they have been
    // handed over.
    const QByteArray file = QFile::encodeName(family->Path);
    std::vector<FaceRef> faces;
    for (const FileFace &face : family->Faces)
        faces.push_back({QByteArrayView(file), face.Index});
    FontFaces::Instance().Add(name, faces);
    // Recorded only after the catalogue took the entry, so a refused family leaves no trace and
    // can be tried again.
    QMutexLocker lock(&m_mutex);
    m_opened.insert(key);
    m_families.emplace(name, std::move(family));
    return added;
}

// A renamable family never counts as taken, since Add can give it another name.
bool FileFonts::nameIsTaken(const FileFamily &family) const
{
    QMutexLocker lock(&m_mutex);
    return !family.Renamable && freeName(family) != family.Family;
}

std::shared_ptr<const FileFamily> FileFonts::Find(const QString &realName) const
{
    QMutexLocker lock(&m_mutex);
    return m_families.value(realName);
}

int FileFonts::Count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_families.size());
}

// Failed reads carry no bytes and are ignored; a newer read of the same path replaces the older
// one.
void FileFonts::keepBytes(const FileRead &read)
{
    if (read.Bytes.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    m_kept.insert(read.Path, {read.Bytes, read.Modified});
}

QByteArray FileFonts::takeBytes(const QString &path, qint64 size, const QDateTime &modified)
{
    QMutexLocker lock(&m_mutex);
    // Removes the entry even when size or time differ, so outdated bytes are let go at once and a
    // second call gets nothing.
    const Kept kept = m_kept.take(path);
    return kept.Bytes.size() == size && kept.Modified == modified ? kept.Bytes : QByteArray();
}

QString fileProblemText(FileProblem problem)
{
    // Without a default case, a compiler that checks enum switches can point out a new reason that
    // has no text.
    switch (problem) {
    case FileProblem::None:
        return {};
    case FileProblem::Missing:
        return QStringLiteral("no such file");
    case FileProblem::Unreadable:
        return QStringLiteral("cannot be read");
    case FileProblem::Empty:
        return QStringLiteral("the file is empty");
    case FileProblem::TooLarge:
        return QStringLiteral("too large for a font");
    case FileProblem::CutShort:
        return QStringLiteral("the file is cut short");
    case FileProblem::NotAFont:
        return QStringLiteral("not a font file");
    case FileProblem::CannotDraw:
        return QStringLiteral("a font that cannot be drawn");
    case FileProblem::NoFontsInFolder:
        return QStringLiteral("no fonts in this folder");
    case FileProblem::AlreadyOpen:
        return QStringLiteral("already open");
    case FileProblem::NameTaken:
        return QStringLiteral("a listed font has its name, and this format cannot be told apart");
    }
    return {};
}

} // namespace Tovi
