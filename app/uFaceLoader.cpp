#include "uFaceLoader.h"

#include "Tovi.FontList.FaceData.h"
#include "Tovi.FontList.Faces.h"
#include "Tovi.FontList.FileFonts.h"
#include "Tovi.FontList.QtConfig.h"
#include "Tovi.GlyphCoverage.h"
#include "uNamedInstances.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QRawFont>
#include <QTimer>
#include <QWidget>

namespace Glyphmere {

namespace {

// Read, never mapped: a map of a file that is cut short faults on access.
QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return file.readAll();
}

// How Qt names the file of a font handed over as bytes, by its id.
const QString kMemoryFont = QStringLiteral(":qmemoryfonts/");

size_t HashOf(const QByteArray &bytes)
{
    return qHashBits(bytes.constData(), size_t(bytes.size()));
}

// A family name as Qt's matching takes it: each word begun in upper case,
// then compared ignoring case. "ı" becomes "I", which then folds to "i".
QString AsQtAsksForIt(const QString &name)
{
    QString asked = name;
    bool space = true;
    for (QChar &c : asked) {
        if (space)
            c = c.toUpper();
        space = c.isSpace();
    }
    return asked;
}

// Paths as written, with the file they point to: a link and its target
// are one file.
QString RealPath(const QString &path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? path : real;
}

} // namespace

TFaceLoader &TFaceLoader::Instance()
{
    static TFaceLoader loader;
    return loader;
}

Tovi::FamilyResolver *TFaceLoader::SampleResolver()
{
    return Tovi::InterfaceOnlyConfigInForce() ? &Instance() : nullptr;
}

QString TFaceLoader::QtFamily(const QString &realName)
{
    if (realName.isEmpty())
        return realName;
    const auto found = FFamilies.constFind(realName);
    if (found != FFamilies.constEnd())
        return *found;

    // In the catalogue's order, so that Qt is handed them alike in every
    // run; a file reached through links as well is handed over once.
    QList<std::pair<QString, QList<int>>> faces;
    QHash<QString, qsizetype> byRealPath;
    for (const Tovi::TFaceFile &face : Tovi::TFontFaces::Instance().Faces(realName)) {
        const QString real = RealPath(face.File);
        auto at = byRealPath.constFind(real);
        if (at == byRealPath.constEnd()) {
            at = byRealPath.insert(real, faces.size());
            faces.append({face.File, {}});
        }
        if (!faces[*at].second.contains(face.Index))
            faces[*at].second.append(face.Index);
    }
    QSet<QString> files;
    for (const auto &[path, indices] : faces)
        files.insert(path);
    if (files.isEmpty()) {
        FFamilies.insert(realName, realName);
        return realName;
    }
    FFilesOf.insert(realName, files);

    // A name Qt finds only these faces by is kept; any other gets ours.
    // A family opened from a file under a name told apart from another's
    // ("Inter (Inter-4.1.otf)") is Qt's under a name of our own from the start.
    const auto fromFile = Tovi::TFileFonts::Instance().Find(realName);
    const bool renamedFile = fromFile && fromFile->Family != realName;
    QString ownName = !renamedFile && NameIsItsOwn(realName, files) ? QString() : OwnName(realName);
    for (const auto &[path, indices] : faces)
        Open(path, indices, ownName);
    QStringList offered = Offered(files);
    if (ownName.isEmpty()) {
        bool twins = false;
        for (const QString &name : offered)
            twins = twins || (name != realName && name.compare(realName, Qt::CaseInsensitive) == 0);
        if (twins || !offered.contains(realName)) {
            // Qt names these faces otherwise than the catalogue does.
            ownName = OwnName(realName);
            for (const auto &[path, indices] : faces)
                Open(path, indices, ownName);
            offered = Offered(files);
        }
    }

    QString family = realName;
    if (!ownName.isEmpty() && offered.contains(ownName)) {
        family = ownName;
    } else if (!offered.contains(realName)) {
        // Faces that cannot be renamed: the nearest name Qt gave them.
        for (const QString &name : offered) {
            if (name.compare(realName, Qt::CaseInsensitive) == 0) {
                family = name;
                break;
            }
        }
    }
    FFamilies.insert(realName, family);
    return family;
}

