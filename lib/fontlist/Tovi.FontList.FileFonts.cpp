/*
 * Reads font files into families and enters them in the application's font list. ReadFontPaths
 * goes through files and folders, ReadFontFile loads one file, and ReadFontData opens its faces
 * with FreeType, has Fontconfig describe them and groups them by family name. Failures travel as a
 * TFileProblem inside the TFileRead. TFileFonts::Add then gives a family a free name, wraps it in
 * a TFileFontProperty and records it; the maps of TFileFonts are shared state behind m_mutex.
 * KeepBytes holds a file's contents until TakeBytes fetches them once.
 */
#include "Tovi.FontList.FileFonts.h"

#include "Tovi.FontList.FaceData.h"
#include "Tovi.FontList.Faces.h"
#include "Tovi.FontList.FcOwned.h"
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

// Owns one FreeType library. A failed start leaves Library null, which must be tested before use.
struct TFtLibrary
{
    FT_Library Library = nullptr;
    TFtLibrary()
    {
        if (FT_Init_FreeType(&Library) != 0)
            Library = nullptr;
    }
    ~TFtLibrary()
    {
        if (Library)
            FT_Done_FreeType(Library);
    }
};

// Fontconfig keeps values and their languages as two lists matched by position. Styles Fett and
// Bold with languages de and en give Bold, found at k = 1; without an English entry the first
// value is returned.
QString EnglishString(const FcPattern *pattern, const char *object, const char *langObject)
{
    for (int k = 0;; ++k) {
        QString value = PatternString(pattern, object, k);
        if (value.isEmpty())
            break;
        if (PatternString(pattern, langObject, k)
                .startsWith(QLatin1String("en"), Qt::CaseInsensitive))
            return value;
    }
    return PatternString(pattern, object, 0);
}

// Returns one face's languages sorted and also adds them to tags, which so gathers those of the
// whole family over several calls. langs still belongs to the pattern and is not freed here.
QStringList LanguagesOf(const FcPattern *pattern, QSet<QByteArray> &tags)
{
    QStringList codes;
    FcLangSet *langs = nullptr;
    if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch || !langs)
        return codes;
    if (const TFcStrSetPtr set {FcLangSetGetLangs(langs)}) {
        if (const TFcStrListPtr list {FcStrListCreate(set.get())}) {
            while (FcChar8 *code = FcStrListNext(list.get())) {
                codes << QString::fromUtf8(reinterpret_cast<const char *>(code));
                tags.insert(QByteArray(reinterpret_cast<const char *>(code)));
            }
        }
    }
    codes.sort();
    return codes;
}

// Shared by all file properties and read at each FileLabel call, so SetFileStr changes the labels
// of existing ones too.
QString gFileStr = QStringLiteral("file: %1");

} // namespace

TFileFamily::~TFileFamily()
{
    if (Characters)
        FcCharSetDestroy(Characters);
}

QString TFileFamily::FileName() const { return QFileInfo(Path).fileName(); }

bool TFileFamily::Covers(const ::_FcCharSet *characters) const
{
    if (!characters)
        return true;
    return Characters && FcCharSetIsSubset(characters, Characters);
}

bool TFileFamily::HasLanguage(const QByteArray &language) const
{
    if (language.isEmpty() || LanguageTags.contains(language))
        return true;
    // "zh" asks for any of its territories' tags too.
    const QByteArray prefix = language + '-';
    // The hyphen keeps longer codes apart: fi does not match fil.
    return std::any_of(LanguageTags.begin(), LanguageTags.end(),
                       [&](const QByteArray &tag) { return tag.startsWith(prefix); });
}

