#pragma once

#include "Facts.h"
#include "Tovi.FontList.Default.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>

struct _FcCharSet; // NOLINT(bugprone-reserved-identifier): fontconfig's own name

namespace Tovi {

// Why a file the user opened gave no family.
enum class FileProblem {
    None,
    Missing,
    Unreadable,
    Empty,
    TooLarge,
    CutShort,
    NotAFont,
    CannotDraw,
    NoFontsInFolder,
    AlreadyOpen,
    NameTaken,
};

// One face of a font file, as its own tables name it.
struct FileFace
{
    int Index = 0;
    QString Style;
    QString Format;
    int Weight = 80; // fontconfig's scale
    int Slant = 0;
    int Width = 100;
    int CharacterCount = 0;
    QStringList Languages;
};

// A family read from one font file, not from the installed fonts: what the
// catalogue, the filters and the facts need of it, read once.
class FileFamily
{
public:
    FileFamily() = default;
    ~FileFamily();
    FileFamily(const FileFamily &) = delete;
    FileFamily &operator=(const FileFamily &) = delete;

    QString Family;
    QString Path;
    QList<FileFace> Faces;
    bool IsMonoSpace = false;
    bool IsJapanese = false;
    // Whether its faces can be handed to the toolkit under another name
    // (sfnt data can; WOFF and WOFF2 cannot).
    bool Renamable = true;

    QString FileName() const;
    // Whether any face maps every character of the set (fontconfig's).
    bool Covers(const ::_FcCharSet *characters) const;
    bool HasLanguage(const QByteArray &language) const;
    // The facts of the face nearest to the style.
    FontFacts Facts(bool bold, bool italic) const;

    // The union of the faces' characters; owned.
    ::_FcCharSet *Characters = nullptr;
    QSet<QByteArray> LanguageTags;
};

// What reading one file gave: its families, or the reason it gave none.
struct FileRead
{
    QString Path;
    FileProblem Problem = FileProblem::None;
    QList<std::shared_ptr<FileFamily>> Families;
    // The file's bytes and its time of change when they were read: the
    // toolkit is handed these, not the file read again.
    QByteArray Bytes;
    QDateTime Modified;
};

// Files bigger than this are not read: no font is that large, and reading
// it would hold the memory.
constexpr qint64 kMaxFontFileSize = qint64(512) << 20;

// Reads one font file's bytes once, checks they are whole, and asks FreeType
// and fontconfig for each face's names and coverage. Safe on any thread;
// nothing is kept and nothing written.
FileRead readFontFile(const QString &path);
// The same for bytes already read; path only names them.
FileRead readFontData(const QString &path, const QByteArray &bytes);

// Reads what the user named, in order, handing each result to each: a
// file as it is, a folder's files directly in it (by name), those that
// are no fonts left out, and the folder itself with NoFontsInFolder when
// none is. Stops when each returns false.
void readFontPaths(const QStringList &paths, const std::function<bool(FileRead)> &each);

// A catalogue entry for a family read from a file.
class FileFontProperty : public TFontProperty
{
public:
    FileFontProperty(const QString &displayName, const QString &realName,
                     std::shared_ptr<const FileFamily> family);

    const FileFamily *fileFamily() const override { return m_family.get(); }
    QString fileLabel() const override;
    // The label's format, "%1" for the file's name.
    static void setFileStr(const QString &format);

private:
    std::shared_ptr<const FileFamily> m_family;
};

// The families opened from files, by the catalogue name they were given.
// Read by the facts reader on any thread.
class FileFonts
{
public:
    static FileFonts &Instance();

    // A name for the family no catalogue entry has: its own when free,
    // else told apart by its file's name.
    QString freeName(const FileFamily &family) const;
    // Adds the family to the catalogue, its faces to those handed to the
    // toolkit on demand, and keeps it for the facts. The catalogue's
    // entry, or null when a same file's family is there already. Unsorted,
    // the catalogue is left for the caller to sort.
    TFontProperty *Add(std::shared_ptr<const FileFamily> family, bool sorted = true);
    // Whether the family would need a name of its own that its format
    // cannot take: drawn under its own name, it would stand in for the
    // listed family of that name.
    bool nameIsTaken(const FileFamily &family) const;
    std::shared_ptr<const FileFamily> Find(const QString &realName) const;
    int Count() const;
    // Keeps the bytes of a file whose families were added until its faces
    // are handed to the toolkit.
    void keepBytes(const FileRead &read);
    // The bytes kept for the file, once, while it has the size and the time
    // of change it had when read; null otherwise.
    QByteArray takeBytes(const QString &path, qint64 size, const QDateTime &modified);

private:
    struct Kept
    {
        QByteArray Bytes;
        QDateTime Modified;
    };

    mutable QMutex m_mutex;
    QHash<QString, std::shared_ptr<const FileFamily>> m_families;
    QSet<QString> m_opened; // path + family
    QHash<QString, Kept> m_kept; // by path
};

// The user-facing reason, in English (the translation table has it).
QString fileProblemText(FileProblem problem);

} // namespace Tovi