std::optional<Tovi::TFaceFile> TFaceLoader::DrawnFace(const QString &realName,
                                                      const QFont &font) const
{
    const auto files = FFilesOf.constFind(realName);
    if (files == FFilesOf.constEnd())
        return std::nullopt;
    QFont alone = font;
    alone.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(alone);
    if (!raw.isValid())
        return std::nullopt;
    const QByteArray digest = Tovi::FaceDigest([&raw](quint32 tag) {
        const char name[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
        return raw.fontTable(name);
    });
    if (digest.isEmpty())
        return std::nullopt;
    // Copies of one face in two files draw alike: the first path, so the
    // answer never varies.
    std::optional<Tovi::TFaceFile> found;
    for (const QString &path : *files) {
        const auto file = FFiles.constFind(path);
        if (file == FFiles.constEnd() || file->Id < 0)
            continue;
        const qsizetype index = file->Digests.indexOf(digest);
        if (index >= 0 && (!found || path < found->File))
            found = Tovi::TFaceFile {path, int(index)};
    }
    return found;
}

void TFaceLoader::HandOverInterfaceFont()
{
    const QStringList families = QGuiApplication::font().families();
    for (const QString &family : families) {
        for (const QString &file : Tovi::InterfaceFamilyFiles(family))
            QFontDatabase::addApplicationFont(file);
    }
}

TFaceLoader::TFile *TFaceLoader::Open(const QString &path, const QList<int> &faces,
                                      const QString &ownName)
{
    TFile &file = FFiles[path];
    bool renamed = false;
    if (!ownName.isEmpty()) {
        for (const int index : faces) {
            if (file.Renames.value(index) != ownName) {
                file.Renames.insert(index, ownName);
                renamed = true;
            }
        }
    }
    if (file.Id >= 0 && !renamed)
        return &file;
    Watch(path);
    const QFileInfo info(path);
    // A file the user opened was read then: those bytes serve while it is
    // as it was.
    QByteArray bytes = Tovi::TFileFonts::Instance().TakeBytes(path, info.size(),
                                                              info.lastModified());
    if (bytes.isNull())
        bytes = ReadWhole(path);
    // A file being written is handed over once it is whole.
    if (!Tovi::IsCompleteFont(bytes))
        return &file;
    if (HandOver(file, bytes)) {
        file.Hash = HashOf(bytes);
        file.Size = bytes.size();
        file.Modified = info.lastModified();
    }
    return &file;
}

bool TFaceLoader::HandOver(TFile &file, const QByteArray &bytes)
{
    const QByteArray data = file.Renames.isEmpty() ? bytes
                                                   : Tovi::WithFamilyNames(bytes, file.Renames);
    const int id = TNamedInstances::Instance().Add(data);
    ++FHandOvers;
    if (id < 0)
        return false;
    // Only once the new version is in: rows never draw a missing font.
    if (file.Id >= 0)
        TNamedInstances::Instance().Remove(file.Id);
    file.Id = id;
    // Qt names an application font's families once its database is filled
    // again, which adding or removing one undoes.
    QFontDatabase::hasFamily(QString());
    file.Families = QFontDatabase::applicationFontFamilies(id);
    file.Digests.clear();
    for (int index = 0, count = Tovi::SfntFaceCount(bytes); index < count; ++index)
        file.Digests.append(Tovi::FaceDigest(bytes, index));
    return true;
}

QStringList TFaceLoader::Offered(const QSet<QString> &files) const
{
    QStringList offered;
    for (const QString &path : files) {
        const auto found = FFiles.constFind(path);
        if (found == FFiles.constEnd())
            continue;
        for (const QString &name : found->Families) {
            if (!offered.contains(name))
                offered << name;
        }
    }
    return offered;
}

bool TFaceLoader::NameIsItsOwn(const QString &realName, const QSet<QString> &files) const
{
    // Qt reads "[...]" as a foundry and folds names as they are asked for.
    if (realName.trimmed() != realName || realName.contains(QLatin1Char('['))
        || AsQtAsksForIt(realName).compare(realName, Qt::CaseInsensitive) != 0)
        return false;
    // Qt merges families whose names differ only in case: another face so
    // named, in the interface's fonts or another file, could be drawn in
    // place of these.
    for (const QString &family : QFontDatabase::families()) {
        if (family != realName && family.compare(realName, Qt::CaseInsensitive) == 0)
            return false;
    }
    QSet<QString> handedOver;
    for (const QString &path : files) {
        if (const auto found = FFiles.constFind(path); found != FFiles.constEnd())
            handedOver.insert(kMemoryFont + QString::number(found->Id));
    }
    for (const Tovi::TNamedFace &face : Tovi::ToolkitFacesNamed(realName)) {
        const bool named = std::any_of(
            face.Families.begin(), face.Families.end(), [&](const QString &family) {
                return family.compare(realName, Qt::CaseInsensitive) == 0;
            });
        if (named && !files.contains(face.File) && !handedOver.contains(face.File))
            return false;
    }
    for (auto it = FFiles.constBegin(); it != FFiles.constEnd(); ++it) {
        if (files.contains(it.key()))
            continue;
        for (const QString &name : it->Families) {
            if (name.compare(realName, Qt::CaseInsensitive) == 0)
                return false;
        }
    }
    return true;
}

QString TFaceLoader::OwnName(const QString &realName)
{
    auto found = FOwnNames.constFind(realName);
    if (found != FOwnNames.constEnd())
        return *found;
    // Plain ASCII, words begun in upper case: Qt finds it as it is.
    QString name = QStringLiteral("Glyphmere Face %1 X%2")
                       .arg(++FOwnNameCount)
                       .arg(QString::number(qHash(realName), 16).toUpper());
    FOwnNames.insert(realName, name);
    return name;
}

void TFaceLoader::Watch(const QString &path)
{
    if (!qApp)
        return;
    if (!FWatcher) {
        // The application's: they end with it, before this object.
        FWatcher = new QFileSystemWatcher(qApp);
        connect(FWatcher, &QFileSystemWatcher::fileChanged, this,
                [this](const QString &changed) { Changed(changed, true); });
        // A file replaced (renamed over) or made again shows in its folder.
        connect(FWatcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &dir) {
            const QString prefix = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
            for (auto it = FFiles.constBegin(); it != FFiles.constEnd(); ++it) {
                if (it.key().startsWith(prefix)
                    && !QStringView(it.key()).sliced(prefix.size()).contains(QLatin1Char('/')))
                    Changed(it.key(), false);
            }
        });
        FSettle = new QTimer(qApp);
        FSettle->setSingleShot(true);
        FSettle->setInterval(kSettleMs);
        connect(FSettle, &QTimer::timeout, this, &TFaceLoader::Settle);
    }
    const QFileInfo info(path);
    if (!FWatcher->files().contains(path) && info.exists())
        FWatcher->addPath(path);
    const QString dir = info.absolutePath();
    if (!FWatcher->directories().contains(dir))
        FWatcher->addPath(dir);
}

