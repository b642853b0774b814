#include "DrawnFace.h"

#include <private/qfont_p.h>
#include <private/qfontengine_ft_p.h>
#include <private/qfontengine_p.h>

namespace Tovi {

namespace {

// Qt keeps what it makes up to itself; these reach the engine's own
// flags, which decide what its glyphs get.
struct EngineFlags : QFontEngineFT
{
    static constexpr bool QFontEngineFT::*Embolden = &EngineFlags::embolden;
    static constexpr bool QFontEngineFT::*Obliquen = &EngineFlags::obliquen;
};

QFontEngine *engineOf(const QFont &font)
{
    QFontPrivate *d = QFontPrivate::get(font);
    return d ? d->engineForScript(QChar::Script_Common) : nullptr;
}

bool isEmboldened(QFontEngine *engine)
{
    return engine->type() == QFontEngine::Freetype
        && static_cast<const QFontEngineFT *>(engine)->*EngineFlags::Embolden;
}

} // namespace

DrawnFace drawnFace(const QFont &font)
{
    DrawnFace drawn;
    drawn.Font = font;
    QFontEngine *engine = engineOf(font);
    if (!engine)
        return drawn;
    // Asked a width the family lacks, Qt scales the nearest face to it:
    // the face's own width is drawn instead, chosen by its name.
    const int asked = font.stretch();
    if (asked != QFont::AnyStretch && engine->fontDef.stretch != 100
        && !engine->fontDef.styleName.isEmpty()) {
        drawn.WidthAsAsked = false;
        drawn.Font.setStyleName(engine->fontDef.styleName);
        drawn.Font.setStretch(QFont::AnyStretch);
        if (QFontEngine *own = engineOf(drawn.Font))
            engine = own;
    }
    // Qt emboldens a named instance of a variable face from Bold up when the
    // face's weight class (its default's) is lighter: asked by its name and
    // no weight Qt would make up on top of it, the instance is drawn as it is.
    if (isEmboldened(engine) && engine->fontDef.weight >= QFont::Bold
        && !engine->fontDef.styleName.isEmpty()) {
        QFont own = drawn.Font;
        own.setStyleName(engine->fontDef.styleName);
        own.setWeight(QFont::Normal);
        QFontEngine *named = engineOf(own);
        if (named && !isEmboldened(named)
            && named->fontDef.styleName == engine->fontDef.styleName) {
            drawn.Font = own;
            engine = named;
        }
    }
    drawn.StyleName = engine->fontDef.styleName;
    drawn.Weight = engine->fontDef.weight;
    drawn.Italic = engine->fontDef.style != QFont::StyleNormal;
    if (engine->type() == QFontEngine::Freetype) {
        const auto *ft = static_cast<const QFontEngineFT *>(engine);
        drawn.SyntheticBold = ft->*EngineFlags::Embolden;
        drawn.SyntheticItalic = ft->*EngineFlags::Obliquen;
    }
    return drawn;
}

} // namespace Tovi