TFontFacts TFileFamily::Facts(bool bold, bool italic) const
{
    TFontFacts facts;
    facts.Family = Family;
    facts.FilePath = Path;
    facts.FacesInFile = 0;
    const TFileFace *nearest = nullptr;
    int best = 0;
    for (const TFileFace &face : Faces) {
        if (!face.Style.isEmpty() && !facts.FamilyStyles.contains(face.Style))
            facts.FamilyStyles << face.Style;
        // A wrong slant costs more than any usual weight gap. Asked for bold upright, a bold face
        // of normal width costs 0, a regular one (200 - 80) * 100 = 12000 and a bold italic
        // 100000. Oblique counts as italic, being not roman.
        const int distance = ((face.Slant != FC_SLANT_ROMAN) != italic ? 100000 : 0)
            + std::abs(face.Weight - (bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR)) * 100
            + std::abs(face.Width - FC_WIDTH_NORMAL);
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

TFileRead ReadFontFile(const QString &path)
{
    TFileRead read;
    read.Path = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        read.Problem = TFileProblem::Missing;
        return read;
    }
    if (info.size() > kMaxFontFileSize) {
        read.Problem = TFileProblem::TooLarge;
        return read;
    }
    QFile file(path);
    // Read, never mapped: a file cut short under a map faults on access.
    // Only plain files: a pipe or a device would never end.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        read.Problem = TFileProblem::Unreadable;
        return read;
    }
    // Taken before the read: if the file changes meanwhile, this older time will not match the
    // newer one given to TakeBytes.
    const QDateTime modified = info.lastModified();
    // One byte over the limit is enough for ReadFontData to see that a file has grown too large
    // since the size test.
    const QByteArray bytes = file.read(kMaxFontFileSize + 1);
    // Tested first, or a failed read could be reported as an empty or cut short file.
    if (file.error() != QFileDevice::NoError) {
        read.Problem = TFileProblem::Unreadable;
        return read;
    }
    read = ReadFontData(path, bytes);
    if (read.Problem == TFileProblem::None) {
        read.Bytes = bytes;
        read.Modified = modified;
    }
    return read;
}

TFileRead ReadFontData(const QString &path, const QByteArray &bytes)
{
    TFileRead read;
    read.Path = path;
    if (bytes.isEmpty()) {
        read.Problem = TFileProblem::Empty;
        return read;
    }
    if (bytes.size() > kMaxFontFileSize) {
        read.Problem = TFileProblem::TooLarge;
        return read;
    }
    if (!IsCompleteFont(bytes)) {
        read.Problem = TFileProblem::CutShort;
        return read;
    }
    TFtLibrary ft;
    if (!ft.Library) {
        read.Problem = TFileProblem::CannotDraw;
        return read;
    }
    const auto *data = reinterpret_cast<const FT_Byte *>(bytes.constData());
    const QByteArray name = QFile::encodeName(path);
    // The real count is known only once a face is open: for a collection of four, index 0 raises
    // faceCount from 1 to 4 and the loop runs to index 3.
    int faceCount = 1;
    bool anyFace = false;
    QHash<QString, std::shared_ptr<TFileFamily>> families;
    QList<QString> order;
    for (int index = 0; index < faceCount; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(ft.Library, data, FT_Long(bytes.size()), index, &face) != 0) {
            // Without face 0 the count is unknown, so the loop ends; a later face that fails is
            // passed over and the others are still read.
            if (index == 0)
                break;
            continue;
        }
        anyFace = true;
        faceCount = std::clamp(int(face->num_faces), 1, 0x10000);
        TFcPatternPtr owned;
        // A face without glyphs gets no pattern and is skipped below. anyFace is already set, so a
        // file of such faces ends as CannotDraw, not NotAFont.
        if (face->num_glyphs > 0)
            owned.reset(FcFreeTypeQueryFace(face,
                                            reinterpret_cast<const FcChar8 *>(name.constData()),
                                            unsigned(index), nullptr));
        // The pattern holds its own copies, so the face can be closed here, while the library and
        // the bytes it reads from still exist.
        FT_Done_Face(face);
        if (!owned)
            continue;
        const FcPattern *pattern = owned.get();
        const char *stable = PatternFamily(pattern);
        const QString family = stable ? QString::fromUtf8(stable).trimmed() : QString();
        if (family.isEmpty())
            continue;
        // A new name gets a null entry, filled just below; later faces join the same family. order
        // keeps the first appearance, since the hash has no fixed order.
        std::shared_ptr<TFileFamily> &entry = families[family];
        if (!entry) {
            entry = std::make_shared<TFileFamily>();
            entry->Family = family;
            entry->Path = path;
            entry->Characters = FcCharSetCreate();
            entry->Renamable = SfntFaceCount(bytes) > 0;
            order << family;
        }
        TFileFace fileFace;
        fileFace.Index = index;
        fileFace.Style = EnglishString(pattern, FC_STYLE, FC_STYLELANG);
        fileFace.Format = PatternString(pattern, FC_FONTFORMAT, 0);
        fileFace.Weight = PatternInt(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
        fileFace.Slant = PatternInt(pattern, FC_SLANT, FC_SLANT_ROMAN);
        fileFace.Width = PatternInt(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
        FcCharSet *charset = nullptr;
        if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) == FcResultMatch && charset) {
            fileFace.CharacterCount = int(FcCharSetCount(charset));
            FcCharSetMerge(entry->Characters, charset, nullptr);
        }
        fileFace.Languages = LanguagesOf(pattern, entry->LanguageTags);
        const int spacing = PatternInt(pattern, FC_SPACING, FC_PROPORTIONAL);
        // One fixed-width face marks the whole family, and later faces cannot undo it; the
        // Japanese flag works the same way.
        entry->IsMonoSpace = entry->IsMonoSpace || spacing == FC_MONO || spacing == FC_DUAL
            || spacing == FC_CHARCELL;
        entry->IsJapanese = entry->IsJapanese || fileFace.Languages.contains(QLatin1String("ja"));
        entry->Faces << fileFace;
    }
    if (!anyFace) {
        read.Problem = TFileProblem::NotAFont;
        return read;
    }
    if (order.isEmpty()) {
        read.Problem = TFileProblem::CannotDraw;
        return read;
    }
    for (const QString &family : order)
        read.Families << families.value(family);
    return read;
}

