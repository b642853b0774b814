// Shaping through HarfBuzz, with the faces' tables read from Qt's own
// engines, so what is shaped is the face Qt draws. Over 400 lines because
// reading a face's layout, shaping and drawing outlines share one face
// record and its HarfBuzz objects.
#include "Shaper.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QSet>

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <vector>

namespace Glyphmere {

// One cached face with its HarfBuzz objects. HbFace keeps a pointer to Raw for reading tables on
// demand, so the record must stay at one address as long as HbFace lives; hence no copying. If Raw
// turns out invalid, both HarfBuzz pointers stay null, which the destroy functions accept.
struct Shaper::Face
{
    QRawFont Raw;
    hb_face_t *HbFace = nullptr;
    hb_font_t *HbFont = nullptr;
    unsigned Upem = 1000;
    // COLR layers, sbix or CBDT bitmaps.
    bool Color = false;
    FaceLayout Layout;
    bool LayoutRead = false;

    Face() = default;
    Face(const Face &) = delete;
    Face &operator=(const Face &) = delete;
    ~Face()
    {
        hb_font_destroy(HbFont);
        hb_face_destroy(HbFace);
    }
};

namespace {

// Each face holds copies of the tables it was asked for (a large face's
// cmap, metrics and layout run to a megabyte); rows in view need far fewer.
constexpr qsizetype kMaxFaces = 48;
// No screen shows a line wider: glyphs beyond it are counted, not kept.
constexpr qreal kMaxDrawnWidth = 16384;
// Names from a font's tables are untrusted text.
constexpr int kMaxNameLength = 64;

// HarfBuzz calls this when it first needs a table. Null tells it that the face has no such table;
// tag 0 asks for the whole font file, which cannot be given here.
hb_blob_t *referenceTable(hb_face_t *, hb_tag_t tag, void *userData)
{
    if (tag == 0)
        return nullptr;
    const auto *raw = static_cast<const QRawFont *>(userData);
    // The tag's four bytes, highest first, become the name: 0x47535542 gives "GSUB".
    const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    // The bytes live on the heap because the blob points straight into them. The blob's destroy
    // callback deletes them, so an empty table, which gets no blob, must be deleted here.
    auto *bytes = new QByteArray(raw->fontTable(name));
    if (bytes->isEmpty()) {
        delete bytes;
        return nullptr;
    }
    return hb_blob_create(bytes->constData(), unsigned(bytes->size()), HB_MEMORY_MODE_READONLY,
                          bytes, [](void *data) { delete static_cast<QByteArray *>(data); });
}

QString NameOf(hb_face_t *face, hb_ot_name_id_t id)
{
    if (id == HB_OT_NAME_ID_INVALID)
        return {};
    char16_t buffer[kMaxNameLength + 1];
    // Goes in as the buffer's room, including the closing zero, and comes back as the number of
    // UTF-16 units written. A longer name is cut to kMaxNameLength.
    unsigned size = kMaxNameLength + 1;
    hb_ot_name_get_utf16(face, id, hb_language_from_string("en", -1), &size,
                         reinterpret_cast<uint16_t *>(buffer));
    QString name = QString::fromUtf16(buffer, qsizetype(std::min<unsigned>(size, kMaxNameLength)));
    name.removeIf([](QChar ch) { return ch.category() == QChar::Other_Control; });
    return name.simplified();
}

// Lists the table's feature tags with repeats kept, because readLayout uses a tag's position in
// the list as its feature index in the table.
QList<hb_tag_t> FeatureTags(hb_face_t *face, hb_tag_t table)
{
    QList<hb_tag_t> tags;
    hb_tag_t page[32];
    unsigned start = 0;
    for (;;) {
        unsigned count = 32;
        const unsigned total = hb_ot_layout_table_get_feature_tags(face, table, start, &count,
                                                                   page);
        for (unsigned i = 0; i < count; ++i)
            tags.append(page[i]);
        start += count;
        // With 70 features the pages hold 32, 32 and 6, and the loop ends when start reaches 70.
        // The test for an empty page keeps it from running forever if fewer tags arrive than the
        // total promised.
        if (count == 0 || start >= total)
            break;
    }
    return tags;
}

// Builds one line per script and language system from each of the two tables. A line that comes
// out the same in GSUB and GPOS is kept once; differing feature lists give two lines. The fixed
// arrays cap it at 64 scripts, 64 languages a script and 128 features a system.
QStringList Systems(hb_face_t *face)
{
    QStringList systems;
    hb_tag_t scripts[64];
    hb_tag_t languages[64];
    hb_tag_t features[128];
    for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        unsigned scriptCount = 64;
        hb_ot_layout_table_get_script_tags(face, table, 0, &scriptCount, scripts);
        for (unsigned s = 0; s < scriptCount; ++s) {
            unsigned languageCount = 64;
            hb_ot_layout_script_get_language_tags(face, table, s, 0, &languageCount, languages);
            // Runs one round past the named languages for the script's default system: with two
            // languages, rounds 0 and 1 are theirs and round 2 is "dflt".
            for (unsigned l = 0; l <= languageCount; ++l) {
                const unsigned index = l < languageCount ? l : HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX;
                unsigned featureCount = 128;
                hb_ot_layout_language_get_feature_tags(face, table, s, index, 0, &featureCount,
                                                       features);
                QStringList names;
                for (unsigned f = 0; f < featureCount; ++f)
                    names.append(tagToString(features[f]));
                names.removeDuplicates();
                const QString system = tagToString(scripts[s]).trimmed() + u'/'
                    + (l < languageCount ? tagToString(languages[l]).trimmed()
                                         : QStringLiteral("dflt"))
                    + QStringLiteral(": ") + names.join(u' ');
                if (!names.isEmpty() && !systems.contains(system))
                    systems.append(system);
            }
        }
    }
    return systems;
}

// Gathers all that a face offers, with one feature entry per tag although a tag may recur within a
// table and across both. Shape relies on the coordinates of an instance being in the same order as
// Axes.
FaceLayout readLayout(hb_face_t *face)
{
    FaceLayout layout;
    layout.Valid = true;
    for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        const QList<hb_tag_t> tags = FeatureTags(face, table);
        for (int index = 0; index < tags.size(); ++index) {
            const hb_tag_t tag = tags.at(index);
            hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
            hb_ot_layout_feature_get_name_ids(face, table, unsigned(index), &label, nullptr,
                                              nullptr, nullptr, nullptr);
            const QString name = NameOf(face, label);
            auto found = std::find_if(
                layout.Features.begin(), layout.Features.end(),
                [tag](const FaceFeature &feature) { return feature.Tag == tag; });
            // The first name found for a tag stays; a later occurrence only fills in a name that
            // is still empty.
            if (found == layout.Features.end())
                layout.Features.append({tag, name});
            else if (found->Name.isEmpty())
                found->Name = name;
        }
    }
    std::sort(layout.Features.begin(), layout.Features.end(),
              [](const FaceFeature &a, const FaceFeature &b) { return a.Tag < b.Tag; });

