// The translation-table reader on any file: what it keeps is what a plain
// reading of "key=value" lines gives, and translating goes by it.

#include "FuzzSupport.h"

#include "Lang.h"

#include <QHash>

namespace {

// The table is built from scratch here, without calling ParseTable, so that it can serve as an
// independent check on it.
QHash<QString, QString> reference(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    // A byte order mark still at the start must not become part of the first key.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QHash<QString, QString> table;
    for (QString line : text.split(u'\n')) {
        // Only one carriage return goes: "a=b\r\r" keeps the value "b\r".
        if (line.endsWith(u'\r'))
            line.chop(1);
        // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c"; "=x" (position
        // 0) and a line without '=' (-1) are dropped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = line.left(equals);
        // The first line with a key wins, even when its value is empty.
        if (!table.contains(key))
            table.insert(key, line.mid(equals + 1));
    }
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fuzz::MemoryFile file;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    file.write(bytes);

    Tovi::Lang lang;
    FUZZ_CHECK(lang.loadTable(QStringLiteral("xx"), file.path()));
    const QHash<QString, QString> table = lang.Table(QStringLiteral("xx"));
    FUZZ_CHECK(table == reference(bytes));
    FUZZ_CHECK(table == Tovi::Lang::ParseTable(QString::fromUtf8(bytes)));

    // Loading alone changes no translation; setLang puts the table in force.
    FUZZ_CHECK(!lang.isInForce());
    FUZZ_CHECK(lang.Translate(QStringLiteral("Regular")) == QStringLiteral("Regular"));
    lang.setLang(QStringLiteral("xx"));
    FUZZ_CHECK(lang.isInForce());
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        FUZZ_CHECK(!it.key().isEmpty() && !it.key().contains(u'=') && !it.key().contains(u'\n'));
        FUZZ_CHECK(!it.value().contains(u'\n'));
        // An empty value counts as untranslated and gives the key back.
        FUZZ_CHECK(lang.Translate(it.key()) == (it.value().isEmpty() ? it.key() : it.value()));
    }
    FUZZ_CHECK(lang.Translate(QString()).isEmpty());
    return 0;
}
