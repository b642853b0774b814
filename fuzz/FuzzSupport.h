#pragma once

// What every fuzz target shares: a failed check aborts (libFuzzer keeps the
// input), input bytes become texts, and widgets get an offscreen
// application without the machine's fonts.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

#define FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort(); \
        } \
    } while (0)

namespace Fuzz {

// Bytes taken from the front of the input.
class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool atEnd() const { return m_pos >= m_size; }
    std::size_t remaining() const { return m_size - m_pos; }

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    std::uint16_t u16()
    {
        const std::uint16_t high = byte();
        return std::uint16_t((high << 8) | byte());
    }

    // One text up to the next 0 byte (or the end). UTF-8, so dictionary
    // words work as they are; 0xFF and the two bytes after it are one raw
    // UTF-16 code unit, so lone surrogates and the like come in too.
    QString text()
    {
        QString result;
        QByteArray run;
        while (m_pos < m_size && m_data[m_pos] != 0) {
            const std::uint8_t b = m_data[m_pos++];
            if (b != 0xFF) {
                run.append(char(b));
                continue;
            }
            result += QString::fromUtf8(run);
            run.clear();
            result += QChar(char16_t(u16()));
        }
        if (m_pos < m_size)
            ++m_pos;
        result += QString::fromUtf8(run);
        return result;
    }

    // Everything not read yet.
    QByteArray rest()
    {
        const QByteArray bytes(reinterpret_cast<const char *>(m_data + m_pos),
                               qsizetype(m_size - m_pos));
        m_pos = m_size;
        return bytes;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The widgets' application: offscreen, with an empty font configuration.
inline void ensureApplication()
{
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", GLYPHMERE_FUZZ_FONTS_CONF);
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // Never destroyed: it lives as long as the process.
    static QApplication *application = new QApplication(argc, argv);
    Q_UNUSED(application);
}

// A file in memory for readers that take a path.
class MemoryFile
{
public:
    MemoryFile()
        : m_fd(memfd_create("fuzz", 0))
    {
        FUZZ_CHECK(m_fd >= 0);
        m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    }

    ~MemoryFile() { ::close(m_fd); }

    const QString &path() const { return m_path; }

    void write(const QByteArray &bytes)
    {
        FUZZ_CHECK(ftruncate(m_fd, 0) == 0);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done),
                                     done);
            FUZZ_CHECK(n > 0);
            done += n;
        }
    }

private:
    int m_fd;
    QString m_path;
};

inline bool isAsciiHex(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace Fuzz