    const unsigned axisCount = hb_ot_var_get_axis_count(face);
    std::vector<hb_ot_var_axis_info_t> axes(axisCount);
    unsigned read = axisCount;
    hb_ot_var_get_axis_infos(face, 0, &read, axes.data());
    for (unsigned i = 0; i < read; ++i) {
        const hb_ot_var_axis_info_t &info = axes[i];
        layout.Axes.append({info.tag, info.min_value, info.default_value, info.max_value,
                            NameOf(face, info.name_id),
                            (info.flags & HB_OT_VAR_AXIS_FLAG_HIDDEN) != 0});
    }
    const unsigned instances = hb_ot_var_get_named_instance_count(face);
    // Without axes an instance has no coordinates to hold, so none are read.
    for (unsigned i = 0; i < instances && read > 0; ++i) {
        FaceInstance instance;
        instance.Name = NameOf(face, hb_ot_var_named_instance_get_subfamily_name_id(face, i));
        std::vector<float> coords(read);
        unsigned coordCount = read;
        hb_ot_var_named_instance_get_design_coords(face, i, &coordCount, coords.data());
        instance.Coords = QList<float>(coords.begin(), coords.begin() + coordCount);
        layout.Instances.append(instance);
    }
    layout.Systems = Systems(face);
    return layout;
}

// Carries one glyph's target path, scale and origin through HarfBuzz's untyped data pointer. Font
// units grow upwards and Qt's pixels downwards, so y changes sign: at scale 0.02 and origin (10,
// 0), the point (500, 700) lands on (20, -14).
struct PathSink
{
    QPainterPath *Path;
    qreal Scale;
    QPointF At;

    QPointF Map(float x, float y) const { return At + QPointF(x * Scale, -y * Scale); }
};

