#pragma once

#include <QString>

#include <optional>

namespace Tovi {

// What one face's own tables say of its pitch: the post table's flag, and
// whether every printable ASCII character it maps has one advance.
struct FixedPitch
{
    bool declared = false;
    bool equalAdvances = false;
};

// Reads the pitch of one face of an sfnt file (a collection's face by its
// index); nothing for a file that is not sfnt, is cut short or does not
// add up. Opens the file, so never call it on the window's thread.
std::optional<FixedPitch> readFixedPitch(const QString &path, int faceIndex);

} // namespace Tovi
