#include "FaceLoader.h"

#include "FaceData.h"
#include "Faces.h"
#include "FileFonts.h"
#include "GlyphCoverage.h"
#include "NamedInstances.h"
#include "QtConfig.h"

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
QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return file.readAll();
}

// How Qt names the file of a font handed over as bytes, by its id.
const QString kMemoryFont = QStringLiteral(":qmemoryfonts/");

size_t hashOf(const QByteArray &bytes)
{
    return qHashBits(bytes.constData(), size_t(bytes.size()));
}

// A family name as Qt's matching takes it: each word begun in upper case,
// then compared ignoring case. "ı" becomes "I", which then folds to "i".
QString asQtAsksForIt(const QString &name)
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
QString realPath(const QString &path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? path : real;
}

} // namespace

FaceLoader &FaceLoader::Instance()
{
    static FaceLoader loader;
    return loader;
}

Tovi::FamilyResolver *FaceLoader::sampleResolver()
{
    return Tovi::interfaceOnlyConfigInForce() ? &Instance() : nullptr;
}

QString FaceLoader::QtFamily(const QString &realName)
{
    if (realName.isEmpty())
        return realName;
    const auto found = m_families.constFind(realName);
    if (found != m_families.constEnd())
        return *found;

    // In the catalogue's order, so that Qt is handed them alike in every
    // run; a file reached through links as well is handed over once.
    QList<std::pair<QString, QList<int>>> faces;
    QHash<QString, qsizetype> byRealPath;
    for (const Tovi::FaceFile &face : Tovi::FontFaces::Instance().Faces(realName)) {
        const QString real = realPath(face.File);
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
        m_families.insert(realName, realName);
        return realName;
    }
    m_filesOf.insert(realName, files);

    // A name Qt finds only these faces by is kept; any other gets ours.
    // A family opened from a file under a name told apart from another's
    // ("Inter (Inter-4.1.otf)") is Qt's under a name of our own from the start.
    const auto fromFile = Tovi::FileFonts::Instance().Find(realName);
    const bool renamedFile = fromFile && fromFile->Family != realName;
    QString ownName = !renamedFile && nameIsItsOwn(realName, files) ? QString() : OwnName(realName);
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
    m_families.insert(realName, family);
    return family;
}

std::optional<Tovi::FaceFile> FaceLoader::drawnFace(const QString &realName,
                                                    const QFont &font) const
{
    const auto files = m_filesOf.constFind(realName);
    if (files == m_filesOf.constEnd())
        return std::nullopt;
    QFont alone = font;
    alone.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(alone);
    if (!raw.isValid())
        return std::nullopt;
    const QByteArray digest = Tovi::faceDigest([&raw](quint32 tag) {
        const char name[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
        return raw.fontTable(name);
    });
    if (digest.isEmpty())
        return std::nullopt;
    // Copies of one face in two files draw alike: the first path, so the
    // answer never varies.
    std::optional<Tovi::FaceFile> found;
    for (const QString &path : *files) {
        const auto file = m_files.constFind(path);
        if (file == m_files.constEnd() || file->Id < 0)
            continue;
        const qsizetype index = file->Digests.indexOf(digest);
        if (index >= 0 && (!found || path < found->File))
            found = Tovi::FaceFile {path, int(index)};
    }
    return found;
}

void FaceLoader::handOverInterfaceFont()
{
    const QStringList families = QGuiApplication::font().families();
    for (const QString &family : families) {
        for (const QString &file : Tovi::interfaceFamilyFiles(family))
            QFontDatabase::addApplicationFont(file);
    }
}

FaceLoader::File *FaceLoader::Open(const QString &path, const QList<int> &faces,
                                   const QString &ownName)
{
    File &file = m_files[path];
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
    watch(path);
    const QFileInfo info(path);
    // A file the user opened was read then: those bytes serve while it is
    // as it was.
    QByteArray bytes = Tovi::FileFonts::Instance().takeBytes(path, info.size(),
                                                             info.lastModified());
    if (bytes.isNull())
        bytes = readWhole(path);
    // A file being written is handed over once it is whole.
    if (!Tovi::isCompleteFont(bytes))
        return &file;
    if (handOver(file, bytes)) {
        file.Hash = hashOf(bytes);
        file.Size = bytes.size();
        file.Modified = info.lastModified();
    }
    return &file;
}

bool FaceLoader::handOver(File &file, const QByteArray &bytes)
{
    const QByteArray data = file.Renames.isEmpty() ? bytes
                                                   : Tovi::withFamilyNames(bytes, file.Renames);
    const int id = NamedInstances::Instance().Add(data);
    ++m_handOvers;
    if (id < 0)
        return false;
    // Only once the new version is in: rows never draw a missing font.
    if (file.Id >= 0)
        NamedInstances::Instance().Remove(file.Id);
    file.Id = id;
    // Qt names an application font's families once its database is filled
    // again, which adding or removing one undoes.
    QFontDatabase::hasFamily(QString());
    file.Families = QFontDatabase::applicationFontFamilies(id);
    file.Digests.clear();
    for (int index = 0, count = Tovi::sfntFaceCount(bytes); index < count; ++index)
        file.Digests.append(Tovi::faceDigest(bytes, index));
    return true;
}

QStringList FaceLoader::Offered(const QSet<QString> &files) const
{
    QStringList offered;
    for (const QString &path : files) {
        const auto found = m_files.constFind(path);
        if (found == m_files.constEnd())
            continue;
        for (const QString &name : found->Families) {
            if (!offered.contains(name))
                offered << name;
        }
    }
    return offered;
}

bool FaceLoader::nameIsItsOwn(const QString &realName, const QSet<QString> &files) const
{
    // Qt reads "[...]" as a foundry and folds names as they are asked for.
    if (realName.trimmed() != realName || realName.contains(QLatin1Char('['))
        || asQtAsksForIt(realName).compare(realName, Qt::CaseInsensitive) != 0)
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
        if (const auto found = m_files.constFind(path); found != m_files.constEnd())
            handedOver.insert(kMemoryFont + QString::number(found->Id));
    }
    for (const Tovi::NamedFace &face : Tovi::toolkitFacesNamed(realName)) {
        const bool named = std::any_of(
            face.Families.begin(), face.Families.end(), [&](const QString &family) {
                return family.compare(realName, Qt::CaseInsensitive) == 0;
            });
        if (named && !files.contains(face.File) && !handedOver.contains(face.File))
            return false;
    }
    for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it) {
        if (files.contains(it.key()))
            continue;
        for (const QString &name : it->Families) {
            if (name.compare(realName, Qt::CaseInsensitive) == 0)
                return false;
        }
    }
    return true;
}

