#pragma once

#include <QHash>
#include <QString>

namespace Glyphmere {

// Hands a catalogue family's faces to Qt the first time the family is
// drawn, once, and answers with the family name Qt gives them. Used only
// while Qt's font database holds just the interface's faces.
class TFaceLoader
{
public:
    static TFaceLoader &Instance();

    // Qt's name for the family; the catalogue's name when its faces could
    // not be handed over.
    QString QtFamily(const QString &realName);

    // The desktop's interface font, known once the application object
    // exists, when the reduced database lacks it.
    void HandOverInterfaceFont();

    // How many families have been handed over.
    int LoadedCount() const { return int(FFamilies.size()); }

private:
    QHash<QString, QString> FFamilies;
};

} // namespace Glyphmere
