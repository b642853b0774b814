// A family's one-line description with any names and labels: the names as
// they are, then the labels with their quotes taken out.

#include "FuzzSupport.h"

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
    // Quotes are removed from the labels alone, so a display name with quotes must still open the
    // text unchanged.
    FUZZ_CHECK(shown.startsWith(displayName));

    const std::unique_ptr<Tovi::TFontProperty> copy = property.Clone();
    FUZZ_CHECK(copy->ToString() == shown);
    // IsEqual looks at the real name alone; the text comparison before it covers the display name
    // and the labels shown.
    FUZZ_CHECK(Tovi::TFontProperty::IsEqual(copy.get(), &property));
    return 0;
}