// A path named directly is reported even when it fails, while files with a problem inside a folder
// are passed over. When each returns false, the whole run stops.
void ReadFontPaths(const QStringList &paths, const std::function<bool(TFileRead)> &each)
{
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            if (!each(ReadFontFile(info.absoluteFilePath())))
                return;
            continue;
        }
        const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files | QDir::Hidden,
                                                               QDir::Name);
        bool found = false;
        for (const QFileInfo &entry : entries) {
            TFileRead read = ReadFontFile(entry.absoluteFilePath());
            if (read.Problem != TFileProblem::None)
                continue;
            found = true;
            if (!each(std::move(read)))
                return;
        }
        if (!found) {
            TFileRead none;
            none.Path = info.absoluteFilePath();
            none.Problem = TFileProblem::NoFontsInFolder;
            if (!each(std::move(none)))
                return;
        }
    }
}

// family must not be null. The base is built before m_family, so family is read there before it is
// moved from.
TFileFontProperty::TFileFontProperty(const QString &displayName, const QString &realName,
                                     std::shared_ptr<const TFileFamily> family)
    : TFontProperty(displayName, realName, family->IsMonoSpace, family->IsJapanese,
                    DefaultMonospaceStr(), DefaultJapaneseStr())
    , m_family(std::move(family))
{
}

QString TFileFontProperty::FileLabel() const
{
    // replace edits in place, hence the copy. A format without %1 is shown unchanged.
    return QString(gFileStr).replace(QLatin1String("%1"), m_family->FileName());
}

void TFileFontProperty::SetFileStr(const QString &format) { gFileStr = format; }

TFileFonts &TFileFonts::Instance()
{
    static TFileFonts fonts;
    return fonts;
}