QString FaceLoader::OwnName(const QString &realName)
{
    auto found = m_ownNames.constFind(realName);
    if (found != m_ownNames.constEnd())
        return *found;
    // Plain ASCII, words begun in upper case: Qt finds it as it is.
    QString name = QStringLiteral("Glyphmere Face %1 X%2")
                       .arg(++m_ownNameCount)
                       .arg(QString::number(qHash(realName), 16).toUpper());
    m_ownNames.insert(realName, name);
    return name;
}

void FaceLoader::watch(const QString &path)
{
    if (!qApp)
        return;
    if (!m_watcher) {
        // The application's: they end with it, before this object.
        m_watcher = new QFileSystemWatcher(qApp);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this,
                [this](const QString &altered) { changed(altered, true); });
        // A file replaced (renamed over) or made again shows in its folder.
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &dir) {
            const QString prefix = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
            for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it) {
                if (it.key().startsWith(prefix)
                    && !QStringView(it.key()).sliced(prefix.size()).contains(QLatin1Char('/')))
                    changed(it.key(), false);
            }
        });
        m_settle = new QTimer(qApp);
        m_settle->setSingleShot(true);
        m_settle->setInterval(kSettleMs);
        connect(m_settle, &QTimer::timeout, this, &FaceLoader::Settle);
    }
    const QFileInfo info(path);
    if (!m_watcher->files().contains(path) && info.exists())
        m_watcher->addPath(path);
    const QString dir = info.absolutePath();
    if (!m_watcher->directories().contains(dir))
        m_watcher->addPath(dir);
}

void FaceLoader::changed(const QString &path, bool contents)
{
    m_changed[path] = m_changed.value(path) || contents;
    if (m_settle)
        m_settle->start();
}

bool FaceLoader::isSettled() const
{
    return m_changed.isEmpty() && !(m_settle && m_settle->isActive());
}

void FaceLoader::Settle()
{
    ++m_settles;
    const QHash<QString, bool> altered = std::exchange(m_changed, {});
    QStringList families;
    for (auto it = altered.constBegin(); it != altered.constEnd(); ++it) {
        if (!m_files.contains(it.key()))
            continue;
        // A file renamed over is another file: its name is watched anew.
        m_watcher->removePath(it.key());
        watch(it.key());
        const QStringList before = m_files.value(it.key()).Families;
        if (reread(it.key(), it.value()))
            families << before << m_files.value(it.key()).Families;
    }
    if (families.isEmpty())
        return;
    families.removeDuplicates();
    Rename(families);
    Tovi::GlyphCoverage::Instance().Forget();
    Redraw(families);
    Q_EMIT facesReplaced(families);
}

bool FaceLoader::reread(const QString &path, bool contents)
{
    File &file = m_files[path];
    const QFileInfo info(path);
    // Removed: the version read stays drawn until the file is back.
    if (!info.exists())
        return false;
    if (!contents && file.Id >= 0 && info.size() == file.Size
        && info.lastModified() == file.Modified)
        return false;
    const QByteArray bytes = readWhole(path);
    if (QFileInfo(path).size() != bytes.size()) {
        // Still being written: read again once it rests.
        changed(path, true);
        return false;
    }
    file.Size = bytes.size();
    file.Modified = info.lastModified();
    const size_t hash = hashOf(bytes);
    if ((file.Id >= 0 && hash == file.Hash) || !Tovi::isCompleteFont(bytes)
        || !handOver(file, bytes))
        return false;
    file.Hash = hash;
    ++m_replaced;
    return true;
}

void FaceLoader::Rename(const QStringList &families)
{
    // A family whose files now name it otherwise (its designer renamed it)
    // is drawn under the new name.
    for (auto it = m_filesOf.constBegin(); it != m_filesOf.constEnd(); ++it) {
        const QString current = m_families.value(it.key());
        if (!families.contains(current))
            continue;
        const QStringList offered = Offered(it.value());
        if (!offered.contains(current) && offered.size() == 1)
            m_families.insert(it.key(), offered.first());
    }
}

void FaceLoader::Redraw(const QStringList &families)
{
    // A font keeps the faces it was first drawn with, and a widget given an
    // equal font keeps its own: widgets set a font of these families get
    // another one for a moment, then a copy that has drawn nothing yet.
    // Texts lay themselves out again, with the new version's metrics.
    const QSet<QString> altered(families.begin(), families.end());
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->testAttribute(Qt::WA_SetFont)) {
            const QStringList used = widget->font().families();
            if (std::any_of(used.begin(), used.end(),
                            [&](const QString &family) { return altered.contains(family); })) {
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
