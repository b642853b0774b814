// A family's one-line description with any names and labels: the names as
// they are, then the labels with their quotes taken out.

#include "FuzzSupport.h"

#include "OneLine.h"
#include "Tovi.FontList.Default.h"

namespace {

// Builds the expected text character by character instead of by joining and replacing. Names "A"
// and "B" with the labels "Mono" in quotes and J,K unquoted give A / B  ( Mono, J, K ).
QString reference(const QString &displayName, const QString &realName, bool mono, bool japanese,
                  const QString &monoLabel, const QString &japaneseLabel)
{
    QString head = displayName;
    if (displayName != realName)
        head += QStringLiteral(" / ") + realName;
    QStringList labels;
    if (mono)
        labels << monoLabel;
    if (japanese)
        labels << japaneseLabel;
    // This tests the number of labels, not their text: one set flag with an empty label still
    // gives the brackets.
    if (labels.isEmpty())
        return head;
    QString tail;
    for (qsizetype k = 0; k < labels.size(); ++k) {
        if (k > 0)
            tail += QStringLiteral(", ");
        for (QChar ch : labels.at(k)) {
            // A comma inside a label is spaced like the separator between two labels, because
            // ToString widens commas after joining.
            if (ch == u',')
                tail += QStringLiteral(", ");
            else if (ch != u'"')
                tail += ch;
        }
    }
    return head + QStringLiteral("  ( ") + tail + QStringLiteral(" )");
}

// A name as a caption embeds it: as it is on one line when nothing in it
// steers direction; otherwise one isolate that holds it all, with every
// isolate it opens closed inside, and nothing but the dropped closes and
// the closes added taken out or put in.
void checkIsolated(const QString &name)
{
    const QString line = Tovi::shownOnOneLine(name);
    const QString shown = Tovi::shownIsolated(name);
    bool steers = false;
    for (const uint code : line.toUcs4()) {
        switch (QChar::direction(char32_t(code))) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            steers = true;
            break;
        default:
            break;
        }
    }
    if (!steers) {
        FUZZ_CHECK(shown == line);
        return;
    }
    FUZZ_CHECK(shown.startsWith(QChar(0x2068)) && shown.endsWith(QChar(0x2069)));
    // Our isolate opens first and is closed last, by the final close.
    int depth = 0;
    for (qsizetype k = 0; k < shown.size(); ++k) {
        const char16_t c = shown.at(k).unicode();
        if (c == 0x2066 || c == 0x2067 || c == 0x2068)
            ++depth;
        else if (c == 0x2069)
            --depth;
        FUZZ_CHECK(depth >= 0);
        FUZZ_CHECK(depth > 0 || k == shown.size() - 1);
    }
    FUZZ_CHECK(depth == 0);
    QString withoutCloses = line;
    withoutCloses.remove(QChar(0x2069));
    QString inner = shown.mid(1);
    inner.remove(QChar(0x2069));
    FUZZ_CHECK(inner == withoutCloses);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::Input input(data, size);
    const std::uint8_t flags = input.byte();
    const QString displayName = input.text();
    // Most families show their real name.
    const QString realName = (flags & 4) ? input.text() : displayName;
    const QString monoLabel = input.text();
    const QString japaneseLabel = input.text();
    const bool mono = flags & 1;
    const bool japanese = flags & 2;

    const Tovi::TFontProperty property(displayName, realName, mono, japanese, monoLabel,
                                       japaneseLabel);
    const QString shown = property.ToString();
    FUZZ_CHECK(shown == reference(displayName, realName, mono, japanese, monoLabel, japaneseLabel));
    FUZZ_CHECK(shown.startsWith(displayName));

    const std::unique_ptr<Tovi::TFontProperty> copy = property.Clone();
    FUZZ_CHECK(copy->ToString() == shown);
    FUZZ_CHECK(Tovi::TFontProperty::IsEqual(copy.get(), &property));

    // The captions' form: the same description with each name isolated.
    FUZZ_CHECK(property.toStringShown(nullptr) == shown);
    checkIsolated(displayName);
    checkIsolated(realName);
    const QString head = realName == displayName
        ? Tovi::shownIsolated(displayName)
        : Tovi::shownIsolated(displayName) + QStringLiteral(" / ") + Tovi::shownIsolated(realName);
    FUZZ_CHECK(property.toStringShown(&Tovi::shownIsolated)
               == head + shown.mid(reference(displayName, realName, false, false, {}, {}).size()));
    return 0;
}
