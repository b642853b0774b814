#pragma once

#include "FeatureSettings.h"

#include "GlyphCoverage.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <memory>

class QPainter;

namespace Glyphmere {

// A text shaped in one face with chosen features and axes: glyphs of that
// face alone, as HarfBuzz places them.
struct ShapedText
{
    // The face at the text's pixel size; none once handed to another
    // thread, where Draw takes that thread's face of the font.
    QRawFont Font;
    // As far as a screen could show them; the rest are only counted.
    QList<quint32> Glyphs;
    // Of each glyph's origin from the start of the baseline, in pixels.
    QList<QPointF> Positions;
    // Qt draws a face only at its default point of its axes: elsewhere the
    // glyphs come as outlines, already in place.
    QPainterPath Outline;
    bool UsesOutline = false;
    qreal Advance = 0;
    Tovi::MissingGlyphs Missing;
    // The chosen features and axes the face does not have.
    QList<OpenTypeTag> LackingFeatures;
    QList<OpenTypeTag> LackingAxes;
    // Each axis the face has, at the value it was drawn with after clamping.
    QList<FeatureSettings::Axis> Applied;
    // Whether any chosen feature or axis is the face's own: a face with none
    // of them is drawn as the toolkit draws it.
    bool ChangesDrawing = false;
    // A colour face (layers or bitmaps) the chosen features or axes would
    // change: the shaped path has no colour, so the toolkit draws it
    // unchanged and says so.
    bool ColorKept = false;
    bool Valid = false;
};

// A variation axis of a face.
struct FaceAxis
{
    OpenTypeTag Tag = 0;
    float Min = 0;
    float Default = 0;
    float Max = 0;
    QString Name;
    bool Hidden = false;
};

// A feature a face offers, with the name its own tables give it, if any.
struct FaceFeature
{
    OpenTypeTag Tag = 0;
    QString Name;
};

// A named point on a face's axes.
struct FaceInstance
{
    QString Name;
    QList<float> Coords;
};

// What a face offers to shaping: its layout features (GSUB and GPOS alike),
// its scripts and language systems, and its axes.
struct FaceLayout
{
    QList<FaceFeature> Features;
    QList<FaceAxis> Axes;
    QList<FaceInstance> Instances;
    // "latn/dflt: kern liga smcp", one entry per script and language system.
    QStringList Systems;
    bool Valid = false;

    bool HasFeature(OpenTypeTag tag) const;
    const FaceAxis *Axis(OpenTypeTag tag) const;
};

// Shapes texts in the face Qt draws a font with, reading the face's tables
// from Qt itself, so the glyphs are always those of the face on screen.
// Faces are kept per family and style; UI thread only.
class Shaper
{
public:
    static Shaper &Instance();
    ~Shaper();

    ShapedText Shape(const QFont &font, QStringView text, const FeatureSettings &settings);
    FaceLayout Layout(const QFont &font);

    // Draws a shaped text with its left end of the baseline at origin.
    static void Draw(QPainter &painter, const ShapedText &shaped, const QPointF &origin,
                     const QFont &font);

    // Forgets every face, for when Qt's faces were replaced.
    void Clear();
    int FaceCount() const { return int(m_faces.size()); }

    struct Face;

private:
    Shaper() = default;
    Face *faceOf(const QFont &font);

    QHash<QString, std::shared_ptr<Face>> m_faces;
};

} // namespace Glyphmere