void TFaceLoader::Changed(const QString &path, bool contents)
{
    FChanged[path] = FChanged.value(path) || contents;
    if (FSettle)
        FSettle->start();
}

bool TFaceLoader::isSettled() const
{
    return FChanged.isEmpty() && !(FSettle && FSettle->isActive());
}

void TFaceLoader::Settle()
{
    ++m_settles;
    const QHash<QString, bool> changed = std::exchange(FChanged, {});
    QStringList families;
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it) {
        if (!FFiles.contains(it.key()))
            continue;
        // A file renamed over is another file: its name is watched anew.
        FWatcher->removePath(it.key());
        Watch(it.key());
        const QStringList before = FFiles.value(it.key()).Families;
        if (Reread(it.key(), it.value()))
            families << before << FFiles.value(it.key()).Families;
    }
    if (families.isEmpty())
        return;
    families.removeDuplicates();
    Rename(families);
    Tovi::TGlyphCoverage::Instance().Forget();
    Redraw(families);
    Q_EMIT FacesReplaced(families);
}

bool TFaceLoader::Reread(const QString &path, bool contents)
{
    TFile &file = FFiles[path];
    const QFileInfo info(path);
    // Removed: the version read stays drawn until the file is back.
    if (!info.exists())
        return false;
    if (!contents && file.Id >= 0 && info.size() == file.Size
        && info.lastModified() == file.Modified)
        return false;
    const QByteArray bytes = ReadWhole(path);
    if (QFileInfo(path).size() != bytes.size()) {
        // Still being written: read again once it rests.
        Changed(path, true);
        return false;
    }
    file.Size = bytes.size();
    file.Modified = info.lastModified();
    const size_t hash = HashOf(bytes);
    if ((file.Id >= 0 && hash == file.Hash) || !Tovi::IsCompleteFont(bytes)
        || !HandOver(file, bytes))
        return false;
    file.Hash = hash;
    ++FReplaced;
    return true;
}

void TFaceLoader::Rename(const QStringList &families)
{
    // A family whose files now name it otherwise (its designer renamed it)
    // is drawn under the new name.
    for (auto it = FFilesOf.constBegin(); it != FFilesOf.constEnd(); ++it) {
        const QString current = FFamilies.value(it.key());
        if (!families.contains(current))
            continue;
        const QStringList offered = Offered(it.value());
        if (!offered.contains(current) && offered.size() == 1)
            FFamilies.insert(it.key(), offered.first());
    }
}

void TFaceLoader::Redraw(const QStringList &families)
{
    // A font keeps the faces it was first drawn with, and a widget given an
    // equal font keeps its own: widgets set a font of these families get
    // another one for a moment, then a copy that has drawn nothing yet.
    // Texts lay themselves out again, with the new version's metrics.
    const QSet<QString> changed(families.begin(), families.end());
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->testAttribute(Qt::WA_SetFont)) {
            const QStringList used = widget->font().families();
            if (std::any_of(used.begin(), used.end(),
                            [&](const QString &family) { return changed.contains(family); })) {
                QFont fresh = widget->font();
                fresh.setFamilies(used);
                QFont other = fresh;
                other.setFamilies({});
                widget->setFont(other);
                widget->setFont(fresh);
            }
        }
        widget->update();
    }
}

} // namespace Glyphmere