// The callbacks hold no state of their own, since each draw passes its PathSink as data. One set
// is therefore made at first use, frozen and shared by every glyph until the process ends.
hb_draw_funcs_t *pathFuncs()
{
    static hb_draw_funcs_t *funcs = [] {
        hb_draw_funcs_t *made = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(
            made,
            [](hb_draw_funcs_t *, void *data, hb_draw_state_t *, float x, float y, void *) {
                auto *sink = static_cast<PathSink *>(data);
                sink->Path->moveTo(sink->Map(x, y));
            },
            nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(
            made,
            [](hb_draw_funcs_t *, void *data, hb_draw_state_t *, float x, float y, void *) {
                auto *sink = static_cast<PathSink *>(data);
                sink->Path->lineTo(sink->Map(x, y));
            },
            nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(
            made,
            [](hb_draw_funcs_t *, void *data, hb_draw_state_t *, float cx, float cy, float x,
               float y, void *) {
                auto *sink = static_cast<PathSink *>(data);
                sink->Path->quadTo(sink->Map(cx, cy), sink->Map(x, y));
            },
            nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(
            made,
            [](hb_draw_funcs_t *, void *data, hb_draw_state_t *, float c1x, float c1y, float c2x,
               float c2y, float x, float y, void *) {
                auto *sink = static_cast<PathSink *>(data);
                sink->Path->cubicTo(sink->Map(c1x, c1y), sink->Map(c2x, c2y), sink->Map(x, y));
            },
            nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(
            made,
            [](hb_draw_funcs_t *, void *data, hb_draw_state_t *, void *) {
                static_cast<PathSink *>(data)->Path->closeSubpath();
            },
            nullptr, nullptr);
        hb_draw_funcs_make_immutable(made);
        return made;
    }();
    return funcs;
}

// Reads the whole character that starts at a UTF-16 index: the pair D83D DE00 gives U+1F600.
// Outside the text it gives 0, and a lone surrogate comes back as it is.
char32_t codeAt(QStringView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return 0;
    const QChar first = text.at(at);
    if (first.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(at + 1));
    return first.unicode();
}

} // namespace

bool FaceLayout::HasFeature(OpenTypeTag tag) const
{
    return std::any_of(Features.begin(), Features.end(),
                       [tag](const FaceFeature &feature) { return feature.Tag == tag; });
}

// The pointer leads into Axes, so it holds only while this layout lives and its list is unchanged.
const FaceAxis *FaceLayout::Axis(OpenTypeTag tag) const
{
    for (const FaceAxis &axis : Axes) {
        if (axis.Tag == tag)
            return &axis;
    }
    return nullptr;
}

Shaper &Shaper::Instance()
{
    static Shaper shaper;
    return shaper;
}

Shaper::~Shaper() = default;

void Shaper::Clear() { m_faces.clear(); }

// Finds or makes the cached face for a font; null if Qt has no valid raw font for it. The cache
// owns the result. A later call may empty the cache, so the pointer must not be kept across calls.
Shaper::Face *Shaper::faceOf(const QFont &font)
{
    // Tables do not change with the size: one face for every size.
    QFont keyed = font;
    // Size, underline and strike-out are levelled out so that fonts differing only in these share
    // one key. The 100 pixels serve only the cached raw font; Shape takes the real size from its
    // own.
    keyed.setPixelSize(100);
    keyed.setUnderline(false);
    keyed.setStrikeOut(false);
    const QString key = keyed.key();
    const auto found = m_faces.constFind(key);
    if (found != m_faces.constEnd())
        return found->get();
    // A full cache is dropped whole rather than by age: the 49th face empties it and starts again
    // with itself.
    if (m_faces.size() >= kMaxFaces)
        m_faces.clear();
    auto face = std::make_shared<Face>();
    face->Raw = QRawFont::fromFont(keyed);
    // A failure is not stored, so the next call for this font tries again.
    if (!face->Raw.isValid())
        return nullptr;
    face->HbFace = hb_face_create_for_tables(referenceTable, &face->Raw, nullptr);
    // At least 1, as Shape divides by it.
    face->Upem = std::max(1u, hb_face_get_upem(face->HbFace));
    face->Color = hb_ot_color_has_layers(face->HbFace) || hb_ot_color_has_png(face->HbFace);
    face->HbFont = hb_font_create(face->HbFace);
    // With the scale equal to the units per em, HarfBuzz answers in font units, and Shape alone
    // turns them into pixels. That lets one face serve every size.
    hb_font_set_scale(face->HbFont, int(face->Upem), int(face->Upem));
    m_faces.insert(key, face);
    return face.get();
}

FaceLayout Shaper::Layout(const QFont &font)
{
    Face *face = faceOf(font);
    if (!face)
        return {};
    // The layout is read on first demand and then kept with the cached face; Shape does the same,
    // so whichever runs first pays for it.
    if (!face->LayoutRead) {
        face->Layout = readLayout(face->HbFace);
        face->LayoutRead = true;
    }
    return face->Layout;
}

// Shapes the text in font units with the chosen features and axes, then converts to pixels from
// the start of the baseline. An early return leaves Valid false, which tells callers to draw the
// text another way.
ShapedText Shaper::Shape(const QFont &font, QStringView text, const FeatureSettings &settings)
{
    ShapedText shaped;
    Face *face = faceOf(font);
    if (!face)
        return shaped;
    if (!face->LayoutRead) {
        face->Layout = readLayout(face->HbFace);
        face->LayoutRead = true;
    }
    const FaceLayout &layout = face->Layout;
    shaped.Font = QRawFont::fromFont(font);
    if (!shaped.Font.isValid())
        return shaped;
    // For a 20 pixel font with 1000 units per em this is 0.02.
    const qreal scale = shaped.Font.pixelSize() / qreal(face->Upem);

    std::vector<hb_feature_t> features;
    // A feature the face lacks is noted and still passed on. Switched off, a feature goes in with
    // value 0, which is how one that HarfBuzz applies by default, such as liga, is suppressed.
    for (const FeatureSettings::Feature &feature : settings.Features) {
        if (!layout.HasFeature(feature.Tag))
            shaped.LackingFeatures.append(feature.Tag);
        features.push_back(
            {feature.Tag, feature.On ? 1u : 0u, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
    }
    // Qt may draw a named instance of a variable face (a style such as
    // "Black"): that point of the axes, not the default, is what it shows.
    const FaceInstance *drawnInstance = nullptr;
    for (const FaceInstance &instance : layout.Instances) {
        // The sizes must match because the axis loop below indexes Coords by axis number.
        if (instance.Coords.size() == layout.Axes.size()
            && instance.Name.compare(shaped.Font.styleName(), Qt::CaseInsensitive) == 0) {
            drawnInstance = &instance;
            break;
        }
    }
    std::vector<hb_variation_t> variations;
    bool varied = false;
    bool offDefault = false;
    for (qsizetype i = 0; i < layout.Axes.size(); ++i) {
        const FaceAxis &axis = layout.Axes.at(i);
        // Two comparisons matter here: against what Qt draws (varied, so outlines are needed) and
        // against the face's default (offDefault, so HarfBuzz needs variations). Take wght from
        // 100 to 900, default 400, drawn by Qt as Black at 900. With nothing chosen, only
        // offDefault is set: advances are taken at 900 and Qt draws the glyphs. With 400 chosen,
        // only varied is set. A choice of 1000 is clamped to 900 and still listed in Applied.
        const float drawn = drawnInstance ? drawnInstance->Coords.at(i) : axis.Default;
        float value = drawn;
        if (const std::optional<float> wanted = settings.axisValue(axis.Tag)) {
            value = std::clamp(*wanted, axis.Min, axis.Max);
            shaped.Applied.append({axis.Tag, value});
        }
        variations.push_back({axis.Tag, value});
        varied = varied || value != drawn;
        offDefault = offDefault || value != axis.Default;
    }
    for (const FeatureSettings::Axis &wanted : settings.Axes) {
        if (!layout.Axis(wanted.Tag))
            shaped.LackingAxes.append(wanted.Tag);
    }

    hb_font_t *hbFont = face->HbFont;
    hb_font_t *varying = nullptr;
    if (offDefault) {
        // Variations go on a font of this call's own, since the cached HbFont must stay at the
        // default for later texts.
        varying = hb_font_create(face->HbFace);
        hb_font_set_scale(varying, int(face->Upem), int(face->Upem));
        hb_font_set_variations(varying, variations.data(), unsigned(variations.size()));
        hbFont = varying;
    }
    // Outlines of variable faces overlap by design: filled as TrueType fills.
    shaped.Outline.setFillRule(Qt::WindingFill);
    hb_buffer_t *buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()),
                        0, int(text.size()));
    // Sets direction, script and language from the text itself; hb_shape needs a direction.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(hbFont, buffer, features.data(), unsigned(features.size()));

    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
    shaped.Glyphs.reserve(count);
    shaped.Positions.reserve(count);
    QSet<char32_t> lacking;
    hb_position_t x = 0;
    hb_position_t y = 0;
    for (unsigned i = 0; i < count; ++i) {
        const hb_glyph_info_t &info = infos[i];
        const hb_glyph_position_t &position = positions[i];
        // The offset moves this glyph alone, while the advance moves the pen for those after it.
        // With the pen at 1000, an offset of 50 and scale 0.02, the glyph sits at 21 pixels.
        const QPointF at((x + position.x_offset) * scale, -(y + position.y_offset) * scale);
        // Glyphs past the limit are left out of the lists and the outline, but the loop goes on,
        // so Advance and the missing count cover the whole text.
        const bool shown = at.x() < kMaxDrawnWidth;
        if (shown) {
            shaped.Glyphs.append(info.codepoint);
            shaped.Positions.append(at);
        }
        // Glyph 0 is the face's "no such character" glyph. The cluster is an index into the UTF-16
        // text, which leads back to the character. Each lacking character counts once however
        // often it occurs, and First keeps the earliest ones up to kShown.
        if (info.codepoint == 0) {
            const char32_t code = codeAt(text, qsizetype(info.cluster));
            if (Tovi::GlyphCoverage::isCounted(code) && !lacking.contains(code)) {
                lacking.insert(code);
                if (shaped.Missing.First.size() < Tovi::MissingGlyphs::kShown)
                    shaped.Missing.First.append(code);
            }
        }
        if (varied && shown) {
            PathSink sink {&shaped.Outline, scale, at};
            hb_font_get_glyph_shape(hbFont, info.codepoint, pathFuncs(), &sink);
        }
        x += position.x_advance;
        y += position.y_advance;
    }
    shaped.Missing.Count = int(lacking.size());
    shaped.Advance = x * scale;
    shaped.UsesOutline = varied;
    // More chosen features than lacking ones means that at least one is the face's own: 3 chosen
    // and 2 lacking leaves 1. An applied axis is enough too, even at its default value.
    const bool changes = !shaped.Applied.isEmpty()
        || settings.Features.size() > shaped.LackingFeatures.size();
    shaped.ChangesDrawing = changes && !face->Color;
    shaped.ColorKept = changes && face->Color;
    shaped.Valid = true;
    // The infos and positions belong to the buffer, so it goes only after the loop has read them.
    hb_buffer_destroy(buffer);
    hb_font_destroy(varying);
    return shaped;
}

void Shaper::Draw(QPainter &painter, const ShapedText &shaped, const QPointF &origin,
                  const QFont &font)
{
    if (!shaped.Valid)
        return;
    // The outline already holds each glyph in place, so only the origin is added. Saving and
    // restoring keeps the shift and the render hint from reaching the caller's later drawing.
    if (shaped.UsesOutline) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(origin);
        painter.fillPath(shaped.Outline, painter.pen().color());
        painter.restore();
    } else if (!shaped.Glyphs.isEmpty()) {
        QGlyphRun run;
        // A run shaped on another thread comes without its face: this
        // thread's own face of the font has the same glyph numbers.
        run.setRawFont(shaped.Font.isValid() ? shaped.Font : QRawFont::fromFont(font));
        run.setGlyphIndexes(shaped.Glyphs);
        run.setPositions(shaped.Positions);
        painter.drawGlyphRun(origin, run);
    }
    // Neither the outline nor the glyph run built above carries underline or strike-out, so both
    // are drawn here as bars across the full advance.
    if (!font.underline() && !font.strikeOut())
        return;
    const QFontMetricsF metrics(font);
    // At least one pixel, so that a small font's lines do not fade away.
    const qreal width = std::max<qreal>(1, metrics.lineWidth());
    // Pixels grow downwards: with the baseline at 30, an underline position of 2 puts the bar at
    // 32, and a strike-out position of 6 puts it at 24.
    if (font.underline())
        painter.fillRect(
            QRectF(origin.x(), origin.y() + metrics.underlinePos(), shaped.Advance, width),
            painter.pen().color());
    if (font.strikeOut())
        painter.fillRect(
            QRectF(origin.x(), origin.y() - metrics.strikeOutPos(), shaped.Advance, width),
            painter.pen().color());
}

} // namespace Glyphmere
