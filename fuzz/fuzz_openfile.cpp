// Any bytes as a font file the user opens: the reader gives either a reason
// and no family, or families each with a name, its faces at indices the
// data holds, facts naming the file, and characters that agree with the
// faces' counts. Nothing it reads may crash, hang or leak.

#include "FuzzFontconfig.h"
#include "FuzzSupport.h"

#include "FaceData.h"
#include "FileFonts.h"

#include <fontconfig/fontconfig.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = QStringLiteral("/nowhere/Fuzz.otf");
    const Tovi::FileRead read = Tovi::readFontData(path, bytes);
    FUZZ_CHECK(read.Path == path);
    if (read.Problem != Tovi::FileProblem::None) {
        FUZZ_CHECK(read.Families.isEmpty());
        FUZZ_CHECK(!Tovi::fileProblemText(read.Problem).isEmpty());
        return 0;
    }
    FUZZ_CHECK(!read.Families.isEmpty());
    FUZZ_CHECK(Tovi::isCompleteFont(bytes));
    const int sfntFaces = Tovi::sfntFaceCount(bytes);
    QStringList names;
    for (const auto &family : read.Families) {
        FUZZ_CHECK(family);
        FUZZ_CHECK(!family->Family.isEmpty());
        FUZZ_CHECK(family->Family.trimmed() == family->Family);
        FUZZ_CHECK(!names.contains(family->Family));
        names << family->Family;
        FUZZ_CHECK(family->FileName() == QStringLiteral("Fuzz.otf"));
        FUZZ_CHECK(!family->Faces.isEmpty());
        int most = 0;
        for (const Tovi::FileFace &face : family->Faces) {
            FUZZ_CHECK(face.Index >= 0);
            if (sfntFaces > 0)
                FUZZ_CHECK(face.Index < sfntFaces);
            FUZZ_CHECK(face.CharacterCount >= 0);
            most = std::max(most, face.CharacterCount);
        }
        // The family's characters hold each face's.
        FUZZ_CHECK(int(FcCharSetCount(family->Characters)) >= most);
        FUZZ_CHECK(family->Covers(nullptr));
        for (const bool bold : {false, true}) {
            const Tovi::FontFacts facts = family->Facts(bold, !bold);
            FUZZ_CHECK(facts.FilePath == path);
            FUZZ_CHECK(facts.Family == family->Family);
            FUZZ_CHECK(facts.FacesInFile == int(family->Faces.size()));
        }
        FUZZ_CHECK(family->HasLanguage(QByteArray()));
    }
    return 0;
}