// The caller must hold m_mutex, as m_families is read here without locking. If Foo is taken, a
// file a.ttf gives Foo (a.ttf), then Foo (a.ttf) 2, and so on until a name is free.
QString TFileFonts::FreeName(const TFileFamily &family) const
{
    const auto taken = [&](const QString &name) {
        return (FontList && FontList->IndexOf(name) >= 0) || m_families.contains(name);
    };
    if (!taken(family.Family))
        return family.Family;
    const QString told = QStringLiteral("%1 (%2)").arg(family.Family, family.FileName());
    QString name = told;
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1 %2").arg(told).arg(n);
    return name;
}

TFontProperty *TFileFonts::Add(std::shared_ptr<const TFileFamily> family, bool sorted)
{
    if (!family || !FontList)
        return nullptr;
    // A path cannot contain a null character, so the separator keeps different pairs of path and
    // family from giving the same key.
    const QString key = family->Path + QChar(0) + family->Family;
    QString name;
    {
        QMutexLocker lock(&m_mutex);
        if (m_opened.contains(key))
            return nullptr;
        name = FreeName(*family);
    }
    auto property = std::make_unique<TFileFontProperty>(name, name, family);
    TFontProperty *added = FontList->AddFamily(std::move(property), sorted);
    // Nothing has been recorded yet, so a family the list refuses can be tried again later.
    if (!added)
        return nullptr;
    // The views in faces point into this array, so it must live until they have been handed on.
    const QByteArray file = QFile::encodeName(family->Path);
    std::vector<TFaceRef> faces;
    for (const TFileFace &face : family->Faces)
        faces.push_back({QByteArrayView(file), face.Index});
    TFontFaces::Instance().Add(name, faces);
    QMutexLocker lock(&m_mutex);
    m_opened.insert(key);
    m_families.emplace(name, std::move(family));
    return added;
}

// True only when the family would need another name and its format does not allow one to be
// written into the data.
bool TFileFonts::NameIsTaken(const TFileFamily &family) const
{
    QMutexLocker lock(&m_mutex);
    return !family.Renamable && FreeName(family) != family.Family;
}

// Null for an unknown name; the shared pointer keeps the family alive after the lock is gone.
std::shared_ptr<const TFileFamily> TFileFonts::Find(const QString &realName) const
{
    QMutexLocker lock(&m_mutex);
    return m_families.value(realName);
}

int TFileFonts::Count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_families.size());
}

void TFileFonts::KeepBytes(const TFileRead &read)
{
    // A failed read carries no bytes and must not replace an earlier entry for the path.
    if (read.Bytes.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    m_kept.insert(read.Path, {read.Bytes, read.Modified});
}

QByteArray TFileFonts::TakeBytes(const QString &path, qint64 size, const QDateTime &modified)
{
    QMutexLocker lock(&m_mutex);
    // take removes the entry whether or not it matches, so a second call finds nothing. A size or
    // time that differs from the kept one gives an empty array, as does an unknown path.
    const TKept kept = m_kept.take(path);
    return kept.Bytes.size() == size && kept.Modified == modified ? kept.Bytes : QByteArray();
}

QString FileProblemText(TFileProblem problem)
{
    switch (problem) {
    case TFileProblem::None:
        return {};
    case TFileProblem::Missing:
        return QStringLiteral("no such file");
    case TFileProblem::Unreadable:
        return QStringLiteral("cannot be read");
    case TFileProblem::Empty:
        return QStringLiteral("the file is empty");
    case TFileProblem::TooLarge:
        return QStringLiteral("too large for a font");
    case TFileProblem::CutShort:
        return QStringLiteral("the file is cut short");
    case TFileProblem::NotAFont:
        return QStringLiteral("not a font file");
    case TFileProblem::CannotDraw:
        return QStringLiteral("a font that cannot be drawn");
    case TFileProblem::NoFontsInFolder:
        return QStringLiteral("no fonts in this folder");
    case TFileProblem::AlreadyOpen:
        return QStringLiteral("already open");
    case TFileProblem::NameTaken:
        return QStringLiteral("a listed font has its name, and this format cannot be told apart");
    }
    return {};
}

} // namespace Tovi
